/*
 * Converts the records of the system tables and the company descriptor between their fixed byte
 * layout and C++ structs, one unpack and one pack function per record. Text fields go through a
 * bounded read and a zero-padding write, while single bytes, byte tables and 16-bit codes are
 * copied by offset. The functions do no file access: the caller supplies a buffer of the full
 * record length. Since several pack functions fill just part of that buffer, a caller that wants
 * to keep the remaining bytes must load the stored record into it first.
 */
#include "lib/system/table_records.h"

#include <cstring>

#include "lib/text/byte_order.h"

// A text field of `width` bytes: read up to the first zero byte (a full
// field has none), written zero-padded. A field that must end with a zero
// byte is given one byte less than its slot.
static void get_text(const uint8_t* bytes, int offset, int width, char* text) {
  // The search stops at width, so a field without a zero byte does not run into its neighbour. The
  // destination needs width + 1 bytes for the zero added below.
  std::size_t n = strnlen(reinterpret_cast<const char*>(bytes + offset), static_cast<std::size_t>(width));
  std::memcpy(text, bytes + offset, n);
  text[n] = 0;
}

static void put_text(uint8_t* bytes, int offset, int width, const char* text) {
  std::size_t n = strnlen(text, static_cast<std::size_t>(width));
  // Clearing the whole field first keeps the tail of a longer earlier text from surviving behind a
  // shorter new one. A text of width characters or more is cut and leaves no zero byte.
  std::memset(bytes + offset, 0, static_cast<std::size_t>(width));
  std::memcpy(bytes + offset, text, n);
}

// A zero-terminated text in a 25-byte slot.
static void get_slot(const uint8_t* bytes, int offset, char* text) { get_text(bytes, offset, kStringSlot - 1, text); }

static void put_slot(uint8_t* bytes, int offset, const char* text) {
  put_text(bytes, offset, kStringSlot, text);
  // A SlotText has room for 25 characters, one more than a slot may keep; this overwrites the 25th
  // with the ending zero.
  bytes[offset + kStringSlot - 1] = 0;
}

void unpack_system_record(const uint8_t* bytes, SystemRecord* record) {
  record->date_order = bytes[kSystemDateOrder];
}

void pack_system_record(const SystemRecord& record, uint8_t* bytes) {
  bytes[kSystemDateOrder] = record.date_order;
}

void unpack_station_record(const uint8_t* bytes, StationRecord* r) {
  get_slot(bytes, kStationName, r->name);
  get_slot(bytes, kStationClearScreen, r->clear_screen);
  // The seven slots start at 50, 75 and so on up to 200, directly before aux_start at 225.
  for (int i = 0; i < 7; ++i) get_slot(bytes, kStationAttributes + kStringSlot * i, r->attributes[i]);
  get_slot(bytes, kStationAuxStart, r->aux_start);
  get_slot(bytes, kStationAuxEnd, r->aux_end);
  get_slot(bytes, kStationPrintClear, r->print_clear);
  // Key 15 starts at 675 and ends at 699, just before the fill character at 700.
  for (int i = 0; i < 16; ++i) get_slot(bytes, kStationKeys + kStringSlot * i, r->keys[i]);
  r->fill = bytes[kStationFill];
  r->vertical = bytes[kStationVertical];
  r->horizontal = bytes[kStationHorizontal];
  // Relies on the four corner offsets being consecutive, 703 to 706, in the same order as the
  // array.
  for (int i = 0; i < 4; ++i) r->corners[i] = bytes[kStationTopLeft + i];
  get_slot(bytes, kStationCursorPrefix, r->cursor_prefix);
  get_slot(bytes, kStationCursorMiddle, r->cursor_middle);
  get_slot(bytes, kStationCursorSuffix, r->cursor_suffix);
  r->row_offset = bytes[kStationRowOffset];
  r->column_offset = bytes[kStationColumnOffset];
  r->row_first = bytes[kStationRowFirst];
  r->encoding = bytes[kStationEncoding];
  // The dates and the company lie outside the 25-byte slots: 8 or 2 characters are read, and the
  // zero goes into the last byte of the destination.
  get_text(bytes, kStationWorkingDate, 8, r->working_date);
  get_text(bytes, kStationLastDate, 8, r->last_date);
  get_text(bytes, kStationCompany, 2, r->company);
  r->writer = bytes[kStationWriter];
}

void pack_station_record(const StationRecord& r, uint8_t* bytes) {
  put_slot(bytes, kStationName, r.name);
  put_slot(bytes, kStationClearScreen, r.clear_screen);
  for (int i = 0; i < 7; ++i) put_slot(bytes, kStationAttributes + kStringSlot * i, r.attributes[i]);
  put_slot(bytes, kStationAuxStart, r.aux_start);
  put_slot(bytes, kStationAuxEnd, r.aux_end);
  put_slot(bytes, kStationPrintClear, r.print_clear);
  for (int i = 0; i < 16; ++i) put_slot(bytes, kStationKeys + kStringSlot * i, r.keys[i]);
  bytes[kStationFill] = r.fill;
  bytes[kStationVertical] = r.vertical;
  bytes[kStationHorizontal] = r.horizontal;
  for (int i = 0; i < 4; ++i) bytes[kStationTopLeft + i] = r.corners[i];
  put_slot(bytes, kStationCursorPrefix, r.cursor_prefix);
  put_slot(bytes, kStationCursorMiddle, r.cursor_middle);
  put_slot(bytes, kStationCursorSuffix, r.cursor_suffix);
  bytes[kStationRowOffset] = r.row_offset;
  bytes[kStationColumnOffset] = r.column_offset;
  bytes[kStationRowFirst] = r.row_first;
  bytes[kStationEncoding] = r.encoding;
  put_text(bytes, kStationWorkingDate, 9, r.working_date);
  // Ends the field even if the struct's nine characters hold no zero.
  bytes[kStationWorkingDate + 8] = 0;
  put_text(bytes, kStationLastDate, 9, r.last_date);
  bytes[kStationLastDate + 8] = 0;
  // Covers bytes 804 to 806, so the writer at 807 is not disturbed.
  put_text(bytes, kStationCompany, 3, r.company);
  bytes[kStationCompany + 2] = 0;
  bytes[kStationWriter] = r.writer;
}

