// Look-up lists and the file checks of form fields, over a seeded indexed
// file of ten records (codes C01 to C10), on an xterm station.
#include "lib/forms/select_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/screen_format.h"
#include "lib/forms/variables.h"
#include "lib/run/settings.h"
#include "tests/support/console_station.h"
#include "tests/support/form_fixtures.h"
#include "tests/support/screen_dump.h"

namespace {

const char kRtn[] = "\r";
const char kUp[] = "\x1b[A";
const char kDown[] = "\x1b[B";
const char kF1[] = "\x1bOP";
const char kF6[] = "\x1b[17~";
// Two escape bytes, because one alone also begins the arrow and function key sequences above.
const char kEscape[] = "\x1b\x1b";
const char kRubOut[] = "\x7f";

const char kTables[] = "tables\npath 1 \"user/\"\n";

// The key fields are wider than the seeded codes: C01 in a T6 field comes back with three blanks
// after it, which is why the expected texts below carry blanks.
const char kDictionary[] =
    "dictionary QVGL 01\n"
    "work-files path=1\n"
    "file 1 capacity=50 path=1\n"
    "control\n"
    "  5 T4 spare\n"
    "data\n"
    "  10 T6 P code\n"
    "  11 T20 name\n"
    "index 2 primary keys=10\n"
    "file 3 capacity=20 path=1\n"
    "control\n"
    "  5 T4 spare\n"
    "data\n"
    "  10 T5 P number\n"
    "  11 T10 title\n"
    "index 4 primary keys=10\n";

// File 3: keys right-aligned in their five characters.
const char kRightAligned[] =
    "seed QVGL 01 3\n"
    "record\n  number \"    7\" title \"Seven\"\n"
    "record\n  number \"   12\" title \"Twelve\"\n"
    "record\n  number \"  100\" title \"Hundred\"\n";

const char kUtilHelp[] = "help UTIL\nkey 0 0 W 0\n|THE LIST HELP TEXT\n";

// Codes have two digits so that key order and record order agree: C03 is record 3, and C10 sorts
// after C09. With one digit C10 would sort before C2, and the paging tests would see another
// order.
std::string seed() {
  std::string s = "seed QVGL 01 1\n";
  for (int i = 1; i <= 10; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "record\n  code \"C%02d\" name \"Name %d\"\n", i, i);
    s += line;
  }
  return s;
}

// edit() names a field of form 6 by its position from 0: 0 the keyed code, 1 the record check, 2
// the check that allows zero, 3 the list by record number. Form 7 has the right-aligned keys of
// file 3.
const char kForms[] =
    "screens QVGL 5\n"
    "form 6 area 2,0 20,79\n"
    "field 2,10 data 1:2:10 T6 entry=I show=D pad=L\n"
    "  check key 2\n"
    "  lookup 1 index=2 key=10 desc=11\n"
    "field 3,10 var 1 L4 entry=I show=D\n"
    "  check record 1\n"
    "field 4,10 var 2 L4 entry=I show=D\n"
    "  check record-or-zero 1\n"
    "field 5,10 var 3 L4 entry=I show=D\n"
    "  lookup 1 desc=11\n"
    "form 7 area 2,0 20,79\n"
    "field 2,10 var 1 T5 entry=I show=D pad=R\n"
    "  lookup 3 index=4 key=10 desc=11 right\n";

class SelectListTest : public ::testing::Test {
 protected:
  // Binding keeps the address of each member, so what the form stores can be read straight from
  // record_, record_or_zero_ and listed_. gtest builds a new fixture for each test, so the binding
  // is done again each time.
  void SetUp() override {
    ASSERT_TRUE(session_.ready()) << session_.errors();
    OpenFileRequest list[2];
    list[0].file_number = 1;
    list[0].slot = &slot_;
    ASSERT_EQ(open_data_files("QVGL", "01", list), 0);
    OpenFileRequest third[2];
    third[0].file_number = 3;
    third[0].slot = &third_slot_;
    ASSERT_EQ(open_data_files("QVGL", "01", third), 0);
    ASSERT_EQ(bind_variable_storage('S', 6, 1, record_), 0);
    ASSERT_EQ(bind_variable_storage('S', 6, 2, record_or_zero_), 0);
    ASSERT_EQ(bind_variable_storage('S', 6, 3, listed_), 0);
    // Record 1 is in use, so the record check on row 3 holds when a test moves through that field
    // without typing a number.
    record_ = 1;
    listed_ = 1;
  }
  void TearDown() override { unsetenv("THELP"); }

