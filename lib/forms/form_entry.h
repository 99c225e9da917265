// One entry of a loaded screen form or print layout: 36 bytes, the record
// of the screen-format or print-layout file with its sort key unpacked.
//
// Screen-format file "%s%4sSCFM.DAT" (FormFileRecord, 36 bytes): bytes 0-5
// the sort key (program, sub-key, form, kind, row, column), bytes 6-35 as in
// the entry below from byte 6 on. In memory (FormEntry): byte 0 the form (or
// print section), 1 the kind, 2 the row, 3 the column, 4-7 the entry's
// variable slot (below), then by kind:
//
//   0 header     form: [2] top row, [3] left column, [13] bottom row,
//                [14] right column; the program's header (form 0): [8-9]
//                records of the block, [10-11] its variable fields
//   1 text       [8] 'H'/'h' highlighted; [10-34] the text, at most 25
//                characters and a zero byte; '|' and '~' stand for the
//                station's vertical and horizontal line characters
//   2 line       [8] highlight letter, [9] step code, [10] end row, [11] end
//                column, [12-33] the character as a text, or the first row
//                number as digits, [34] the width of row numbers
//   3 data field see the offsets below
//   4 check      [8-19] the low value as text, or (file checks) [8-12] the
//                module code and [13] the file number, or (value lists) [8]
//                the number of values and [9-31] the values, each ended by
//                '|'; [20-31] the high value as text; [32-33] the field
//                number it belongs to; [34] the check kind
//   5 repeat     [8] repetitions - 1; [9-32] up to twelve (row, column)
//                pairs of repetitions 2 to 13; each further repeat record
//                holds twelve more
//   6 look-up    [8-9] key field (0: list by record number; negative counts
//                as its absolute value), [10-11] description field, [12-16]
//                module code (blank: the field's own), [17] data file, [18]
//                index file (0: by record number), [19] 'R' keys are
//                right-aligned
//
// Numbers of two bytes are high byte first. A table ends with an entry of
// 36 bytes 0xFF (form 255).
//
// Bytes 4-7 hold no address: a variable field names its 8-byte variable slot
// by the letter of its table's block ('S' screen, 'R' print layout) in byte
// 4 and the slot's number (1 up, 0 none) in bytes 5-7. The slot carries the
// program's binding (lib/forms/layout_control.h), so that every value is read
// and written by the storage's own type and size.
#pragma once

#include <cstdint>

constexpr int kFormEntrySize = 36;
constexpr uint8_t kEndOfTable = 0xFF;  // the form number of the end entry

struct FormEntry {
  uint8_t bytes[kFormEntrySize];
};

// Kinds (byte 1).
enum FormEntryKind : uint8_t {
  kFormHeader = 0,
  kFormText = 1,
  kFormLine = 2,
  kFormDataField = 3,
  kFormCheck = 4,
  kFormRepeat = 5,
  kFormLookup = 6,
};

// Places common to every entry.
constexpr int kEntryForm = 0;
constexpr int kEntryKind = 1;
constexpr int kEntryRow = 2;
constexpr int kEntryColumn = 3;
constexpr int kEntryBlock = 4;   // 'S' or 'R' when the entry has a variable slot
constexpr int kEntrySlot = 5;    // 3 bytes: the slot number, 1 up

// Program header (form 0) and form header.
constexpr int kProgramRecordCount = 8;
constexpr int kProgramVariableCount = 10;
constexpr int kFormBottom = 13;
constexpr int kFormRight = 14;

// Text and line.
constexpr int kDrawMark = 8;
constexpr int kTextStart = 10;
constexpr int kTextLength = 25;
constexpr int kLineStep = 9;
constexpr int kLineEndRow = 10;
constexpr int kLineEndColumn = 11;
constexpr int kLineText = 12;
constexpr int kLineTextLength = 22;   // bytes 12-33
constexpr int kLineNumberWidth = 34;

