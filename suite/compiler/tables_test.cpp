// System tables: the bytes of small sources, and the library's unpacking of them.
#include "suite/compiler/tables.h"

#include <gtest/gtest.h>

#include <cstring>

#include "lib/system/table_records.h"
#include "suite/compiler/test_support.h"

namespace {

using namespace qvdef_test;

// One small source text is compiled in memory, and the resulting files are compared byte by byte
// with records built by hand from zeros, slot and put. The first two tests share this source, so
// changing a line in it changes the bytes both expect. The config test then also runs the
// library's unpack functions over the same bytes, so that writer and reader must agree on every
// offset checked. The last test uses its own source to check copying between stations.
const char kSource[] =
    "tables\n"
    "system\n"
    "  date-order 2\n"
    "station 1\n"
    "  name \"DESK\"\n"
    "  writer colour\n"
    "  attribute 1 \"\\x0F\"\n"
    "  key f1 \"\\eOP\"\n"
    "  vertical \"│\"\n"
    "  row-first yes\n"
    "  encoding 3\n"
    "  date today\n"
    "  company \"AB\"\n"
    "printer 2\n"
    "  name \"LASER\"\n"
    "  start 3 \"\\e(s3B\"\n"
    "  end 3 \"\\e(s0B\"\n"
    "  command \"/usr/bin/lp\" \"-d\" \"laser\"\n"
    "application QVGL AB 5=CD\n"
    "path 1 \"programs/\"\n"
    "path 2 \"\"\n";

// Overwrites in place: as many bytes go out as come in, so the record keeps its length as long as
// the text ends inside it.
void put(std::string* record, std::size_t offset, const std::string& bytes) { record->replace(offset, bytes.size(), bytes); }

TEST(SystemTables, ConfigHoldsTheSystemStationAndPrinterRecords) {
  Compiled c = compile({{"t.def", kSource}});
  // compile supplies 03/15/26 as today unless told otherwise, so the date expected below does not
  // depend on the clock.
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  std::string config = c.file("user/UTCONFIG.DAT");
  // The system record, 32 stations, printers 0 to 2.
  ASSERT_EQ(config.size(), 36u * 810);
  std::string system = zeros(810);
  put(&system, 50, hex("02"));
  EXPECT_EQ(config.substr(0, 810), system);
  std::string undefined = slot("UNDEFINED", 810);
  EXPECT_EQ(config.substr(810, 810), undefined);  // station 0
  std::string station = zeros(810);
  put(&station, 0, "DESK");
  put(&station, 75, hex("0F"));      // attribute string 1 at 50 + 25
  put(&station, 400, hex("1B4F50"));  // key F1: the fifth key sequence, at 300 + 4 x 25
  put(&station, 701, hex("B3"));      // the CP437 vertical line
  put(&station, 784, "Y");
  put(&station, 785, hex("03"));
  put(&station, 786, "03/15/26");
  put(&station, 804, "AB");
  put(&station, 807, hex("02"));
  EXPECT_EQ(config.substr(2 * 810, 810), station);
  // Station s is record 1 + s, after the system record. Stations the source leaves out still get a
  // record, marked by name, while a skipped printer stays all zero.
  for (int s = 2; s < 32; ++s) EXPECT_EQ(config.substr((1 + s) * 810, 810), undefined) << "station " << s;
  std::string printer = zeros(810);
  put(&printer, 0, "LASER");
  put(&printer, 70, "\x1b(s3B");   // mode 3's start string, at 25 + 3 x 15
  put(&printer, 220, "\x1b(s0B");  // its end string, at 175 + 3 x 15
  put(&printer, 325, "C");
  put(&printer, 326, "/usr/bin/lp");
  // The explicit length 9 keeps the zero bytes that end each argument; without it the string would
  // stop after "-d".
  put(&printer, 582, std::string("-d\0laser\0", 9));
  EXPECT_EQ(config.substr(35 * 810, 810), printer);
  EXPECT_EQ(config.substr(33 * 810, 810), zeros(810));  // printer 0, not defined

  // The library reads the same fields.
  StationRecord unpacked;
  unpack_station_record(reinterpret_cast<const uint8_t*>(config.data()) + 2 * 810, &unpacked);
  EXPECT_STREQ(unpacked.name, "DESK");
  EXPECT_STREQ(unpacked.keys[4], "\x1bOP");
  EXPECT_EQ(unpacked.vertical, 0xB3);
  EXPECT_STREQ(unpacked.working_date, "03/15/26");
  EXPECT_STREQ(unpacked.company, "AB");
  EXPECT_EQ(unpacked.writer, 2);
  PrinterRecord p;
  // Printers follow the system record and 32 stations, so printer 2 is record 33 + 2 = 35.
  unpack_printer_record(reinterpret_cast<const uint8_t*>(config.data()) + 35 * 810, &p);
  EXPECT_STREQ(p.start[3], "\x1b(s3B");
  EXPECT_STREQ(p.end[3], "\x1b(s0B");
}

TEST(SystemTables, ApplicationAndPathTables) {
  Compiled c = compile({{"t.def", kSource}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  std::string companies;
  // AB is the company of every station but 5, which the source overrides with 5=CD. Each entry
  // takes 3 bytes, so 32 stations fill 96, and 5 + 96 + 27 makes a record of 128, the same as the
  // header's 16 + 112.
  for (int s = 0; s < 32; ++s) companies += s == 5 ? std::string("CD\0", 3) : std::string("AB\0", 3);
  EXPECT_EQ(c.file("user/UTAPPLTB.DAT"),
            hex("00000002 00000001 00000001 00000001") + zeros(112) + slot("QVGL", 5) + companies + zeros(27));
  EXPECT_EQ(c.file("user/UTPATHTB.DAT"),
            hex("00000003 00000002 00000002 00000002") + zeros(36) + slot("programs/", 52) + zeros(52));
}

TEST(SystemTables, StationLikeAnotherCopiesItThenChangesIt) {
  Compiled c = compile({{"t.def",
                         "tables\nstation 0\n  name \"A\"\n  fill \"_\"\nstation 3 like 0\n  name \"B\"\n"}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  std::string config = c.file("user/UTCONFIG.DAT");
  // Station 3 is record 1 + 3 = 4. Its own name replaces the copied one, while the fill byte at
  // 700, which it never sets, must come from station 0.
  EXPECT_EQ(config.substr(4 * 810, 2), std::string("B\0", 2));
  EXPECT_EQ(config[4 * 810 + 700], '_');
}

}  // namespace
