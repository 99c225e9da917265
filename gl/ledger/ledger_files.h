// The general ledger's data files of a company ("%s%4s%2s%02d.DAT" of module
// QVGL) and the numbers of their fields.
//
// Programs never lay out these records themselves: they reach every field
// by (record type, field number) through the company's dictionary. A field
// number is the module's own and names the same thing in every file that
// carries it (54 a description, 62 an account number). Record type 1 is the
// control record in record 0, whose fields 2-4 are the file's header words
// (records in use, capacity, highest in use); record type 2 a data record.
// Amounts ('D') are kept rounded to 2 places by every writer.
#pragma once

#include <cstdint>

constexpr char kLedgerModule[] = "QVGL";

// Message 177: what the screen shows was changed on file by another station
// meanwhile; nothing was written, and the screen is shown again.
constexpr int16_t kChangedAtAnotherStation = 177;

// File numbers.
namespace ledger_file {
constexpr int16_t kAccounts = 1;                 // Account; GlControl in record 0
constexpr int16_t kAccountPeriods = 2;           // AccountPeriods, at the account's record number
constexpr int16_t kAccountIndex = 3;             // index part of 1: account number, record number
constexpr int16_t kAutopost = 4;                 // AutopostEntry
constexpr int16_t kPostings = 5;                 // Posting; PostingControl in record 0
constexpr int16_t kFormatLines = 6;              // FormatLine
constexpr int16_t kEmployees = 7;                // Employee
constexpr int16_t kCashFlowLines = 8;            // CashFlowLine
constexpr int16_t kPostingHistory = 9;           // HistoryPosting
constexpr int16_t kCashFlowLineIndex = 10;       // index part of 8: section, line, record number
constexpr int16_t kDistributionMasters = 11;     // DistributionMaster
constexpr int16_t kEmployeeIndex = 12;           // index part of 7: employee number, record number
constexpr int16_t kDistributionDetails = 13;     // DistributionDetail
constexpr int16_t kDistributionMasterIndex = 14;  // index part of 11; its record 0 also serialises adds
constexpr int16_t kDistributionDetailIndex = 15;  // index part of 13: master, code, record number
}  // namespace ledger_file

// The header words every file shows as fields of its control record.
namespace header_field {
constexpr int16_t kInUse = 2;
constexpr int16_t kCapacity = 3;
constexpr int16_t kHighest = 4;
}  // namespace header_field

// GlControl: record 0 of the accounts file.
namespace gl_control_field {
constexpr int16_t kFiscalYearEndMonth = 113;  // 1-12
constexpr int16_t kProfitAccount = 114;       // T7, the current-year profit
constexpr int16_t kRetainedEarnings = 115;    // T7
// L, the month index (month + 12 x year from 1900) last closed with its
// current period cleared: the update refuses to copy it into the history
// again. An addition of this system: 0 in a file that never had it set.
constexpr int16_t kClosedMonth = 130;
}  // namespace gl_control_field

// Account. Its number is the seven characters of 5, 6 and 7 run together.
namespace account_field {
constexpr int16_t kMain = 5;                // T3
constexpr int16_t kSub = 6;                 // T2
constexpr int16_t kDepartment = 7;          // T2
constexpr int16_t kType = 8;                // Y: 1-3 balance sheet, 4-6 profit and loss
constexpr int16_t kDescription = 9;         // T
constexpr int16_t kCurrentPeriod = 10;      // D
constexpr int16_t kBalance = 11;            // D, year to date for profit and loss
constexpr int16_t kFirstAutopost = 12;      // L, 0 = none
constexpr int16_t kLastAutopost = 13;       // L
constexpr int16_t kFirstLineBefore = 109;   // L, FormatLine chain before the account's line
constexpr int16_t kLastLineBefore = 110;    // L
constexpr int16_t kFirstLineAfter = 111;    // L, the chain after it
constexpr int16_t kLastLineAfter = 112;     // L
constexpr int16_t kAmountStyle = 116;       // Y, 0-6
constexpr int16_t kDistributionPercent = 125;  // D
}  // namespace account_field

constexpr int16_t kAccountNumberLength = 7;  // main 3, sub-account 2, department 2
constexpr int16_t kAccountKeyLength = kAccountNumberLength + 4;  // with the record number
constexpr int16_t kProfitAndLossType = 4;    // types above 3 are profit and loss

// AccountPeriods: month n = 1..12.
namespace period_field {
constexpr int16_t kAccount = 62;  // T7, the number of the account it belongs to
constexpr int16_t history(int16_t month) { return static_cast<int16_t>(13 + month); }
constexpr int16_t budget(int16_t month) { return static_cast<int16_t>(25 + month); }
constexpr int16_t accumulated(int16_t month) { return static_cast<int16_t>(37 + month); }
}  // namespace period_field

