// The message file: the bytes of a small source, and the library reading them.
#include "suite/compiler/messages.h"

#include <gtest/gtest.h>

#include "lib/text/message.h"
#include "suite/compiler/test_support.h"

namespace {

using namespace qvdef_test;

// Numbers 1 and 3 are left out and message 4 has three texts, so this one source exercises the gap
// records, the window flag and a chain of two continuation lines.
const char kSource[] =
    "messages\n"
    "# a gap at 1 and 3\n"
    "2 R \"File %s Exists\"\n"
    "4 F window \"Disk Full\"\n"
    "     \"Free some room.\"\n"
    "     \"Then try again.\"\n";

// Compares the whole file byte by byte, so a moved field or a changed record order shows here even
// if writing and reading were changed alike.
TEST(MessageFile, GivesTheBytesOfItsRecords) {
  Compiled c = compile({{"m.def", kSource}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  // What stands at the unused numbers: kind 'R' (hex 52), no window, one line, and no chain.
  std::string undefined = hex("52 00 01") + slot("Unable To Display Error Description", 61) + hex("00000000");
  std::string expected =
      // Header: hint 7, records 1-6 in use, capacity 6, highest message 4
      // (the continuation lines lie after it).
      hex("00000007 00000006 00000006 00000004") + zeros(52) +
      undefined +                                                              // 1
      hex("52 00 01") + slot("File %s Exists", 61) + hex("00000000") +         // 2
      undefined +                                                              // 3
      hex("46 57 03") + slot("Disk Full", 61) + hex("00000005") +              // 4: F, W, 3 lines, next 5
      hex("00 00 00") + slot("Free some room.", 61) + hex("00000006") +        // 5
      hex("00 00 00") + slot("Then try again.", 61) + hex("00000000");         // 6
  EXPECT_EQ(c.file("files/UTMESSAG.DAT"), expected);
}

TEST(MessageFile, ReadsBackThroughTheLibrary) {
  Compiled c = compile({{"m.def", kSource}});
  ASSERT_TRUE(c.ok);
  std::string bytes = c.file("files/UTMESSAG.DAT");
  MessageRecord record;
  // Record 4 begins at 4 * 68 = 272, with no adjustment, because the header takes the place of
  // record 0.
  unpack_message_record(reinterpret_cast<const uint8_t*>(bytes.data()) + 4 * kMessageRecordLength, &record);
  EXPECT_EQ(record.kind, 'F');
  EXPECT_EQ(record.window, 'W');
  // The source gives no lines= for this message, so the 3 comes from counting its texts.
  EXPECT_EQ(record.line_count, 3);
  EXPECT_STREQ(record.text, "Disk Full");
  EXPECT_EQ(record.next, 5);
  char line[kMessageLineLength + 1];
  unpack_message_record(reinterpret_cast<const uint8_t*>(bytes.data()) + 2 * kMessageRecordLength, &record);
  // Message 2 holds the one "%s"; filling it shows that the stored text still works as a pattern
  // for the library.
  fill_message_text(record.text, "QVGL0101.DAT", line);
  EXPECT_STREQ(line, "File QVGL0101.DAT Exists");
}

// The message has one text but asks for five lines, so a count taken from the texts would give 1.
// The byte read is byte 2 of record 1.
TEST(MessageFile, ExplicitLineCountIsKept) {
  Compiled c = compile({{"m.def", "messages\n1 R window lines=5 \"A\"\n"}});
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.file("files/UTMESSAG.DAT")[kMessageRecordLength + 2], 5);
}

}  // namespace
