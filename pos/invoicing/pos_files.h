// The point of sale's data files of a company ("%s%4s%2s%02d.DAT" of module
// QVPS) and the numbers of their fields.
//
// Programs never lay out these records themselves: they reach every field
// by (record type, field number) through the company's dictionary. A field
// number is the module's own and names the same thing in every file that
// carries it (16 a clerk, 47 a department, 63 a cost or a tender amount).
// Record type 1 is the control record in record 0, whose fields 1-4 are the
// file's header words; record type 2 a data record. The types in the
// comments are the dictionary's: T text (with its length), D double,
// I 16-bit, L 32-bit, J day number, Y byte.
#pragma once

#include <cstdint>

constexpr char kPosModule[] = "QVPS";

// File numbers; an index part is opened and searched by its own number.
namespace pos_file {
constexpr int16_t kInvoices = 1;          // InvoiceHeader; PosControl in record 0
constexpr int16_t kInvoiceLines = 2;      // InvoiceLine and TenderLine
constexpr int16_t kTicketIndex = 3;       // index part of 1: ticket (2 bytes), record number
constexpr int16_t kPresets = 4;           // PresetItem
constexpr int16_t kPresetIndex = 5;       // index part of 4: code (6), record number
constexpr int16_t kDrawers = 6;           // DrawerRecord, record n = drawer n; no index parts
constexpr int16_t kLostSales = 7;         // LostSale
constexpr int16_t kLostSaleIndex = 8;     // index part of 7: item key (21), record number
constexpr int16_t kTerminals = 9;         // PosTerminal, record n = station n - 1
constexpr int16_t kInvoiceNumberIndex = 10;  // index part of 1: invoice number (8), record number
constexpr int16_t kLineDeptClerkIndex = 11;  // index part of 2: department, clerk, record number
constexpr int16_t kLineDeptIndex = 12;       // index part of 2: department, record number
}  // namespace pos_file

// PosControl: record 0 (record type 1) of the invoice file.
namespace pos_control_field {
constexpr int16_t kNextInvoiceNumber = 5;  // T8, right-justified decimal counter
constexpr int16_t kFollowUpPreset = 6;     // T6, preset code of the follow-up charge line
constexpr int16_t kInventoryCompany = 7;   // T2, "00" = no inventory
constexpr int16_t kReceivablesCompany = 8; // T2
constexpr int16_t kLastTicket = 9;         // I, 1-32767
constexpr int16_t kAmountPlaces = 25;      // Y
constexpr int16_t kPricePlaces = 26;       // Y
constexpr int16_t kQuantityPlaces = 27;    // Y
constexpr int16_t kHighestLayout = 28;     // Y
constexpr int16_t kAskUnitCost = 139;      // T1 'Y'/'N'
constexpr int16_t kDefaultPriceLevel = 140;  // I, as header field 17 (the one type of both)
constexpr int16_t kShowUnitCost = 141;     // T1 'Y'/'N'
constexpr int16_t kDiscountMode = 142;     // T1, 'I' = invoice-level discount
constexpr int16_t kTaxPrint = 193;         // T1, 'L' lines, 'Y' lines and totals
}  // namespace pos_control_field

constexpr char kAutoInvoiceNumber[] = "    AUTO";
constexpr char kPaymentInvoiceNumber[] = " PAYMENT";
constexpr char kDepositInvoiceNumber[] = " DEPOSIT";
constexpr int16_t kInvoiceNumberLength = 8;
constexpr int16_t kHighestTicket = 32767;

// Sale types (header field 19).
namespace sale_type {
constexpr int kCash = 0;
constexpr int kCashEstimate = 1;
constexpr int kCharge = 2;
constexpr int kChargeEstimate = 3;
constexpr int kPaymentOnAccount = 4;
constexpr int kDeposit = 5;
constexpr int kPaidOut = 6;
constexpr int kLayaway = 7;
}  // namespace sale_type