  // The keys are queued before the editor starts, since edit_form returns only when the form is
  // finished. They must therefore end it, with a semicolon and Return or with Return on the last
  // field. position is a copy, so the caller does not see where editing ended.
  int16_t edit(const std::vector<std::string>& keys, int16_t position = 0) {
    for (const std::string& k : keys) session_.console().type_later(k);
    return edit_form(6, 1, &position);
  }
  // The list of the field at (row, 10) run on its own, with the keys.
  int16_t run_list(int16_t row, const std::vector<std::string>& keys, char* text) {
    // text works both ways: what it holds on entry places the list, and a chosen key overwrites
    // it. Tests that reuse one buffer start the next list from the last choice.
    for (const std::string& k : keys) session_.console().type_later(k);
    return select_from_list(find_form_entry_at(6, kFormDataField, row, 10), text, 1);
  }
  std::string code() {
    char text[8] = {};
    EXPECT_EQ(get_field_value(2, 10, text, slot_), 0);
    return text;
  }

  qvtest::FormSession session_{{{"t.def", kTables},
                                {"d.def", kDictionary},
                                {"seed.def", seed()},
                                {"seed3.def", kRightAligned},
                                {"u.def", kUtilHelp},
                                {"s.def", kForms}}};
  int16_t slot_ = -1;
  int16_t third_slot_ = -1;
  int32_t record_ = 0, record_or_zero_ = 0, listed_ = 0;
};

// ZZ begins no code and is refused with the one message counted below; C0 begins nine codes, and
// the first of them, C01, is taken.
TEST_F(SelectListTest, AKeyCheckCompletesAPrefixToTheKeyFound) {
  EXPECT_EQ(edit({"ZZ\r", "C0\r", ";\r"}), 0);
  EXPECT_EQ(code(), "C01   ");
  EXPECT_EQ(session_.times_shown(76, 62), 1);
}

TEST_F(SelectListTest, RecordChecksAskForARecordInUse) {
  record_ = 0;
  ASSERT_EQ(put_field_value(2, 10, "C01", slot_), 0);  // passed on the way: its check holds
  // 40 is free and 0 no record; 0 passes where it is allowed.
  EXPECT_EQ(edit({"40\r", "0\r", "3\r", "0\r", kRtn}, 1), 0);
  EXPECT_EQ(record_, 3);
  EXPECT_EQ(record_or_zero_, 0);
  // The two refusals are 40 and the 0 typed on row 3; the 0 on row 4 is accepted.
  EXPECT_EQ(session_.times_shown(76, 62), 2);
}

TEST_F(SelectListTest, ChoosingRowThreeStoresThatRecordsKey) {
  // The first Return chooses the line and closes the list, the second accepts the field, and the
  // semicolon ends the form from the next one.
  EXPECT_EQ(edit({kF6, kDown, kDown, kRtn, kRtn, ";\r"}), 0);
  EXPECT_EQ(code(), "C03   ");
  EXPECT_EQ(g_selected_record, 3);
}

TEST_F(SelectListTest, TheDownKeyAcceptsTheChosenKey) {
  EXPECT_EQ(edit({kF6, kRtn, kDown, ";\r"}), 0);
  EXPECT_EQ(code(), "C01   ");
}

TEST_F(SelectListTest, EscapeLeavesTheFieldAsItWas) {
  EXPECT_EQ(edit({"C05\r", kUp, kF6, kEscape, kRtn, ";\r"}), 0);
  EXPECT_EQ(code(), "C05   ");
}