// Data field.
constexpr int kFieldNumber = 8;       // dictionary field or variable number
constexpr int kFieldModule = 10;      // four characters and a zero
constexpr int kFieldFile = 15;
constexpr int kFieldRecordType = 16;  // 1 control record, 2 data records
constexpr int kFieldSource = 17;      // 'D' data-file field, 'V' program variable
constexpr int kFieldWidth = 18;
constexpr int kFieldType = 19;        // a FieldType letter ('C' stored like 'T')
constexpr int kFieldDecimals = 20;    // bit 7 = no sign column
constexpr int kFieldRounding = 21;    // 'N' nearest, 'U' up, else truncate
constexpr int kFieldDisplay = 22;     // screens: display letter; layouts: style letter
constexpr int kFieldEntryKind = 23;   // 'I', 'M', 'V' input; else display-only
constexpr int kFieldShow = 24;        // 'D' shown, 'Z' blank when zero
constexpr int kFieldAlign = 25;       // 'T': 'L' blank-padded, 'R' right-aligned
constexpr int kFieldChecked = 26;     // screens: 'Y' = checked; layouts: option position
constexpr int kFieldRepeats = 28;     // 4 bytes, non-zero: the form's repetitions apply
constexpr int kFieldOption = 32;      // screens: option position (0 none)

constexpr char kSourceDataFile = 'D';
constexpr char kSourceVariable = 'V';

// Check entry.
constexpr int kCheckLow = 8;
constexpr int kCheckHigh = 20;
constexpr int kCheckBoundSize = 12;   // a bound: at most 11 characters and a zero
constexpr int kCheckModule = 8;
constexpr int kCheckFile = 13;
constexpr int kCheckValueCount = 8;
constexpr int kCheckValues = 9;
constexpr int kCheckValuesEnd = 32;   // the values end before the field number
constexpr int kCheckFieldNumber = 32;
constexpr int kCheckKind = 34;

// Repeat entry.
constexpr int kRepeatLast = 8;        // repetitions - 1
constexpr int kRepeatPairs = 9;
constexpr int kRepeatPairsPerRecord = 12;

// Look-up entry.
constexpr int kLookupKeyField = 8;
constexpr int kLookupDescription = 10;
constexpr int kLookupModule = 12;
constexpr int kLookupFile = 17;
constexpr int kLookupIndex = 18;
constexpr int kLookupAlign = 19;

inline uint8_t entry_form(const FormEntry& e) { return e.bytes[kEntryForm]; }
inline uint8_t entry_kind(const FormEntry& e) { return e.bytes[kEntryKind]; }
inline int16_t entry_row(const FormEntry& e) { return e.bytes[kEntryRow]; }
inline int16_t entry_column(const FormEntry& e) { return e.bytes[kEntryColumn]; }
inline bool is_end_entry(const FormEntry& e) { return e.bytes[kEntryForm] == kEndOfTable; }
inline bool is_data_field(const FormEntry& e) { return !is_end_entry(e) && e.bytes[kEntryKind] == kFormDataField; }

inline int16_t entry_word(const FormEntry& e, int at) {
  return static_cast<int16_t>(e.bytes[at] << 8 | e.bytes[at + 1]);
}
inline void set_entry_word(FormEntry& e, int at, int16_t v) {
  e.bytes[at] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
  e.bytes[at + 1] = static_cast<uint8_t>(v);
}

inline char field_type(const FormEntry& e) { return static_cast<char>(e.bytes[kFieldType]); }
inline int16_t field_width(const FormEntry& e) { return e.bytes[kFieldWidth]; }
inline int16_t field_number(const FormEntry& e) { return entry_word(e, kFieldNumber); }
inline bool is_variable_field(const FormEntry& e) { return e.bytes[kFieldSource] == kSourceVariable; }

// The entry's variable slot (block letter and number; 0 none).
inline char entry_block(const FormEntry& e) { return static_cast<char>(e.bytes[kEntryBlock]); }
inline int32_t entry_slot_number(const FormEntry& e) {
  return e.bytes[kEntrySlot] << 16 | e.bytes[kEntrySlot + 1] << 8 | e.bytes[kEntrySlot + 2];
}
inline void set_entry_slot(FormEntry& e, char block, int32_t number) {
  e.bytes[kEntryBlock] = static_cast<uint8_t>(block);
  e.bytes[kEntrySlot] = static_cast<uint8_t>(number >> 16);
  e.bytes[kEntrySlot + 1] = static_cast<uint8_t>(number >> 8);
  e.bytes[kEntrySlot + 2] = static_cast<uint8_t>(number);
}
inline void clear_entry_slot(FormEntry& e) { set_entry_slot(e, 0, 0); }