// InvoiceHeader: records 1..n (record type 2) of the invoice file.
namespace invoice_header_field {
constexpr int16_t kInvoiceNumber = 5;   // T8, key of the invoice-number index
constexpr int16_t kTicket = 9;          // I, 0 = none; key of the ticket index
constexpr int16_t kCustomer = 10;       // T6, blank = none
constexpr int16_t kName = 11;           // T30
constexpr int16_t kAddress1 = 12;       // T30, 12-15 from customer fields 20-23
constexpr int16_t kAddress2 = 13;
constexpr int16_t kCity = 14;
constexpr int16_t kStateZip = 15;
constexpr int16_t kClerk = 16;          // I, = cash drawer number
constexpr int16_t kPriceLevel = 17;     // I, 0 = none
constexpr int16_t kHeaderText = 18;     // T30
constexpr int16_t kSaleType = 19;       // Y
constexpr int16_t kTaxExemption = 20;   // T15, not blank = new lines untaxed
constexpr int16_t kGross = 28;          // D
constexpr int16_t kLineTax = 29;        // D, methods 1 and 2 of the header codes
constexpr int16_t kDiscount = 30;       // D
constexpr int16_t kTotal = 31;          // D = 28 + 29 - 30 + 137 + 191
constexpr int16_t kPaid = 32;           // D
constexpr int16_t kDate = 33;           // J
constexpr int16_t kPrinted = 34;        // T1 "Y"
constexpr int16_t kFirstLine = 35;      // L
constexpr int16_t kLastLine = 36;       // L
constexpr int16_t kSalesClass = 37;     // T1
constexpr int16_t kTelephone = 39;      // T14, customer field 25
constexpr int16_t kDueDate1 = 40;       // J
constexpr int16_t kDueDate2 = 41;       // J
constexpr int16_t kTermsCode = 42;      // T10, customer field 63
constexpr int16_t kTaxCode1 = 55;       // Y, 55-58 the four header codes
constexpr int16_t kLocation = 117;      // I
constexpr int16_t kFirstTender = 121;   // L
constexpr int16_t kLastTender = 122;    // L
constexpr int16_t kTaxableBase = 136;   // D
constexpr int16_t kHeaderTax = 137;     // D, the method-0 codes
constexpr int16_t kLayawayState = 145;  // Y: 0 none, 1 open, 2 completed in layaway mode
constexpr int16_t kCodeTax1 = 187;      // D, 187-190 tax of header code 1-4
constexpr int16_t kOwnCodeTax = 191;    // D, total of the lines' own-code tax
constexpr int16_t tax_code(int slot) { return static_cast<int16_t>(kTaxCode1 + slot); }  // slot 0-3
constexpr int16_t code_tax(int slot) { return static_cast<int16_t>(kCodeTax1 + slot); }  // slot 0-3
// L, record of the group line of discount group 1-9 (126-134), 0 = free.
constexpr int16_t group_line(int group) { return static_cast<int16_t>(125 + group); }
}  // namespace invoice_header_field

constexpr int kHeaderTaxCodes = 4;
constexpr int kDiscountGroups = 9;

// InvoiceLine (record type 2 of the line file). A TenderLine is the same
// record in the header's tender chain; its own meanings are in tender_field.
namespace line_field {
constexpr int16_t kClerk = 16;          // I
constexpr int16_t kHeader = 43;         // L, the header's record number
constexpr int16_t kNext = 44;           // L
constexpr int16_t kPrevious = 45;       // L
constexpr int16_t kQuantity = 46;       // D, negative = return
constexpr int16_t kDepartment = 47;     // I
constexpr int16_t kCommission = 48;     // D
constexpr int16_t kPresetCode = 49;     // T6
constexpr int16_t kItemNumber = 50;     // T30, or the memo text of a memo or group line
constexpr int16_t kDescription = 51;    // T36
constexpr int16_t kSerialNumber = 52;   // T20
constexpr int16_t kUnitPrice = 53;      // D
constexpr int16_t kTaxFlag = 54;        // T1, one of "YNIP"
constexpr int16_t kReceivablesCode = 59;  // I, record of receivables file 13
constexpr int16_t kDiscountGroup = 60;  // Y, 1-9, 0 = none
constexpr int16_t kGroupStyle = 61;     // Y, 1-4 member, 5-8 the group line
constexpr int16_t kPosted = 62;         // T1
constexpr int16_t kUnitCost = 63;       // D
constexpr int16_t kItemRecord = 64;     // L, item (QVIN 01) or preset (QVPS 04) record
constexpr int16_t kDiscountPercent = 120;  // D
constexpr int16_t kListPrice = 123;     // D
constexpr int16_t kExtension = 124;     // D
constexpr int16_t kSerialRecord = 125;  // L, QVIN 08 record; -1 = to be assigned later
constexpr int16_t kOrderTicket = 135;   // T1
constexpr int16_t kKit = 138;           // T1 'Y' = a kit
constexpr int16_t kLocation = 143;      // I
constexpr int16_t kTaxCode = 191;       // Y, the line's own code
constexpr int16_t kTax = 192;           // D, the line's own-code tax
}  // namespace line_field

constexpr char kSerialToBeAssigned[] = "To Be Assigned Later";
constexpr int32_t kSerialRecordToBeAssigned = -1;

// TenderLine: a record of the tender chain.
namespace tender_field {
constexpr int16_t kClerk = 16;          // I
constexpr int16_t kHeader = 43;         // L
constexpr int16_t kNext = 44;           // L
constexpr int16_t kPrevious = 45;       // L
constexpr int16_t kReference = 51;      // T36, check or card number, deposit invoice
constexpr int16_t kAmount = 63;         // D, a change tender is negative
constexpr int16_t kCode = 64;           // L, tender_code
// The tender's date: the line file keeps one type per field, and field 125
// of a line is the serial record (L), so the date is its day number held in
// that 32-bit field (the bytes a J field would hold).
constexpr int16_t kDate = 125;          // L, day number
constexpr int16_t kLocation = 143;      // I
constexpr int16_t kPaymentState = 144;  // Y: 0 ordinary; 1-4 layaway payments
}  // namespace tender_field

