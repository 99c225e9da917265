// The records of the system tables and the company descriptor, packed by the
// library and compared with bytes placed by hand at their file offsets.
#include "lib/system/table_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A record buffer of n bytes filled with 0xEE, so that bytes the packing
// must not touch show.
std::string untouched(std::size_t n) { return std::string(n, '\xEE'); }

// Places text and then zeros up to `width` bytes at offset.
void place(std::string& bytes, std::size_t offset, const std::string& text, std::size_t width) {
  // The text must not be longer than width, since the unsigned subtraction would wrap around. An
  // empty text gives a field of zeros.
  std::string field = text + std::string(width - text.size(), '\0');
  // Replaces width bytes by as many, so the buffer keeps its length and later offsets stay right.
  bytes.replace(offset, width, field);
}

// The pointer holds only while the string is not resized; the pack functions write into its
// existing bytes.
uint8_t* data(std::string& s) { return reinterpret_cast<uint8_t*>(s.data()); }

TEST(TableRecords, StationRecordAtItsOffsets) {
  // Fields not set below keep their zero defaults, which is why unset slots are expected as zeros
  // and not as 0xEE.
  StationRecord r;
  std::strcpy(r.name, "FRONT COUNTER");
  std::strcpy(r.clear_screen, "\x1b[2J");
  // Sets the last element of the array, whose offset shows a wrong slot length or count; keys[15]
  // does the same below.
  std::strcpy(r.attributes[6], "A6");
  std::strcpy(r.aux_start, "AS");
  std::strcpy(r.aux_end, "AE");
  std::strcpy(r.print_clear, "PC");
  std::strcpy(r.keys[0], "UP");
  std::strcpy(r.keys[15], "ESC");
  r.fill = '.';
  r.vertical = 0xB3;
  r.horizontal = 0xC4;
  r.corners[0] = 0xDA;
  r.corners[3] = 0xC0;
  std::strcpy(r.cursor_prefix, "P");
  std::strcpy(r.cursor_middle, "M");
  std::strcpy(r.cursor_suffix, "S");
  r.row_offset = 1;
  r.column_offset = 2;
  r.row_first = 'Y';
  r.encoding = 3;
  std::strcpy(r.working_date, "03/15/95");
  // Dots instead of slashes: the date texts are copied as they stand, without a check of their
  // form.
  std::strcpy(r.last_date, "03.16.07");
  std::strcpy(r.company, "AB");
  r.writer = 2;

  std::string bytes = untouched(810);
  pack_station_record(r, data(bytes));

  // The expected offsets are written as plain numbers, not taken from the header's constants, so a
  // changed constant makes the comparison fail.
  std::string expected = untouched(810);
  place(expected, 0, "FRONT COUNTER", 25);
  place(expected, 25, "\x1b[2J", 25);
  for (int i = 0; i < 6; ++i) place(expected, 50 + 25 * i, "", 25);
  place(expected, 200, "A6", 25);
  place(expected, 225, "AS", 25);
  place(expected, 250, "AE", 25);
  place(expected, 275, "PC", 25);
  place(expected, 300, "UP", 25);
  for (int i = 1; i < 15; ++i) place(expected, 300 + 25 * i, "", 25);
  place(expected, 675, "ESC", 25);
  // Built from a list of characters because a plain string literal would end at the first zero,
  // here the unset second corner.
  expected.replace(700, 7, std::string{'.', '\xB3', '\xC4', '\xDA', '\0', '\0', '\xC0'});
  place(expected, 707, "P", 25);
  place(expected, 732, "M", 25);
  place(expected, 757, "S", 25);
  expected.replace(782, 4, std::string{'\x01', '\x02', 'Y', '\x03'});
  place(expected, 786, "03/15/95", 9);
  place(expected, 795, "03.16.07", 9);
  place(expected, 804, "AB", 3);
  expected[807] = '\x02';
  // 808 and 809 belong to the suite's utility programs.
  EXPECT_EQ(bytes, expected);

  // Unpacking from the packed bytes checks the reading side against the same layout.
  StationRecord back;
  unpack_station_record(data(bytes), &back);
  EXPECT_STREQ(back.name, "FRONT COUNTER");
  EXPECT_STREQ(back.keys[15], "ESC");
  EXPECT_STREQ(back.working_date, "03/15/95");
  EXPECT_STREQ(back.company, "AB");
  EXPECT_EQ(back.corners[3], 0xC0);
  EXPECT_EQ(back.writer, 2);
}

