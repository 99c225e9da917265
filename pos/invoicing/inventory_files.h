// The inventory module's data files ("%s%4s%2s%02d.DAT" of module QVIN, the
// company of PosControl field 7; "00" = none) as far as the point of sale
// reads and posts them, and the numbers of their fields. The inventory
// module's own programs are not part of this system; its dictionary gives
// the layouts. The sub-record chains are double-linked by 34 (next) and 35
// (previous) from the first and last fields of their owner.
#pragma once

#include <cstdint>

constexpr char kInventoryModule[] = "QVIN";

namespace inventory_file {
constexpr int16_t kItems = 1;              // InventoryItem; InventoryControl in record 0
constexpr int16_t kItemNumberIndex = 3;    // index part of 1: number (21), record number
constexpr int16_t kItemDescriptionIndex = 4;  // description (36), record number
constexpr int16_t kSubRecords = 6;         // ItemSubRecord: layers, locations, price breaks
constexpr int16_t kRelatedItems = 7;       // RelatedItem
constexpr int16_t kSerialNumbers = 8;      // SerialNumber
constexpr int16_t kKitComponents = 9;      // KitComponent
constexpr int16_t kCommitments = 10;       // LayawayCommitment
constexpr int16_t kDatedPrices = 11;       // DatedPrice
constexpr int16_t kHistory = 12;           // InventoryHistory
constexpr int16_t kUnits = 13;             // UnitOfMeasure
}  // namespace inventory_file

// InventoryControl: record 0 of the item file (Y, not 0 = on).
namespace inventory_control_field {
constexpr int16_t kCostPlaces = 74;        // decimal class 7
constexpr int16_t kAmountPlaces = 75;      // decimal class 8
constexpr int16_t kQuantityPlaces = 76;    // decimal class 9
constexpr int16_t kPostingOption = 79;
constexpr int16_t kSerialsKept = 80;
constexpr int16_t kCommitmentsKept = 81;
constexpr int16_t kLocationsKept = 85;
constexpr int16_t kCosting = 90;           // 0 own cost; 1 layers at the end; else at the head
constexpr int16_t kHistoryKept = 234;
}  // namespace inventory_control_field

// InventoryItem.
namespace item_field {
constexpr int16_t kNumber = 5;             // T21
constexpr int16_t kCategory = 6;           // T10
constexpr int16_t kDescription = 7;        // T36
constexpr int16_t kFirstDatedPrice = 9;    // L
constexpr int16_t kVendorNumber = 10;      // T20
constexpr int16_t kKitPosting = 11;        // T1
constexpr int16_t kKit = 12;               // T1 'Y'
constexpr int16_t kUnit = 14;              // L, record of file 13
constexpr int16_t kFirstRelated = 16;      // L
constexpr int16_t kFirstCommitment = 18;   // L, 18/19
constexpr int16_t kLastCommitment = 19;
constexpr int16_t kFirstSerial = 20;       // L, 20/21
constexpr int16_t kLastSerial = 21;
constexpr int16_t kFirstComponent = 22;    // L
constexpr int16_t kFirstPriceBreak = 24;   // L
constexpr int16_t kFollowUpCharge = 25;    // D
constexpr int16_t kFirstLayer = 28;        // L, 28/29
constexpr int16_t kLastLayer = 29;
constexpr int16_t kFirstLocation = 30;     // L, 30/31
constexpr int16_t kLastLocation = 31;
constexpr int16_t kTaxable = 32;           // T1
constexpr int16_t kCost = 100;             // D, current cost
constexpr int16_t kCostOfSales = 101;      // D, 101/102 period and year
constexpr int16_t kStandardCost = 103;     // D
constexpr int16_t kPrice = 120;            // D, list price in stock units
constexpr int16_t kSales = 121;            // D, 121/122
constexpr int16_t kOnHand = 140;           // D
constexpr int16_t kOnOrder = 141;          // D
constexpr int16_t kCommitted = 142;        // D
constexpr int16_t kQuantitySold = 146;     // D, 146/147
constexpr int16_t kDiscountAmount = 232;   // D, 232/233
}  // namespace item_field

constexpr int16_t kItemNumberLength = 21;
constexpr int16_t kItemDescriptionLength = 36;