// Tender codes (tender field 64): -(k + 1) for tender k = 0..8.
namespace tender_code {
constexpr int32_t kCash = -1;
constexpr int32_t kCheck = -2;
constexpr int32_t kFirstCard = -3;      // -3 to -7 cards 1-5
constexpr int32_t kMiscellaneous = -8;
constexpr int32_t kOnDeposit = -9;
constexpr int32_t kPaidOut = -10;
constexpr int32_t kChangeGiven = -11;
}  // namespace tender_code

// LostSale (QVPS 07).
namespace lost_sale_field {
constexpr int16_t kItemKey = 50;        // T21
}  // namespace lost_sale_field

// PresetItem (QVPS 04).
namespace preset_field {
constexpr int16_t kDepartment = 47;     // I
constexpr int16_t kCommission = 48;     // D
constexpr int16_t kCode = 49;           // T6, key of the preset index
constexpr int16_t kDescription = 51;    // T36, or the item number it sells as
constexpr int16_t kPrice = 53;          // D
constexpr int16_t kTaxable = 54;        // T1 'Y'/'N'
constexpr int16_t kCost = 63;           // D
constexpr int16_t kQuantitySold = 65;   // D, 65/66 the accumulator pair
constexpr int16_t kSales = 67;          // D, 67/68
constexpr int16_t kCostAmount = 69;     // D, 69/70
constexpr int16_t kOrderTicket = 71;    // T1, 'N' = none
constexpr int16_t kOrderPrinter = 72;   // I
constexpr int16_t kSellAsItem = 73;     // T1 'Y'
constexpr int16_t kTaxCode = 191;       // Y
}  // namespace preset_field

constexpr int16_t kPresetCodeLength = 6;

// DrawerRecord (QVPS 06): record n = drawer n = clerk n. The drawer count is
// the file's capacity (field 3 of record 0).
namespace drawer_field {
constexpr int16_t kOpeningCash = 74;    // D
constexpr int16_t kCash = 75;           // D
constexpr int16_t kChecks = 76;         // D
constexpr int16_t kFirstCard = 77;      // D, 77-81 cards 1-5
constexpr int16_t kPaidOuts = 82;       // D, negative
constexpr int16_t kControlBytes = 83;   // T10, sent before each invoice of the drawer
constexpr int16_t kChecksCounted = 84;  // D
constexpr int16_t kFirstCount = 85;     // I, 85-97 counted pieces of the denominations
constexpr int16_t kFirstCardCounted = 98;  // D, 98-102
constexpr int16_t kMiscellaneous = 118;    // D
constexpr int16_t kMiscellaneousCounted = 119;  // D
}  // namespace drawer_field

constexpr int16_t kDrawerControlBytes = 10;

// PosTerminal (QVPS 09).
namespace terminal_field {
constexpr int16_t kSalesClass = 37;     // T1
constexpr int16_t kTaxCode1 = 55;       // Y, 55-58
constexpr int16_t kLineType = 104;      // T1
constexpr int16_t kLocation = 117;      // I
constexpr int16_t kPolePresent = 150;   // T1 'Y'
constexpr int16_t kPoleMode = 151;      // T1: 'A', 'N', 'P' or a print mode digit
constexpr int16_t kPolePrinter = 152;   // Y
constexpr int16_t kPoleDevice = 153;    // T40
constexpr int16_t kFirstSwitch = 154;   // T1, 154-165 the display's event switches
constexpr int16_t kPoleText = 170;      // T10
constexpr int16_t kQuantityLabel = 171; // T10
constexpr int16_t kPriceLabel = 172;
constexpr int16_t kDiscountLabel = 173;
constexpr int16_t kExtensionLabel = 174;
constexpr int16_t kTotalLabel = 175;
constexpr int16_t kChangeLabel = 176;
constexpr int16_t kIdleText = 177;      // T20
constexpr int16_t kDiscountShown = 180; // T1 'A' = the amount
}  // namespace terminal_field

// The six print classes of a terminal: layout (Y), destination (T1),
// printer (Y), each three fields from its first.
namespace print_class {
constexpr int16_t kPayments = 105;      // sale types 4, 5
constexpr int16_t kEstimates = 108;     // sale types 1, 3
constexpr int16_t kInvoices = 111;      // other invoices
constexpr int16_t kCashSales = 181;     // sale type 0
constexpr int16_t kOrderTickets = 114;  // order tickets in ticket mode
constexpr int16_t kLayaways = 184;      // layaways in the layaway mode
}  // namespace print_class

constexpr int16_t kTerminalRecords = 32;
