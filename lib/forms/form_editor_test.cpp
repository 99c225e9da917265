// Editing forms with typed keys on an xterm station: the walk through the
// fields (RTN, Tab, up, down, ';', '@n'), the type tests of entries, the
// checks, and the messages answering invalid entries.
#include "lib/forms/form_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/forms/screen_format.h"
#include "lib/forms/variables.h"
#include "lib/run/settings.h"
#include "lib/text/dates.h"
#include "lib/text/file_status.h"
#include "tests/support/form_fixtures.h"

namespace {

// RTN and Tab are single bytes. The cursor keys are the three-byte escape sequences an xterm
// sends, so each must reach the editor as one burst.
const char kRtn[] = "\r";
const char kTab[] = "\t";
const char kUp[] = "\x1b[A";
const char kDown[] = "\x1b[B";

// Form 1 holds plain entries of several types with an 'M' field in fourth place; form 2 puts a
// check on every field but the last; form 3 has a display-only field between two input fields;
// form 4 has text but no data field; form 5 covers padding and the whole-number and fixed types;
// form 8 opens with a field of width 0. No form 9 is defined, and a test relies on that.
const char kForms[] =
    "screens QVGL 5\n"
    "form 1 area 2,0 20,79\n"
    "field 2,10 var 1 T8 entry=I show=D\n"
    "field 3,10 var 2 I5 entry=I show=D\n"
    "field 4,10 var 3 D6.2 entry=I show=D\n"
    "field 5,10 var 4 T8 entry=M show=D\n"
    "field 6,10 var 5 J8 entry=I show=D\n"
    "form 2 area 2,0 20,79\n"
    "field 2,10 var 1 T5 entry=I show=D\n"
    "  check range \"A\" \"M\"\n"
    "field 3,10 var 2 T3 entry=I show=D\n"
    "  check list \"A|B|C\"\n"
    "field 4,10 var 3 I5 entry=I show=D\n"
    "  check range \"1\" \"10\"\n"
    "field 5,10 var 4 J8 entry=I show=Z checked=yes\n"
    "field 6,10 var 5 L6 entry=I show=D\n"
    "form 3 area 2,0 20,79\n"
    "field 2,10 var 1 T8 entry=I show=D\n"
    "field 3,10 var 2 I4 show=D\n"
    "  check range \"1\" \"5\"\n"
    "field 4,10 var 3 T8 entry=I show=D\n"
    "form 4 area 2,0 20,79\n"
    "text 2,2 \"Nothing to enter\"\n"
    "form 5 area 2,0 20,79\n"
    "field 2,10 var 1 T6 entry=I show=D pad=L\n"
    "field 3,10 var 2 T6 entry=I show=D pad=R\n"
    "field 4,10 var 3 Y3 entry=I show=D\n"
    "field 5,10 var 4 L11 entry=I show=D\n"
    "field 6,10 var 5 F11.2 entry=I show=D\n"
    "form 8 area 2,0 20,79\n"
    "field 2,10 var 1 T0 entry=I show=D\n"
    "field 3,10 var 2 T4 entry=I show=D\n";

// The variables of the forms.
struct Values {
  // A text variable needs its field's width plus a zero byte, so T8 takes 9 characters.
  char text1[9] = "";
  int16_t short2 = 0;
  double amount3 = 0;
  char text4[9] = "";
  // A 'J' field keeps its date as a day number, here in a double; 0 stands for no date.
  double day5 = 0;
};

class FormEditorTest : public ::testing::Test {
 protected:
  // Today's date is pinned so that an entry of '.' always stores 03/15/96, whatever day the tests
  // run.
  void SetUp() override {
    ASSERT_TRUE(session_.ready()) << session_.errors();
    std::strcpy(g_today_text, "03/15/96");
  }
  // The slots take the addresses of the members of v_, so a test can preset a value before editing
  // and read the stored one afterwards. Each member's C++ type selects the storage type its field
  // needs.
  void bind_form_one() {
    ASSERT_EQ(bind_variable_storage('S', 1, 1, v_.text1), 0);
    ASSERT_EQ(bind_variable_storage('S', 1, 2, v_.short2), 0);
    ASSERT_EQ(bind_variable_storage('S', 1, 3, v_.amount3), 0);
    ASSERT_EQ(bind_variable_storage('S', 1, 4, v_.text4), 0);
    ASSERT_EQ(bind_variable_storage('S', 1, 5, v_.day5), 0);
  }
  // Types the keys (each a burst typed once the editor waits) and edits the form.
  int16_t edit(int16_t form, const std::vector<std::string>& keys, int16_t* position) {
    // All bursts are queued before edit_form starts, because the call returns only when the form
    // is complete or backed out.
    for (const std::string& k : keys) session_.console().type_later(k);
    return edit_form(form, 1, position);
  }
  // Counts how often the message answering a refused entry was shown. The tests compare exact
  // totals, so an extra or a missing refusal fails them.
  int invalid_entries() const { return session_.times_shown(76, 62); }

