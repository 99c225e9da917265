// The customer-information module's data file ("%s%4s%2s%02d.DAT" of module
// QVCI, the company the user types) and the numbers of its fields. The point
// of sale only adds its cash customers there.
#pragma once

#include <cstdint>

constexpr char kCustomerInfoModule[] = "QVCI";

namespace customer_info_file {
constexpr int16_t kCustomers = 1;          // CiCustomer
constexpr int16_t kNumberIndex = 2;        // index part of 1: number (6), record number
constexpr int16_t kNameIndex = 3;
constexpr int16_t kPhoneIndex = 4;
}  // namespace customer_info_file

// CiCustomer: copied from an invoice header (header field -> field):
// 11 -> 6, 12 -> 7, 13 -> 8, 14 -> 9, 15 -> 11, 39 -> 13, 33 -> 22.
namespace ci_customer_field {
constexpr int16_t kNumber = 5;             // T6, right-justified digits
constexpr int16_t kName = 6;               // T30
constexpr int16_t kAddress1 = 7;           // T30
constexpr int16_t kAddress2 = 8;           // T30
constexpr int16_t kCity = 9;               // T30
constexpr int16_t kStateZip = 11;          // T30
constexpr int16_t kTelephone = 13;         // T14
constexpr int16_t kAdded = 22;             // J
}  // namespace ci_customer_field
