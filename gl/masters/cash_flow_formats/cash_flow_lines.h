// The lines of the statement of cash flows (QVGL 08 with its index part
// 10): four sections, each numbered 1 upwards without a gap, ten lines to a
// page of the format's screen.
//
// Adds and deletes with their renumbering are taken one at a time by all
// stations: each holds the lock of record 0 of QVGL 08 from its count of the
// section to its end. The renumbering goes first and the add or delete last,
// because the record manager ends that lock when it writes the file's header.
#pragma once

#include <cstdint>

#include "gl/ledger/ledger_files.h"

constexpr int kCashFlowSections = 4;
constexpr int kCashFlowPageRows = 10;
constexpr int kMostCashFlowLines = 255;  // field 100 is one byte
constexpr int16_t kSectionFull = 176;    // message: the section holds 255 lines

struct CashFlowFiles {
  int16_t lines = -1;  // QVGL 08
  int16_t index = -1;  // QVGL 10
};

// What a line shows: an account (blank: a text line), its description and
// the fixed amount of a text line.
struct CashFlowLine {
  char account[kAccountNumberLength + 1] = {};
  char description[31] = {};
  double amount = 0;
};

// The record of line `line` of the section: > 0; 0 when there is none; or
// a negative status (shown with the file's name).
[[nodiscard]] int32_t find_cash_flow_line(const CashFlowFiles& files, int section, int line);

// The highest line number of the section (the number of its lines). 0 or
// the status shown.
[[nodiscard]] int16_t count_cash_flow_lines(const CashFlowFiles& files, int section, int* count);

// The records of the lines page x 10 + 1 .. page x 10 + 10 of the section,
// each at its row (rows[0] is row 1; 0 where no line is), and the number of
// rows up to the last line shown. 0 or the status shown.
[[nodiscard]] int16_t load_cash_flow_page(const CashFlowFiles& files, int section, int page, int32_t rows[kCashFlowPageRows],
                            int* shown);

// Adds the line as number `line` of the section; the lines from that number
// on move one number up. A number past the section's end is taken as the
// next one. 0 with the new record; 176 when the section holds 255 lines
// (nothing changed); or the status shown.
[[nodiscard]] int16_t add_cash_flow_line(const CashFlowFiles& files, int section, int line, const CashFlowLine& values,
                           int32_t* record);

// Deletes line `line` of the section (at `record`); the lines after it move
// one number down. 0; 177 when the record is no longer that line (another
// station renumbered the section meanwhile; nothing changed); or the status
// shown.
[[nodiscard]] int16_t delete_cash_flow_line(const CashFlowFiles& files, int section, int line, int32_t record);

// Direction of renumber_cash_flow_lines.
constexpr int kAfterAdd = 1;
constexpr int kAfterDelete = -1;

// Moves every line of the section numbered `line` or more (kAfterAdd, up one)
// or above `line` (kAfterDelete, down one), passing over the record `except`.
// The walk goes the other way of the move, so that a line re-keyed never
// lies ahead of it. 0 or the status shown.
[[nodiscard]] int16_t renumber_cash_flow_lines(const CashFlowFiles& files, int direction, int section, int line, int32_t except);