  qvtest::FormSession session_{{{"s.def", kForms}}};
  Values v_;
};

TEST_F(FormEditorTest, ReturnWalksEveryFieldAndStoresItsValue) {
  bind_form_one();
  int16_t position = 0;
  EXPECT_EQ(edit(1, {"BOB\r", "12\r", "3.5\r", "X\r", ".\r"}, &position), 0);
  EXPECT_STREQ(v_.text1, "BOB");
  EXPECT_EQ(v_.short2, 12);
  EXPECT_EQ(v_.amount3, 3.5);
  EXPECT_STREQ(v_.text4, "X");
  EXPECT_EQ(v_.day5, date_text_to_days("03/15/96"));
  EXPECT_EQ(invalid_entries(), 0);
  // Nothing left unread proves that the form ended on the last burst and not earlier.
  EXPECT_EQ(session_.console().unread(), "");
}

// The second call reuses the position the first one left. At -2 it starts on field 5, so a single
// '.' entry completes the form, and text1 stays empty because field 1 is never visited.
TEST_F(FormEditorTest, TabOnTheFirstFieldBacksOutAndMinusTwoReentersAtTheLast) {
  bind_form_one();
  int16_t position = 0;
  EXPECT_EQ(edit(1, {kTab}, &position), kBackedOut);
  EXPECT_EQ(position, -2);
  std::strcpy(v_.text4, "M");
  EXPECT_EQ(edit(1, {".\r"}, &position), 0);
  EXPECT_EQ(v_.day5, date_text_to_days("03/15/96"));
  EXPECT_STREQ(v_.text1, "");
}

TEST_F(FormEditorTest, UpGoesBackAndASemicolonFinishesUpToTheRequiredField) {
  bind_form_one();
  int16_t position = 0;
  // A on field 1; up on field 2 goes back to field 1, where B replaces A;
  // ';' on field 2 finishes the form but stops at the 'M' field 4.
  EXPECT_EQ(edit(1, {"A\r", kUp, "B\r", ";\r", "Q\r", kRtn}, &position), 0);
  EXPECT_STREQ(v_.text1, "B");
  EXPECT_STREQ(v_.text4, "Q");
  // The finish typed on field 2 passed it without storing anything, so it keeps its 0.
  EXPECT_EQ(v_.short2, 0);
  EXPECT_EQ(invalid_entries(), 0);
  EXPECT_EQ(session_.console().unread(), "");
}

// In the first edit @9 on field 5 runs past the end, which completes the form. The second edit
// starts on field 1, where @4 would reach field 5 but is held at field 4. That field already
// contains Z by then, so an 'M' field stops a jump even when it is filled.
TEST_F(FormEditorTest, AtNJumpsNFieldsAndStopsEarlyAtARequiredField) {
  bind_form_one();
  int16_t position = 0;
  // @2 from field 1 lands on field 3; @4 from field 3 stops at field 4 ('M').
  EXPECT_EQ(edit(1, {"@2\r", "7\r", "Z\r", "@9\r"}, &position), 0);
  EXPECT_EQ(v_.amount3, 7);
  EXPECT_STREQ(v_.text4, "Z");
  EXPECT_STREQ(v_.text1, "");
  position = 0;
  EXPECT_EQ(edit(1, {"@4\r", "W\r", ";\r"}, &position), 0);
  EXPECT_STREQ(v_.text4, "W");
  EXPECT_EQ(session_.console().unread(), "");
}

// Down and ';' on the blank 'M' field are each refused and leave the cursor there, which makes the
// two invalid entries; K is then accepted and RTN passes the blank date.
TEST_F(FormEditorTest, ARequiredFieldRefusesSkippingAndJumps) {
  bind_form_one();
  int16_t position = 3;  // start at field 4
  EXPECT_EQ(edit(1, {kDown, ";\r", "K\r", kRtn}, &position), 0);
  EXPECT_STREQ(v_.text4, "K");
  EXPECT_EQ(invalid_entries(), 2);
}

// The M preset in text4 is what lets Down leave field 4: skipping an 'M' field is refused only
// while it is blank.
TEST_F(FormEditorTest, DownSkipsAFieldKeepingItsValue) {
  bind_form_one();
  std::strcpy(v_.text1, "KEEP");
  v_.short2 = 9;
  std::strcpy(v_.text4, "M");
  int16_t position = 0;
  EXPECT_EQ(edit(1, {kDown, kDown, "1\r", kDown, kDown}, &position), 0);
  EXPECT_STREQ(v_.text1, "KEEP");
  EXPECT_EQ(v_.short2, 9);
  EXPECT_EQ(v_.amount3, 1);
}

// D6.2 leaves two integer positions, as its width of 6 loses the sign column, the point and two
// decimals. Its capacity is therefore 99.99, and 100 is the fifth refusal after the four on field
// 2.
TEST_F(FormEditorTest, NumbersAreWholeInRangeAndNothingButANumber) {
  bind_form_one();
  int16_t position = 1;  // start at field 2 (I5)
  // 12.5 is not whole, 32768 above 32767, 12AB and 1O0 are no numbers;
  // then 12. Field 3 (D6.2) takes 99.99 after refusing 100.
  EXPECT_EQ(edit(1, {"12.5\r", "32768\r", "12AB\r", "1O0\r", "12\r", "100\r", "99.99\r", "X\r", kRtn}, &position),
            0);
  EXPECT_EQ(v_.short2, 12);
  EXPECT_EQ(v_.amount3, 99.99);
  EXPECT_EQ(invalid_entries(), 5);  // shown again for every wrong entry
}

// The three refusals are 256 for the one-byte field, 2147483648 for the four-byte field and
// 214748.37 for the F11.2 field; the entry following each one is accepted. The two text fields
// show that pad=L fills with blanks behind the text and pad=R in front of it, up to the width of
// 6.
TEST_F(FormEditorTest, WholeNumberTypesKeepTheirRanges) {
  char left[7] = "", right[7] = "";
  uint8_t byte = 0;
  int32_t whole = 0;
  double fixed = 0;
  ASSERT_EQ(bind_variable_storage('S', 5, 1, left), 0);
  ASSERT_EQ(bind_variable_storage('S', 5, 2, right), 0);
  ASSERT_EQ(bind_variable_storage('S', 5, 3, byte), 0);
  ASSERT_EQ(bind_variable_storage('S', 5, 4, whole), 0);
  ASSERT_EQ(bind_variable_storage('S', 5, 5, fixed), 0);
  int16_t position = 0;
  EXPECT_EQ(edit(5, {"AB\r", "AB\r", "256\r", "255\r", "2147483648\r", "-2147483647\r", "214748.37\r",
                     "-214748.36\r"},
                 &position),
            0);
  EXPECT_STREQ(left, "AB    ");
  EXPECT_STREQ(right, "    AB");
  EXPECT_EQ(byte, 255);
  EXPECT_EQ(whole, -2147483647);
  EXPECT_EQ(fixed, -214748.36);
  EXPECT_EQ(invalid_entries(), 3);
}

// Storage for form 2, sized by its fields: T5 needs 6 characters with the zero byte and T3 needs
// 4.
struct CheckVariables {
  char name[6] = "";
  char letter[4] = "";
  int16_t number = 0;
  double day = 0;
  int32_t last = 0;
};

class FormChecksTest : public FormEditorTest {
 protected:
  void bind_form_two() {
    ASSERT_EQ(bind_variable_storage('S', 2, 1, c_.name), 0);
    ASSERT_EQ(bind_variable_storage('S', 2, 2, c_.letter), 0);
    ASSERT_EQ(bind_variable_storage('S', 2, 3, c_.number), 0);
    ASSERT_EQ(bind_variable_storage('S', 2, 4, c_.day), 0);
    ASSERT_EQ(bind_variable_storage('S', 2, 5, c_.last), 0);
  }
  CheckVariables c_;
};

// Six entries are refused: MARY, D, 11, 0, 02/30/95 (no such day) and 3/1/95. The date without
// separators, 030195, is accepted and stored as 03/01/95. The last field has no check, so 5 passes
// at once.
TEST_F(FormChecksTest, EachCheckRefusesAndThenPasses) {
  bind_form_two();
  int16_t position = 0;
  EXPECT_EQ(edit(2,
                 {"MARY\r", "ALICE\r",          // range of texts: MARY lies above M
                  "D\r", "B\r",                 // the list A|B|C
                  "11\r", "0\r", "10\r",        // range 1 to 10
                  "02/30/95\r", "3/1/95\r", "030195\r",  // a required date
                  "5\r"},
                 &position),
            0);
  EXPECT_STREQ(c_.name, "ALICE");
  EXPECT_STREQ(c_.letter, "B");
  EXPECT_EQ(c_.number, 10);
  EXPECT_EQ(c_.day, date_text_to_days("03/01/95"));
  EXPECT_EQ(c_.last, 5);
  EXPECT_EQ(invalid_entries(), 6);
}

// M is the high text, C the last listed value and 1 the low number, so a comparison that left out
// its bounds would show up as a refusal.
TEST_F(FormChecksTest, TheRangeBoundsThemselvesPass) {
  bind_form_two();
  int16_t position = 0;
  EXPECT_EQ(edit(2, {"M\r", "C\r", "1\r", "12/31/99\r", kRtn}, &position), 0);
  EXPECT_STREQ(c_.name, "M");
  EXPECT_EQ(invalid_entries(), 0);
}

// The other checked fields are preset to passing values, so the three refusals can come only from
// the date field: Down, ';' and @1 each fail on its stored 0. The '.' entry then gives it a date.
TEST_F(FormChecksTest, AStoredZeroIsNoDateForARequiredDateField) {
  bind_form_two();
  std::strcpy(c_.name, "B");
  std::strcpy(c_.letter, "A");
  c_.number = 3;
  int16_t position = 3;  // the date field, whose 0 shows blank
  EXPECT_EQ(edit(2, {kDown, ";\r", "@1\r", ".\r", kRtn}, &position), 0);
  EXPECT_EQ(c_.day, date_text_to_days("03/15/96"));
  EXPECT_EQ(invalid_entries(), 3);
}

// ALICE moves on to field 2, where ';' is typed. A passes the list, then the 0 in field 3 fails
// and holds the cursor there, so 4 is typed into that field. The second ';' gets through because
// the required date was preset.
TEST_F(FormChecksTest, AFinishValidatesTheStoredValuesOfTheFieldsItPasses) {
  bind_form_two();
  int16_t position = 0;
  // Field 3 holds 0, outside 1 to 10: the finish from field 1 stops there.
  c_.day = date_text_to_days("03/15/96");
  std::strcpy(c_.letter, "A");
  EXPECT_EQ(edit(2, {"ALICE\r", ";\r", "4\r", ";\r"}, &position), 0);
  EXPECT_EQ(c_.number, 4);
  EXPECT_EQ(invalid_entries(), 1);
}

// After A the next burst lands in field 3, so field 2 takes no key. Going up from field 3 also
// passes over it: the Tab that follows backs out, which happens only on the first input field.
TEST_F(FormEditorTest, DisplayOnlyFieldsArePassedButValidatedByAJump) {
  char first[9] = "", third[9] = "";
  int16_t shown = 9;  // outside its check, but a display-only field is never checked
  ASSERT_EQ(bind_variable_storage('S', 3, 1, first), 0);
  ASSERT_EQ(bind_variable_storage('S', 3, 2, shown), 0);
  ASSERT_EQ(bind_variable_storage('S', 3, 3, third), 0);
  int16_t position = 0;
  EXPECT_EQ(edit(3, {"A\r", "C\r"}, &position), 0);
  EXPECT_STREQ(third, "C");
  position = 0;
  EXPECT_EQ(edit(3, {";\r"}, &position), 0);
  EXPECT_EQ(edit(3, {"A\r", kUp, kTab}, &position), kBackedOut);
}

// Form 4 has only a text entry and form 9 does not exist; both give the same status, and no keys
// are needed because no field is ever edited.
TEST_F(FormEditorTest, AFormWithoutDataFieldsIsNotComplete) {
  int16_t position = 0;
  EXPECT_EQ(edit_form(4, 1, &position), kFormNotFound);
  EXPECT_EQ(edit_form(9, 1, &position), kFormNotFound);
}

// The only burst goes to the second field, so the field of width 0 neither waits for a key nor
// consumes one.
TEST_F(FormEditorTest, AFieldOfWidthZeroIsPassed) {
  char nothing[2] = "", text[5] = "";
  ASSERT_EQ(bind_variable_storage('S', 8, 1, nothing), 0);
  ASSERT_EQ(bind_variable_storage('S', 8, 2, text), 0);
  int16_t position = 0;
  EXPECT_EQ(edit(8, {"AB\r"}, &position), 0);
  EXPECT_STREQ(text, "AB");
}

TEST_F(FormEditorTest, ANegativeFormLetsReturnEmptyAField) {
  bind_form_one();
  std::strcpy(v_.text1, "BOB");
  std::strcpy(v_.text4, "M");
  int16_t position = 0;
  // ';' stops at the 'M' field 4, which RTN then accepts.
  EXPECT_EQ(edit(1, {kRtn, ";\r", kRtn, kRtn}, &position), 0);
  EXPECT_STREQ(v_.text1, "BOB");
  EXPECT_STREQ(v_.text4, "M");
  position = 0;
  // The keys are the same as before and only the sign of the form number differs: RTN on field 1
  // now empties BOB instead of keeping it.
  EXPECT_EQ(edit(-1, {kRtn, ";\r", kRtn, kRtn}, &position), 0);
  EXPECT_STREQ(v_.text1, "");
}

// Empty and blank texts count as numbers, while a lone point does not. Blanks may stand before a
// sign behind the digits, as in "12.50 -", but not between a leading sign and its digits. "1O0"
// contains the letter O.
TEST(FieldChecks, NumberEntries) {
  struct Case {
    const char* text;
    bool number;
  } cases[] = {{"12", true},     {" 12 ", true},  {"-12", true},  {"12-", true},  {"12.50 -", true},
               {"+3", true},     {".5", true},    {"", true},     {"   ", true},  {"12AB", false},
               {"1O0", false},   {"-12-", false}, {"1.2.3", false}, {".", false}, {"12 3", false},
               {"- 12", false}};
  for (const Case& c : cases) EXPECT_EQ(is_number_entry(c.text), c.number) << '"' << c.text << '"';
}

// A value list filling its whole area, bytes 9 to 31; the field number
// behind it is no value.
TEST(FieldChecks, AValueListFillingItsArea) {
  FormEntry check{};
  check.bytes[kEntryKind] = kFormCheck;
  // The count promises one value more than the area holds, so the search has to stop at the end of
  // the area and not rely on the count.
  check.bytes[kCheckValueCount] = 3;
  // 11 + 1 + 10 + 1 = 23 bytes fill the area exactly, with no zero byte to end a scan.
  std::memcpy(check.bytes + kCheckValues, "AAAAAAAAAAA|BBBBBBBBBB|", 23);
  // Stored high byte first, the number puts the letters C and D right behind the last '|', where a
  // search running on would take them for a third value.
  set_entry_word(check, kCheckFieldNumber, 0x4344);  // "CD"
  check.bytes[kCheckKind] = '3';
  EXPECT_EQ(match_value_list(check, "AAAAAAAAAAA"), 0);
  EXPECT_EQ(match_value_list(check, "BBBBBBBBBB"), 0);
  // A value must match in full: neither its beginning nor an empty text is enough.
  EXPECT_EQ(match_value_list(check, "BBBB"), -1);
  EXPECT_EQ(match_value_list(check, "CD"), -1);
  EXPECT_EQ(match_value_list(check, ""), -1);
  // Without the last '|' the value ends with the area.
  std::memcpy(check.bytes + kCheckValues, "AAAAAAAAAAAA|BBBBBBBBBB", 23);
  EXPECT_EQ(match_value_list(check, "BBBBBBBBBB"), 0);
}

// Both bounds belong to the range, as 9999.99 against itself shows.
TEST(FieldChecks, NumberRanges) {
  EXPECT_EQ(check_number_range("1", "5", "10"), 0);
  EXPECT_EQ(check_number_range("1", "11", "10"), 1);
  EXPECT_EQ(check_number_range("A", "5", "10"), 1);  // an unreadable bound fails
  EXPECT_EQ(check_number_range("-9999.99", "9999.99", "9999.99"), 0);
}

}  // namespace