TEST(TableRecords, SlotTextsKeepTheirEndingZero) {
  // A name as long as the slot keeps 24 characters and its zero byte; a
  // slot of the file without a zero reads as its 24 first characters.
  StationRecord r;
  // 25 characters fit the 26-byte SlotText with its zero, but are one too many for the slot in the
  // file.
  std::memset(r.name, 'N', 25);
  r.name[25] = 0;
  std::string bytes(810, '\0');
  pack_station_record(r, data(bytes));
  // Adding the character '\0' makes the expected string 25 bytes long, so the ending zero is
  // compared too.
  EXPECT_EQ(bytes.substr(0, 25), std::string(24, 'N') + '\0');
  // Overwrites the ending zero as well, leaving a slot with no zero byte of its own.
  bytes.replace(0, 25, std::string(25, 'Z'));
  StationRecord back;
  unpack_station_record(data(bytes), &back);
  EXPECT_EQ(std::string(back.name), std::string(24, 'Z'));
}

TEST(TableRecords, SystemRecordIsOneByte) {
  std::string bytes = untouched(810);
  pack_system_record(SystemRecord{2}, data(bytes));
  // The other 809 bytes must still be 0xEE: a pack function that cleared the record first would
  // fail here.
  std::string expected = untouched(810);
  expected[50] = '\x02';
  EXPECT_EQ(bytes, expected);
  SystemRecord back;
  unpack_system_record(data(bytes), &back);
  EXPECT_EQ(back.date_order, 2);
}

TEST(TableRecords, PrinterRecordModeStrings) {
  // Only the first and the last mode get strings, which pins both ends of the start and end
  // tables.
  PrinterRecord r;
  std::strcpy(r.start[0], "\x1b\x0f");
  std::strcpy(r.end[0], "\x12");
  std::strcpy(r.start[9], "S9");
  std::strcpy(r.end[9], "E9");
  std::string bytes = untouched(810);
  pack_printer_record(r, data(bytes));
  std::string expected = untouched(810);
  // Every mode is first expected empty, then the four strings set above are placed over that.
  for (int m = 0; m < 10; ++m) {
    place(expected, 25 + 15 * m, "", 15);
    place(expected, 175 + 15 * m, "", 15);
  }
  place(expected, 25, "\x1b\x0f", 15);
  place(expected, 175, "\x12", 15);
  // 25 + 15 * 9 = 160 for the start string of mode 9, and 175 + 15 * 9 = 310 for its end string.
  place(expected, 160, "S9", 15);
  place(expected, 310, "E9", 15);
  EXPECT_EQ(bytes, expected);
  PrinterRecord back;
  unpack_printer_record(data(bytes), &back);
  EXPECT_STREQ(back.start[9], "S9");
  EXPECT_STREQ(back.end[0], "\x12");
}

TEST(TableRecords, ApplicationRecordStationEntries) {
  ApplicationRecord r;
  std::strcpy(r.module, "QVGL");
  for (auto& c : r.companies) std::strcpy(c, "AA");
  // A different code for the last station shows whether its entry lands in its own place.
  std::strcpy(r.companies[31], "ZZ");
  std::string bytes = untouched(128);
  pack_application_record(r, data(bytes));
  std::string expected = untouched(128);
  place(expected, 0, "QVGL", 5);
  for (int s = 0; s < 31; ++s) place(expected, 5 + 3 * s, "AA", 3);
  // 5 + 3 * 31 = 98, so the last entry ends at byte 100.
  place(expected, 98, "ZZ", 3);
  EXPECT_EQ(bytes, expected);  // 101-127 are not used
  ApplicationRecord back;
  unpack_application_record(data(bytes), &back);
  EXPECT_STREQ(back.module, "QVGL");
  EXPECT_STREQ(back.companies[31], "ZZ");
}