// ItemSubRecord (QVIN 06).
namespace sub_record_field {
constexpr int16_t kOwner = 33;             // L, the item or serial record
constexpr int16_t kNext = 34;              // L
constexpr int16_t kPrevious = 35;          // L
constexpr int16_t kKind = 92;              // Y, sub_record_kind
constexpr int16_t kCost = 93;              // D; a price break's price
constexpr int16_t kQuantity = 94;          // D; a price break's minimum quantity
constexpr int16_t kLocation = 95;          // I
constexpr int16_t kLevel = 96;             // Y; 255 = a quantity break
}  // namespace sub_record_field

namespace sub_record_kind {
constexpr int kPriceBreak = 0;
constexpr int kCostLayer = 3;
constexpr int kItemLocation = 4;
constexpr int kSerialLocation = 5;
}  // namespace sub_record_kind

// RelatedItem (QVIN 07).
namespace related_field {
constexpr int16_t kOwner = 33;             // L
constexpr int16_t kNext = 34;              // L
constexpr int16_t kPrevious = 35;          // L
constexpr int16_t kKind = 97;              // Y: 1 superseded by, 2 substitute, 3 goes with; 4+ not listed
constexpr int16_t kItem = 47;              // L, the related item's record
constexpr int16_t kNumber = 5;             // T21
}  // namespace related_field

// SerialNumber (QVIN 08).
namespace serial_field {
constexpr int16_t kItem = 33;              // L
constexpr int16_t kNext = 34;              // L
constexpr int16_t kPrevious = 35;          // L
constexpr int16_t kSerialNumber = 38;      // T20
constexpr int16_t kName = 41;              // T30, the buyer
constexpr int16_t kAdded = 43;             // J
constexpr int16_t kSold = 46;              // J
constexpr int16_t kCustomer = 48;          // T6
constexpr int16_t kCost = 100;             // D
constexpr int16_t kPrice = 120;            // D
constexpr int16_t kOnHand = 140;           // D
constexpr int16_t kFirstLocation = 30;     // L, 30/31
constexpr int16_t kLastLocation = 31;
}  // namespace serial_field

// KitComponent (QVIN 09).
namespace component_field {
constexpr int16_t kKit = 33;               // L
constexpr int16_t kNext = 34;              // L
constexpr int16_t kItem = 47;              // L
constexpr int16_t kQuantity = 148;         // D, per kit
}  // namespace component_field

// LayawayCommitment (QVIN 10).
namespace commitment_field {
constexpr int16_t kItem = 33;              // L
constexpr int16_t kNext = 34;              // L
constexpr int16_t kPrevious = 35;          // L
constexpr int16_t kSerialNumber = 38;      // T20
constexpr int16_t kCustomer = 48;          // T6
constexpr int16_t kDate = 49;              // J
constexpr int16_t kTicket = 50;            // T8, the ticket number as text
constexpr int16_t kState = 51;             // T1 'P'
constexpr int16_t kLocation = 70;          // I
constexpr int16_t kPrice = 120;            // D
constexpr int16_t kQuantity = 142;         // D
}  // namespace commitment_field

// DatedPrice (QVIN 11).
namespace dated_price_field {
constexpr int16_t kItem = 33;              // L
constexpr int16_t level(int price_level) { return static_cast<int16_t>(52 + price_level); }  // Y, 1-5
constexpr int16_t kCommission = 62;        // D
constexpr int16_t kDepartment = 63;        // I
constexpr int16_t kFrom = 64;              // J
constexpr int16_t kTo = 65;                // J
constexpr int16_t kNext = 66;              // L
constexpr int16_t kTaxCode = 239;          // Y
}  // namespace dated_price_field

constexpr int kDatedPriceLevels = 5;

// InventoryHistory (QVIN 12).
namespace history_field {
constexpr int16_t kNumber = 5;             // T21
constexpr int16_t kItem = 34;              // L
constexpr int16_t kSerialNumber = 38;      // T20
constexpr int16_t kKind = 67;              // Y, 2 a sale
constexpr int16_t kDate = 68;              // J
constexpr int16_t kReference = 69;         // T8, a reference or an entry letter
constexpr int16_t kLocation = 70;          // I
constexpr int16_t kCost = 100;             // D
constexpr int16_t kPrice = 120;            // D
constexpr int16_t kQuantity = 149;         // D
}  // namespace history_field

// UnitOfMeasure (QVIN 13).
namespace unit_field {
constexpr int16_t kName = 71;              // T10
constexpr int16_t kFactor = 72;            // D
constexpr int16_t kMode = 208;             // Y
}  // namespace unit_field
