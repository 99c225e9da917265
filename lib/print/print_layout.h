// Print layouts: the layout file "%s%4s%2sPL.DAT" of the module and company
// (TUSER), or, when the company has none, "%s%4s00PL.DAT" (TFILES); loading
// one layout of the current program into the print block (the whole layout
// in memory, or, when the heap cannot hold it, section by section from the
// file) and reading its records.
//
// The file: a library data file of 36-byte records, record 0 the file
// header, records 1 to highest sorted by their first six bytes (program,
// layout, section, row, kind, column). A layout's header (section 0): [8-9]
// its records, the header included; [10-11] its variable fields; [13] page
// length; [14] line width; [15-30] title (zero-terminated); [31] foot lines.
// A section's header (row 0, kind 0): [12] 'N' normal or 'R' repeated; [13]
// its lines. A repeated section's repeat record (row 0, kind 5): [8]
// repetitions per line, [9...] one column offset per repetition. Texts (kind
// 1): [10...] at most 24 characters placed. Character runs (kind 2): [11] end
// column, [12] the character. Data fields (kind 3): as on screens, [22] the
// style letter, [26] the option position. Rows and columns are 1-based.
#pragma once

#include <cstdint>

#include "lib/forms/form_entry.h"

constexpr int16_t kLayoutMissing = 55;       // no layout chosen, or the layout has no header
constexpr int16_t kSectionMissing = 52;      // the section is not in the layout
constexpr int16_t kLayoutEnd = 5;        // no (further) record of the section

// The record last read for printing.
extern FormEntry g_layout_record;

// Loads the chosen layout (g_print_state.layout_number) of the current
// program. 0, 55, or an open or read status (shown with origin 62). Loading
// clears the destination.
[[nodiscard]] int16_t load_print_layout_file();

// The file mode of loading, from the layout header's record number.
[[nodiscard]] int16_t load_print_layout_section(int32_t header_record);

// Mode 0 the section's header, 1 its next item, 2 its repeat record, into
// buffer. 0; 5 no (further) such record; 52 no such section; or a read
// status (shown with origin 66) in file mode.
[[nodiscard]] int16_t read_layout_record(int16_t mode, int16_t section, FormEntry* buffer);

// A record read from the file in the entry form: section, kind, row and
// column first, no variable slot.
void unpack_layout_record(uint8_t* record);

// The first in-memory entry of the section, or null.
FormEntry* find_layout_section(int16_t section);

// flag 0: the layout's title (16 bytes) into title; 0, or 55 when the layout
// does not exist. flag 1: 1 when the layout has a section 1, else 0. Opens
// the module's layout file (the company's, else company 00's) unless the
// print block has it open; an open failure is shown with origin 52.
[[nodiscard]] int16_t find_layout_title(const char* module, const char* company, int16_t layout, char* title, int16_t flag);

// Opens the layout file of the module and company for reading: the
// company's in TUSER, else company 00's in TFILES. 0 or the open status;
// the path tried last is left in path (160 bytes).
[[nodiscard]] int16_t open_print_layout_file(const char* module, const char* company, int16_t* slot, char* path);

// For tests: the layout is read from its file section by section, as when
// the heap cannot hold it.
void force_layout_file_mode(bool on);
