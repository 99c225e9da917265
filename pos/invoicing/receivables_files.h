// The receivables module's data files ("%s%4s%2s%02d.DAT" of module QVAR,
// the company of PosControl field 8) as far as the point of sale reads and
// posts them, and the numbers of their fields. The receivables module's own
// programs are not part of this system; its dictionary gives the layouts.
// Account numbers are the ledger's seven digits held as a number (L).
#pragma once

#include <cstdint>

constexpr char kReceivablesModule[] = "QVAR";

namespace receivables_file {
constexpr int16_t kCustomers = 1;          // ArCustomer; ArControl in record 0
constexpr int16_t kCustomerNumberIndex = 2;  // index part of 1: number (6), record number
constexpr int16_t kCustomerNameIndex = 3;    // name
constexpr int16_t kCustomerPhoneIndex = 4;   // telephone
constexpr int16_t kCustomerZipIndex = 5;     // state and zip
constexpr int16_t kOpenItems = 6;          // ArOpenItem; record 0 field 64 their total
constexpr int16_t kDistributions = 7;      // ArDistribution
constexpr int16_t kSalespeople = 9;        // Salesperson, record n = clerk n
constexpr int16_t kDepartments = 11;       // ArDepartment, record n = department n
constexpr int16_t kTaxCodes = 12;          // SalesTaxCode, record n = code n
constexpr int16_t kLineCodes = 13;         // the codes of line field 59 (in-use test only)
constexpr int16_t kJournal = 16;           // ArJournalEntry
constexpr int16_t kSalesAnalysis = 17;     // SalesAnalysis
constexpr int16_t kJournalIndex = 19;      // index part of 16: document
constexpr int16_t kSalesAnalysisIndex = 23;  // index part of 17: customer, date
}  // namespace receivables_file

// ArControl: record 0 of the customer file.
namespace ar_control_field {
constexpr int16_t kDecimalPlaces = 5;      // T2: byte 0 costs, byte 1 amounts
constexpr int16_t kAnalysisPricePlaces = 6;  // Y
constexpr int16_t kFirstCardSetting = 7;   // D, 7-11 cards 1-5
constexpr int16_t kFirstCardCustomer = 13; // T6, 13-17 cards 1-5
constexpr int16_t kFirmTaxId = 174;        // T15
constexpr int16_t kAnalysisQuantityPlaces = 175;  // Y
}  // namespace ar_control_field

// ArCustomer.
namespace customer_field {
constexpr int16_t kNumber = 18;            // T6, key of index 2
constexpr int16_t kName = 19;              // T30
constexpr int16_t kAddress1 = 20;          // T30, 20-23 copied to header 12-15
constexpr int16_t kTelephone = 25;         // T14
constexpr int16_t kCreditLimit = 27;       // D
constexpr int16_t kPeriodSales = 28;       // D; 28/33, 29/34, 30/35 period and year pairs
constexpr int16_t kPeriodTax = 29;
constexpr int16_t kPeriodDiscount = 30;
constexpr int16_t kYearSales = 33;
constexpr int16_t kYearTax = 34;
constexpr int16_t kYearDiscount = 35;
constexpr int16_t kLastSale = 38;          // J
constexpr int16_t kClerk = 39;             // I
constexpr int16_t kTaxCode1 = 40;          // Y, 40-43
constexpr int16_t kPriceLevel = 46;        // I
constexpr int16_t kBalance = 47;           // D
constexpr int16_t kTaxExemption = 49;      // T15
constexpr int16_t kFirstOpenItem = 52;     // L
constexpr int16_t kLastOpenItem = 53;      // L
constexpr int16_t kUnpostedChange = 56;    // D
constexpr int16_t kHold = 57;              // Y, not 0 = no charge sales
constexpr int16_t kTermsDays1 = 59;        // I; 59/60 and 61/62 the two terms pairs
constexpr int16_t kNextMonth1 = 60;        // T1 'Y'
constexpr int16_t kTermsDays2 = 61;
constexpr int16_t kNextMonth2 = 62;
constexpr int16_t kTermsCode = 63;         // T10
constexpr int16_t kContact = 66;           // T20
constexpr int16_t kPeriodCost = 169;       // D
constexpr int16_t kYearCost = 170;         // D
constexpr int16_t kTaxId = 302;            // T15
}  // namespace customer_field