TEST_F(SelectListTest, TheListShowsSevenKeysWithTheirDescriptions) {
  qvtest::ScreenDumpFile dump;
  char text[81] = "";
  EXPECT_EQ(run_list(2, {kDown, kRtn}, text), 0);
  qvtest::ScreenDump d = dump.read();
  // w = 33 (at least): rows 5 to 16, columns 24 to 57; the rows from 6.
  EXPECT_EQ(d.rows[6].substr(0, 24), std::string(24, ' '));
  EXPECT_NE(d.rows[6].find("C01   \u2502Name 1"), std::string::npos) << d.rows[6];
  EXPECT_NE(d.rows[12].find("C07   \u2502Name 7"), std::string::npos) << d.rows[12];
  EXPECT_NE(d.rows[14].find("UP/DN"), std::string::npos);
  EXPECT_NE(d.rows[14].find("<RTN>=Select"), std::string::npos);
  EXPECT_NE(d.rows[14].find("<ESC>=Quit"), std::string::npos);
  EXPECT_NE(d.rows[15].find("Select:C02"), std::string::npos) << d.rows[15];
  // The list's rows start at 6, so one press of down marks screen row 7: bit 32 must be set there
  // and clear on row 6. Column 26 lies inside the box.
  EXPECT_EQ(d.attributes[7][26] & 32, 32);  // the current row, the second
  EXPECT_EQ(d.attributes[6][26] & 32, 0);
  EXPECT_STREQ(text, "C02   ");
}

TEST_F(SelectListTest, PagingForwardsAndBack) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    const char* chosen;
  } cases[] = {
      {"down past row 7 shows the next page", {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kRtn}, "C08   "},
      {"up on row 1 of page 1 stays", {kUp, kRtn}, "C01   "},
      {"up on row 1 of page 2 shows row 7 of page 1",
       {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kUp, kRtn},
       "C07   "},
      {"down on the last row of the file stays",
       {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kRtn},
       "C10   "},
  };
  // Traced from C01 on row 1: six downs reach C07 on row 7 and the seventh loads C08. Nine reach
  // C10, so the last two of the eleven must change nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char text[81] = "";
    EXPECT_EQ(run_list(2, c.keys, text), 0);
    EXPECT_STREQ(text, c.chosen);
  }
}

TEST_F(SelectListTest, TypingMovesTheListToTheFirstKeyAtOrAfterIt) {
  char text[81] = "";
  EXPECT_EQ(run_list(2, {"C1", kRtn}, text), 0);
  EXPECT_STREQ(text, "C10   ");
  // Rub-out takes typed characters back; the list stays where it was.
  EXPECT_EQ(run_list(2, {"C0", kRubOut, kRubOut, kDown, kRtn}, text), 0);
  // The buffer still held C10 from the first list. Typing C0 replaced that text and moved the list
  // to C01, and after both rub-outs down went on from there.
  EXPECT_STREQ(text, "C02   ");
  // No key at or after the typed text: the list starts from the first key;
  // typing past the field's width is ignored.
  EXPECT_EQ(run_list(2, {"C1XXXXXXXX", kDown, kRtn}, text), 0);
  // Six characters are kept, C1XXXX, which sorts after C10. The text on entry was C02, so a list
  // left at that place would have given C03.
  EXPECT_STREQ(text, "C02   ");
}

TEST_F(SelectListTest, TheFieldsTextPlacesTheList) {
  char text[81] = "C04";
  EXPECT_EQ(run_list(2, {kDown, kRtn}, text), 0);
  EXPECT_STREQ(text, "C05   ");
}

TEST_F(SelectListTest, AListByRecordNumber) {
  char text[81] = "";
  EXPECT_EQ(run_list(5, {kDown, kDown, kRtn}, text), 0);
  EXPECT_STREQ(text, "3   ");  // "%-*ld" in the field's width
  EXPECT_EQ(g_selected_record, 3);
  EXPECT_EQ(run_list(5, {"9", kRtn}, text), 0);
  EXPECT_STREQ(text, "9   ");
  std::strcpy(text, "6");
  EXPECT_EQ(run_list(5, {kDown, kRtn}, text), 0);
  EXPECT_STREQ(text, "7   ");
  ASSERT_EQ(put_field_value(2, 10, "C01", slot_), 0);
  // listed_ starts at 1, so the list opens on record 1 and one down gives 2. The last Return
  // leaves the form's last field, which ends the edit.
  EXPECT_EQ(edit({kF6, kDown, kRtn, kRtn}, 3), 0);
  EXPECT_EQ(listed_, 2);
}

