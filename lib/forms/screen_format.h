// The screen formats of the current program: loading its block of
// "%s%4sSCFM.DAT" (TFILES directory, module code) into the screen block's
// entry table, and finding its entries.
//
// The file is a library data file of 36-byte records: record 0 holds the
// DataFileHeader, records 1 to highest the FormFileRecords sorted by their
// first six bytes (program, sub-key, form, kind, row, column), and the
// records after the highest a directory: record highest + 1 + p / 8 holds
// the record numbers (32 bits, high byte first) of the header records of
// programs 8 x (p / 8) to 8 x (p / 8) + 7, 0xFFFFFFFF for a program the file
// does not have. A program's block starts with its header, key (p, 0, 0, 0):
// bytes 8-9 the records of the block, the header included, and 10-11 the
// number of its variable fields; form 0 holds nothing but that header.
#pragma once

#include <cstdint>

#include "lib/forms/form_entry.h"

constexpr int16_t kFormRecordLength = 36;
constexpr uint32_t kAbsentProgram = 0xFFFFFFFF;

// Statuses (and message numbers) of the screen formats.
constexpr int16_t kFormNotFound = 42;     // no such form, or a form without data fields
constexpr int16_t kFormatNotFound = 44;   // no header: the program or the form has none
constexpr int16_t kVariableNotFound = 46;
constexpr int16_t kBindingMismatch = 48;  // the storage does not fit the field

// Loads the current program's block (the program number of g_program).
// Returns 0 or a status, shown with origin 63; the block then stays
// released. A directory entry is used only when the record it names is that
// program's header; a directory record not in use falls back to a search
// for the header's key. The header's counts are checked against the file:
// the block ends at the first record of another program, and the variable
// fields are counted as they are unpacked.
[[nodiscard]] int16_t load_screen_format_file();

// The first loaded entry with that form and kind, or null.
FormEntry* find_screen_form(int16_t form, int16_t kind);

// The entry of form and kind at a row and column, or null.
FormEntry* find_form_entry_at(int16_t form, int16_t kind, int16_t row, int16_t column);

// Unpacks one FormFileRecord into the entry form in place: byte 0 := byte 2,
// 1 := 3, 2-3 := 4-5, no variable slot.
void unpack_form_record(uint8_t* record);