// ArOpenItem (QVAR 06).
namespace open_item_field {
constexpr int16_t kTotal = 64;             // record 0: D, the total of open balances
constexpr int16_t kCustomer = 69;          // L
constexpr int16_t kNext = 70;              // L
constexpr int16_t kPrevious = 71;          // L
constexpr int16_t kFirstDistribution = 52; // L
constexpr int16_t kLastDistribution = 53;  // L
constexpr int16_t kDocument = 72;          // T8
constexpr int16_t kDate = 73;              // J
constexpr int16_t kDueDate1 = 74;          // J
constexpr int16_t kDueDate2 = 75;          // J
// T10: the header's terms code (header 42), or a card's amount setting
// (ArControl 7-11, a double) written as its text.
constexpr int16_t kTermsCode = 63;
constexpr int16_t kKind = 76;              // Y
constexpr int16_t kAmount = 78;            // D
constexpr int16_t kBalance = 79;           // D
constexpr int16_t kText = 80;              // T30
}  // namespace open_item_field

// ArDistribution (QVAR 07); the journal (QVAR 16) carries the same numbers.
namespace distribution_field {
constexpr int16_t kOpenItem = 69;          // L
constexpr int16_t kNext = 70;              // L
constexpr int16_t kPrevious = 71;          // L
constexpr int16_t kAmount = 78;            // D
constexpr int16_t kAccount = 81;           // L: a department for a sale, else an account
constexpr int16_t kClerk = 82;             // I
constexpr int16_t kCommission = 83;        // D
constexpr int16_t kCost = 84;              // D
constexpr int16_t kReceivablesCode = 86;   // I
constexpr int16_t kClass = 87;             // Y
constexpr int16_t kTenderOrTaxCode = 88;   // Y
}  // namespace distribution_field

// ArJournalEntry (QVAR 16), beyond the distribution's numbers.
namespace journal_field {
constexpr int16_t kCustomer = 69;          // L
constexpr int16_t kDocument = 72;          // T8
constexpr int16_t kDate = 73;              // J
constexpr int16_t kKind = 76;              // Y
constexpr int16_t kTenderOrTaxCode = 77;   // Y
constexpr int16_t kText = 158;             // T30
constexpr int16_t kSource = 221;           // T1 "P"
}  // namespace journal_field

// SalesAnalysis (QVAR 17).
namespace sales_analysis_field {
constexpr int16_t kCustomer = 18;          // T6
constexpr int16_t kDocument = 72;          // T8
constexpr int16_t kDepartment = 81;        // L
constexpr int16_t kClerk = 82;             // I
constexpr int16_t kReceivablesCode = 86;   // I
constexpr int16_t kItemNumber = 159;       // T21
constexpr int16_t kDescription = 160;      // T36
constexpr int16_t kDate = 161;             // J
constexpr int16_t kQuantity = 162;         // D
constexpr int16_t kNetPrice = 163;         // D
constexpr int16_t kSource = 164;           // T1 "P"
constexpr int16_t kUnitCost = 165;         // D
}  // namespace sales_analysis_field

// Salesperson (QVAR 09) and ArDepartment (QVAR 11).
namespace salesperson_field {
constexpr int16_t kName = 120;             // T30
constexpr int16_t kCommission = 105;       // D
}  // namespace salesperson_field

namespace department_field {
constexpr int16_t kName = 120;             // T30
constexpr int16_t kCommission = 105;       // D
constexpr int16_t kSalesAccount = 121;     // L
constexpr int16_t kClerk = 124;            // I, not 0: the department's lines go to this clerk
// Record 0 (record type 1): the accounts (L).
constexpr int16_t kDiscountAccount = 109;
constexpr int16_t kLayawayAccount = 110;   // deposits and layaway payments
constexpr int16_t kOnDepositAccount = 111;
constexpr int16_t kFirstTenderAccount = 112;  // tender k = -(code + 1): 112 + k
}  // namespace department_field

// SalesTaxCode (QVAR 12), record n = code n.
namespace tax_code_field {
constexpr int16_t kName = 129;             // T20
constexpr int16_t kRate = 130;             // D, percent
constexpr int16_t kLimit = 131;            // D
constexpr int16_t kLimitRule = 132;        // T1: 'L' cut to the limit, 'B' below it untaxed
constexpr int16_t kAccount = 133;          // L
constexpr int16_t kCap = 134;              // D, 0 = none
constexpr int16_t kRounding = 135;         // T1, the letter for round_stepwise
constexpr int16_t kChainedCode = 137;      // Y, 0 = none
constexpr int16_t kMethod = 225;           // Y: 0 invoice base, 1 line amount, 2 per unit
}  // namespace tax_code_field

namespace line_code_field {
constexpr int16_t kName = 120;             // T30
}  // namespace line_code_field