void unpack_printer_record(const uint8_t* bytes, PrinterRecord* r) {
  // Start strings take bytes 25 to 174 and end strings 175 to 324. The printer's name before them
  // and the sink fields after them are neither read nor written here.
  for (int m = 0; m < kPrintModes; ++m) {
    get_text(bytes, kPrinterStart + kPrinterStringLength * m, kPrinterStringLength - 1, r->start[m]);
    get_text(bytes, kPrinterEnd + kPrinterStringLength * m, kPrinterStringLength - 1, r->end[m]);
  }
}

void pack_printer_record(const PrinterRecord& r, uint8_t* bytes) {
  for (int m = 0; m < kPrintModes; ++m) {
    int start = kPrinterStart + kPrinterStringLength * m;
    int end = kPrinterEnd + kPrinterStringLength * m;
    // The text functions stop at the first zero byte, so a control string that itself contains a
    // zero is cut there.
    put_text(bytes, start, kPrinterStringLength, r.start[m]);
    put_text(bytes, end, kPrinterStringLength, r.end[m]);
    bytes[start + kPrinterStringLength - 1] = 0;
    bytes[end + kPrinterStringLength - 1] = 0;
  }
}

void unpack_application_record(const uint8_t* bytes, ApplicationRecord* r) {
  get_text(bytes, kApplicationModule, 4, r->module);
  // Station 31 reads bytes 98 and 99.
  for (int s = 0; s < kStations; ++s) get_text(bytes, kApplicationCompanies + 3 * s, 2, r->companies[s]);
}

void pack_application_record(const ApplicationRecord& r, uint8_t* bytes) {
  put_text(bytes, kApplicationModule, 5, r.module);
  // Keeps a module name to four characters, matching the four that unpacking reads.
  bytes[kApplicationModule + 4] = 0;
  for (int s = 0; s < kStations; ++s) {
    put_text(bytes, kApplicationCompanies + 3 * s, 3, r.companies[s]);
    bytes[kApplicationCompanies + 3 * s + 2] = 0;
  }
}

void unpack_path_table_entry(const uint8_t* bytes, PathTableEntry* e) {
  // One character less than the entry, because directory has exactly kPathEntryLength bytes, the
  // zero included.
  get_text(bytes, 0, kPathEntryLength - 1, e->directory);
}

void pack_path_table_entry(const PathTableEntry& e, uint8_t* bytes) {
  put_text(bytes, 0, kPathEntryLength, e.directory);
  bytes[kPathEntryLength - 1] = 0;
}

void unpack_company_record(const uint8_t* bytes, CompanyRecord* r) {
  get_text(bytes, kCompanyCode, 2, r->code);
  // The name and payroll texts may fill all 31 bytes without a zero; their struct fields have a
  // 32nd byte for it.
  get_text(bytes, kCompanyName, kCompanyTextLength, r->name);
  for (int i = 0; i < kCompanyPayrollTexts; ++i)
    get_text(bytes, kCompanyPayrollText + kCompanyTextLength * i, kCompanyTextLength, r->payroll_texts[i]);
  get_text(bytes, kCompanyHeading, kCompanyHeadingLength, r->heading);
}

void pack_company_record(const CompanyRecord& r, uint8_t* bytes) {
  put_text(bytes, kCompanyCode, 3, r.code);
  bytes[kCompanyCode + 2] = 0;
  put_text(bytes, kCompanyName, kCompanyTextLength, r.name);
  // The four texts end at byte 157, and the bytes from there to the heading at 189 keep what the
  // buffer held.
  for (int i = 0; i < kCompanyPayrollTexts; ++i)
    put_text(bytes, kCompanyPayrollText + kCompanyTextLength * i, kCompanyTextLength, r.payroll_texts[i]);
  // One byte more than the heading's 25 characters, so that a full heading is still followed by a
  // zero in the record.
  put_text(bytes, kCompanyHeading, kCompanyHeadingLength + 1, r.heading);
}

void unpack_program_path_record(const uint8_t* bytes, ProgramPathRecord* r) {
  // One byte per program and no gaps: path_index is as long as the record, so both directions copy
  // it whole.
  std::memcpy(r->path_index, bytes, kDescriptorRecordLength);
}

void pack_program_path_record(const ProgramPathRecord& r, uint8_t* bytes) {
  std::memcpy(bytes, r.path_index, kDescriptorRecordLength);
}

void unpack_authorization_record(const uint8_t* bytes, AuthorizationRecord* r) {
  for (int n = 0; n < kAccessCodes; ++n) r->codes[n] = get_be16(bytes + 2 * n);
}

void pack_authorization_record(const AuthorizationRecord& r, uint8_t* bytes) {
  // 108 codes of 2 bytes fill all 216 bytes, so packing leaves nothing of the buffer's earlier
  // content.
  for (int n = 0; n < kAccessCodes; ++n) put_be16(bytes + 2 * n, r.codes[n]);
}