constexpr int16_t kMonthsInYear = 12;

// AutopostEntry: a recurring entry chained from its account's 12 to its 13.
namespace autopost_field {
constexpr int16_t kJournalCode = 53;  // T8
constexpr int16_t kDescription = 54;  // T
constexpr int16_t kAmount = 58;       // D
constexpr int16_t kNext = 59;         // L, 0 = last
constexpr int16_t kAccount = 62;      // T7
}  // namespace autopost_field

// PostingControl: record 0 of the postings file.
namespace posting_control_field {
constexpr int16_t kLastEntered = 65;         // L
constexpr int16_t kProfitAndLossTotal = 66;  // D
constexpr int16_t kBatchTotal = 67;          // D, 0 when the batch balances
constexpr int16_t kNetProfit = 123;          // D
constexpr int16_t kUpdatedPresent = 129;     // T1: 'Y', 'N', else not yet known
}  // namespace posting_control_field

// Posting; a HistoryPosting carries 51-62 under the same numbers and types.
namespace posting_field {
constexpr int16_t kType = 51;         // T1: 'C' check, 'J' journal
constexpr int16_t kBankAccount = 52;  // T7
constexpr int16_t kDescription = 54;  // T, at least 21 characters
constexpr int16_t kEmployee = 55;     // I, 0 = none
constexpr int16_t kCount = 56;        // Y
constexpr int16_t kPayrollType = 57;  // Y, 0 = none
constexpr int16_t kAmount = 58;       // D, debit positive
constexpr int16_t kReference = 60;    // T6
constexpr int16_t kDate = 61;         // J
constexpr int16_t kAccount = 62;      // T7
constexpr int16_t kPosted = 63;       // T1
constexpr int16_t kUpdated = 64;      // T1: 'Y' = updated to the masters
constexpr int16_t kDistributed = 126;  // Y
}  // namespace posting_field

// FormatLine: one line of the financial-statement format.
namespace format_line_field {
constexpr int16_t kPosition = 50;     // Y: 1 before the account line, 2 after it
constexpr int16_t kAccount = 98;      // T7
constexpr int16_t kKind = 101;        // T1: 'T' total
constexpr int16_t kTotalLevel = 102;  // Y, 0-9
constexpr int16_t kText = 103;        // T
constexpr int16_t kAmountStyle = 116;  // Y
constexpr int16_t kNext = 117;        // L, 0 = last
constexpr int16_t kTotalPrintStyle = 124;  // Y
}  // namespace format_line_field

// Employee.
namespace employee_field {
constexpr int16_t kNumber = 55;       // I, 1 or more
constexpr int16_t kName = 68;         // T
constexpr int16_t kSocialSecurityNumber = 69;  // T11
constexpr int16_t kAddress1 = 70;     // T
constexpr int16_t kAddress2 = 71;     // T
constexpr int16_t kCityStateZip = 72;  // T
constexpr int16_t kStatus = 77;       // T1: 'A' active, 'I' inactive, 'C' contractor
constexpr int16_t kQuarterCount = 78;  // Y
constexpr int16_t kYearCount = 88;    // Y
// Payroll type t = 1..9: 1-2 pay, 3-9 deductions.
constexpr int16_t quarter_amount(int16_t type) { return static_cast<int16_t>(79 + type - 1); }
constexpr int16_t year_amount(int16_t type) { return static_cast<int16_t>(89 + type - 1); }
}  // namespace employee_field

// CashFlowLine.
namespace cash_flow_field {
constexpr int16_t kSection = 98;       // Y, 1-4
constexpr int16_t kAccount = 99;       // T7, blank = a text line
constexpr int16_t kLine = 100;         // Y, 1 upwards without gaps
constexpr int16_t kDescription = 127;  // T30
constexpr int16_t kAmount = 128;       // D
}  // namespace cash_flow_field

// DistributionMaster and DistributionDetail.
namespace distribution_field {
constexpr int16_t kDetailMaster = 104;  // L
constexpr int16_t kDescription = 105;   // T
constexpr int16_t kPeriodTotal = 107;   // D
constexpr int16_t kYearTotal = 108;     // D
constexpr int16_t kKeyText = 118;       // T6
constexpr int16_t kDetailCode = 119;    // T8
constexpr int16_t kDetailText = 120;    // T
constexpr int16_t kDetailAmount = 121;  // D
constexpr int16_t kKeepDetails = 122;   // T1, 'Y'
}  // namespace distribution_field