TEST(TableRecords, PathTableEntryIsAZeroEndedPrefix) {
  PathTableEntry e;
  std::strcpy(e.directory, "/srv/quorvan/gl/");
  std::string bytes = untouched(52);
  pack_path_table_entry(e, data(bytes));
  // Starts from zeros, not 0xEE, because an entry is written over its full length. This also ties
  // kPathEntryLength to 52: a shorter one would leave 0xEE at the end.
  std::string expected(52, '\0');
  place(expected, 0, "/srv/quorvan/gl/", 52);
  EXPECT_EQ(bytes, expected);
  PathTableEntry back;
  unpack_path_table_entry(data(bytes), &back);
  EXPECT_STREQ(back.directory, "/srv/quorvan/gl/");
}

TEST(TableRecords, CompanyRecordTexts) {
  CompanyRecord r;
  std::strcpy(r.code, "AB");
  std::strcpy(r.name, "Northwind Hardware");
  std::strcpy(r.payroll_texts[0], "12-3456789");
  // 31 characters fill the file field completely, so it has no zero byte; reading it back below
  // must still stop at 31.
  std::strcpy(r.payroll_texts[3], std::string(31, 'P').c_str());
  std::strcpy(r.heading, "NORTHWIND");
  std::string bytes = untouched(216);
  pack_company_record(r, data(bytes));
  std::string expected = untouched(216);
  place(expected, 0, "AB", 3);
  place(expected, 3, "Northwind Hardware", 31);
  place(expected, 34, "12-3456789", 31);
  place(expected, 65, "", 31);
  place(expected, 96, "", 31);
  place(expected, 127, std::string(31, 'P'), 31);
  // 26 bytes: 25 for the heading and one for its zero. Byte 215, the last of the record, stays
  // 0xEE.
  place(expected, 189, "NORTHWIND", 26);
  EXPECT_EQ(bytes, expected);  // 158-188 belong to the suite's tools
  CompanyRecord back;
  unpack_company_record(data(bytes), &back);
  EXPECT_STREQ(back.name, "Northwind Hardware");
  EXPECT_EQ(std::string(back.payroll_texts[3]), std::string(31, 'P'));
  EXPECT_STREQ(back.heading, "NORTHWIND");
}

TEST(TableRecords, AuthorizationCodesHighByteFirst) {
  AuthorizationRecord r;
  r.codes[5] = 123;
  r.codes[102] = 12345;
  // The largest value that 16 bits hold.
  r.codes[107] = 65535;
  std::string bytes = untouched(216);
  pack_authorization_record(r, data(bytes));
  std::string expected = untouched(216);
  // Codes left at 0 are written too, so no 0xEE may remain in the record.
  place(expected, 0, "", 216);
  // Code n lies at byte 2 * n: code 5 at 10, code 102 at 204, code 107 at 214. 12345 is 0x3039,
  // stored as 0x30 and then 0x39.
  expected.replace(10, 2, std::string{'\x00', '\x7B'});
  expected.replace(204, 2, std::string{'\x30', '\x39'});
  expected.replace(214, 2, std::string{'\xFF', '\xFF'});
  EXPECT_EQ(bytes, expected);
  AuthorizationRecord back;
  unpack_authorization_record(data(bytes), &back);
  EXPECT_EQ(back.codes[5], 123);
  EXPECT_EQ(back.codes[102], 12345);
  EXPECT_EQ(back.codes[107], 65535);
}

TEST(TableRecords, ProgramPathRecordIsBytePerProgram) {
  ProgramPathRecord r;
  r.path_index[0] = 1;
  r.path_index[51] = 3;
  std::string bytes = untouched(216);
  pack_program_path_record(r, data(bytes));
  // Programs without a directory are written as 0, so the whole record is expected to be
  // overwritten.
  std::string expected(216, '\0');
  expected[0] = 1;
  // The byte's position is the program number itself, with no header or offset before it.
  expected[51] = 3;
  EXPECT_EQ(bytes, expected);
}

}  // namespace