TEST_F(SelectListTest, TheRecordBufferIsAsItWasBefore) {
  // This text is put in the buffer and not in the file, so it survives only if the list restores
  // the buffer after reading records for its lines.
  ASSERT_EQ(put_field_value(2, 11, "KEEP THIS", slot_), 0);
  char text[81] = "";
  EXPECT_EQ(run_list(2, {kDown, kDown, kRtn}, text), 0);
  char name[24] = {};
  ASSERT_EQ(get_field_value(2, 11, name, slot_), 0);
  EXPECT_EQ(std::string(name).substr(0, 9), "KEEP THIS");
}

TEST_F(SelectListTest, FunctionKeyOneInTheListAsksForTheListsHelp) {
  char text[81] = "";
  EXPECT_EQ(run_list(2, {kF1, "x", kRtn}, text), 0);
  EXPECT_NE(session_.console().output().find("THE LIST HELP TEXT"), std::string::npos);
  EXPECT_STREQ(text, "C01   ");
  EXPECT_EQ(session_.console().unread(), "");
}

TEST_F(SelectListTest, RightAlignedKeysAreSearchedAlignedAndChosenWithoutTheirBlanks) {
  FormEntry* field = find_screen_form(7, kFormDataField);
  ASSERT_NE(field, nullptr);
  char text[81] = "";
  for (const char* k : {"12", kRtn}) session_.console().type_later(k);
  EXPECT_EQ(select_from_list(field, text, 1), 0);
  EXPECT_STREQ(text, "12");
  std::strcpy(text, "7");
  for (const char* k : {kDown, kRtn}) session_.console().type_later(k);
  EXPECT_EQ(select_from_list(field, text, 1), 0);
  EXPECT_STREQ(text, "12");
  // Five characters and the closing zero: bind_variable_storage refuses 'T' storage smaller than
  // the field's width plus one.
  char name[6] = "";
  ASSERT_EQ(bind_variable_storage('S', 7, 1, name), 0);
  int16_t position = 0;
  // "1" typed is "    1" aligned: the list starts at "    7"; down is
  // "   12", which the field takes right-aligned again.
  for (const char* k : {kF6, "1", kDown, kRtn, kRtn}) session_.console().type_later(k);
  EXPECT_EQ(edit_form(7, 1, &position), 0);
  EXPECT_STREQ(name, "   12");
}

TEST_F(SelectListTest, AFieldWithoutALookUpOrWhoseFileIsNotOpenHasNone) {
  char text[81] = "";
  FormEntry* plain = find_form_entry_at(6, kFormDataField, 3, 10);
  EXPECT_EQ(select_from_list(plain, text, 0), kBackedOut);
  EXPECT_EQ(select_from_list(plain, text, 1), kBackedOut);
  // Flag 0 only tells whether a list is possible, so of the two refusals just the call with flag 1
  // shows a message.
  EXPECT_EQ(session_.times_shown(152, 36), 1);
  FormEntry* keyed = find_form_entry_at(6, kFormDataField, 2, 10);
  EXPECT_EQ(select_from_list(keyed, text, 0), 0);
  (void)close_file(slot_);
  EXPECT_EQ(select_from_list(keyed, text, 0), kBackedOut);
  g_system.message_showing = 0;
  EXPECT_EQ(select_from_list(keyed, text, 1), kBackedOut);
  EXPECT_EQ(session_.times_shown(152, 12), 1);
  EXPECT_NE(session_.console().output().find("File QVGL0101.DAT Not Open"), std::string::npos);
}

}  // namespace
