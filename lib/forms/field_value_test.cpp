// Field values and their texts: every type, width, decimals and letter, the
// sign column and bit 7, data-file fields, and a field shown on the screen.
#include "lib/forms/field_value.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "lib/console/screen.h"
#include "lib/data/field_values.h"
#include "lib/forms/layout_control.h"
#include "lib/forms/variables.h"
#include "lib/run/settings.h"
#include "lib/text/heap.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/hand_slot.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

// The defaults show the field in every case and without highlight, so a test names only the letter
// it is about.
struct Letters {
  char show = 'D';     // byte 24
  char display = 'l';  // byte 22
  char rounding = 'N';
};

// Builds just enough of an entry for the value code; all bytes not set here stay 0. Bit 7 of
// decimals can be passed along, as 0x82 does for two decimals without a sign column.
FormEntry field_entry(char source, char type, int width, int decimals, Letters l = {}) {
  FormEntry e{};
  e.bytes[kEntryForm] = 1;
  e.bytes[kEntryKind] = kFormDataField;
  e.bytes[kEntryRow] = 5;
  e.bytes[kEntryColumn] = 10;
  e.bytes[kFieldSource] = static_cast<uint8_t>(source);
  e.bytes[kFieldWidth] = static_cast<uint8_t>(width);
  e.bytes[kFieldType] = static_cast<uint8_t>(type);
  e.bytes[kFieldDecimals] = static_cast<uint8_t>(decimals);
  e.bytes[kFieldRounding] = static_cast<uint8_t>(l.rounding);
  e.bytes[kFieldDisplay] = static_cast<uint8_t>(l.display);
  e.bytes[kFieldShow] = static_cast<uint8_t>(l.show);
  // Slot numbers count from 1, so this is slots[0], the one that bind() fills.
  if (source == 'V') set_entry_slot(e, 'S', 1);
  return e;
}

class FormFieldValueTest : public ::testing::Test {
 protected:
  // The heap is reset before the slots are allocated from it, and the layout blocks are cleared
  // before they receive the new slots. Date order 1 puts the month first.
  void SetUp() override {
    qvtest::reset_library_state();
    reset_memory();
    reset_layout_control_blocks();
    g_screen_layout.slots = allocate_variable_slots(1, 0);
    // Must agree with the number allocated in the line above.
    g_screen_layout.slot_count = 1;
    g_system.configured_date_order = 1;
  }
  void TearDown() override {
    reset_layout_control_blocks();
    // Put back because the setting is global and would reach the tests that follow.
    g_system.configured_date_order = 0;
  }
  // The slot refers to the caller's variable and does not copy it, so the variable must live until
  // the text is made.
  static void bind(VariableStorage s) { g_screen_layout.slots[0].bound = s; }
  // Row -1 only formats, so no console is needed. A status other than 0 fails here, which is why
  // the tests of failing reads call format_field_value themselves.
  static std::string text_of(const FormEntry& e, int16_t row = -1) {
    EXPECT_EQ(format_field_value(e, row, 0), 0);
    return g_console.text_buffer;
  }
};

struct NumberCase {
  char type;
  int width;
  int decimals;
  double value;
  char show;
  const char* text;
};

TEST_F(FormFieldValueTest, NumbersByTypeWidthDecimalsAndSignColumn) {
  // The last position is kept for the sign unless bit 7 is set: 12.5 in width 8 fills seven
  // positions as "  12.50" and leaves the eighth blank. Whole numbers lose digits to fit, so
  // -2147483647 in width 8 shows its first seven digits and the minus, whereas amounts run past
  // the width.
  const NumberCase cases[] = {
      {'D', 8, 2, 12.5, 'D', "  12.50 "},
      {'D', 8, 2, -12.5, 'D', "  12.50-"},
      {'D', 8, 2, 0, 'D', "   0.00 "},
      {'D', 8, 2, 0, 'Z', ""},
      {'D', 8, 0x82, -12.5, 'D', "  -12.50"},   // bit 7: no sign column
      {'D', 6, 0, 1234.4, 'D', " 1234 "},
      {'D', 8, 2, 0.00004, 'Z', ""},             // rounded to 4 places first
      {'D', 8, 2, 123456.78, 'D', "123456.78 "}, // too wide: the text runs past the width
      {'F', 10, 4, 2.5, 'D', "   2.5000 "},
      {'I', 4, 0, -5, 'D', "  5-"},
      {'I', 4, 0x80, -5, 'D', "  -5"},
      {'I', 3, 0, 123, 'D', "12 "},              // the digits are cut to the positions
      {'I', 4, 0, 0, 'Z', ""},
      {'L', 8, 0, 123456, 'D', " 123456 "},
      {'L', 8, 0, -2147483647, 'D', "2147483-"},
      {'Y', 3, 0, 7, 'D', "  7"},
      {'Y', 3, 0, 0, 'Z', ""},
      {'D', 0, 2, 12.5, 'D', ""},                // width 0 shows nothing
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.type) + " " + std::to_string(c.width) + " " + std::to_string(c.value));
    // One variable for each storage type, declared outside the switch because the slot still
    // refers to it when the text is made below.
    double d = c.value;
    int16_t i = static_cast<int16_t>(c.value);
    int32_t l = static_cast<int32_t>(c.value);
    uint8_t y = static_cast<uint8_t>(c.value);
    switch (c.type) {
      case 'I': bind(variable_storage(i)); break;
      case 'L': bind(variable_storage(l)); break;
      case 'Y': bind(variable_storage(y)); break;
      // Types 'D' and 'F' are both read from a double.
      default: bind(variable_storage(d)); break;
    }
    Letters letters;
    letters.show = c.show;
    EXPECT_EQ(text_of(field_entry('V', c.type, c.width, c.decimals, letters)), c.text);
  }
}

// Days 36525 and 36526 lie on both sides of the year 2000, where the separator changes from a
// slash to a point. The first of January reads the same in both orders, so only 31/12/99 proves
// that order 2 took effect.
TEST_F(FormFieldValueTest, DatesInTheConfiguredOrder) {
  double days = 36525;  // 12/31/99
  bind(variable_storage(days));
  EXPECT_EQ(text_of(field_entry('V', 'J', 8, 0)), "12/31/99");
  EXPECT_EQ(text_of(field_entry('V', 'J', 10, 0)), "12/31/99  ");
  int32_t day_2000 = 36526;
  // A long this time, while days is a double: a date is read from either storage.
  bind(variable_storage(day_2000));
  EXPECT_EQ(text_of(field_entry('V', 'J', 8, 0)), "01.01.00");
  g_system.configured_date_order = 2;
  EXPECT_EQ(text_of(field_entry('V', 'J', 8, 0)), "01.01.00");
  bind(variable_storage(days));
  EXPECT_EQ(text_of(field_entry('V', 'J', 8, 0)), "31/12/99");
  EXPECT_EQ(g_system.active_date_order, 0);  // put back after the conversion
  // Changes the variable behind the slot that is still bound, so no new bind is needed. Day 0
  // shows as 00/00/00 and is left blank only for 'Z'.
  days = 0;
  Letters z;
  z.show = 'Z';
  EXPECT_EQ(text_of(field_entry('V', 'J', 8, 0, z)), "");
  EXPECT_EQ(text_of(field_entry('V', 'J', 8, 0)), "00/00/00");
}

// Checks the ends of the copy: a storage without a zero byte, and the longest text a FieldValue
// can hold, 255 characters.
TEST_F(FormFieldValueTest, TextsAreBoundedByTheirStorageAndTheBuffer) {
  char name[12] = "ALICE";
  bind(variable_storage(name));
  EXPECT_EQ(text_of(field_entry('V', 'T', 8, 0)), "ALICE   ");
  EXPECT_EQ(text_of(field_entry('V', 'C', 3, 0)), "ALICE");  // formatting alone does not cut
  // A storage without its zero byte is read to its end and no further.
  std::memset(name, 'x', sizeof name);
  EXPECT_EQ(text_of(field_entry('V', 'T', 4, 0)), std::string(12, 'x'));
  // Filled to the last byte but one, so that the text reaches exactly the capacity of the value.
  static char long_text[256];
  std::memset(long_text, 'y', 255);
  long_text[255] = 0;
  bind(variable_storage(long_text));
  EXPECT_EQ(text_of(field_entry('V', 'T', 255, 0)).size(), 255u);
}

// Nothing is bound here, so the fresh slot itself is read. An entry without any slot must behave
// the same and give zero, not an error.
TEST_F(FormFieldValueTest, AnUnboundVariableReadsItsZeroSlot) {
  EXPECT_EQ(text_of(field_entry('V', 'D', 6, 1)), "  0.0 ");
  EXPECT_EQ(text_of(field_entry('V', 'T', 4, 0)), "    ");
  FormEntry no_slot = field_entry('V', 'I', 3, 0);
  clear_entry_slot(no_slot);
  EXPECT_EQ(text_of(no_slot), " 0 ");
}

// The slot is left unbound on purpose: the pattern depends on the width alone.
TEST_F(FormFieldValueTest, RowMinusTwoIsTheAlignmentPattern) {
  EXPECT_EQ(text_of(field_entry('V', 'D', 7, 2), -2), "XXXXXXX");
}

class FormFileFieldTest : public FormFieldValueTest {
 protected:
  void SetUp() override {
    FormFieldValueTest::SetUp();
    // Each field is given by record type, field number, type letter and length, so type 2 has a
    // text of 6 bytes, a long, a double and a date.
    file_ = std::make_unique<qvtest::HandSlot>(dir_.file("QVGL0103.DAT"), 64,
                                               std::vector<qvtest::HandField>{{2, 10, 'T', 6},
                                                                              {2, 11, 'L', 4},
                                                                              {2, 12, 'D', 8},
                                                                              {2, 13, 'J', 4}});
    // The slot is labelled by hand because a field finds its file by module and file number. It
    // belongs to company 01 while the read asks for "00", which shows that any company will do.
    FileSlot& s = g_file_table[file_->slot()];
    std::strcpy(s.module, "QVGL");
    std::strcpy(s.company, "01");
    s.file_number = 3;
  }
  void TearDown() override {
    file_.reset();
    close_all_files();
    FormFieldValueTest::TearDown();
  }
  FormEntry file_entry(int16_t number, char type, int width, int decimals = 0) {
    FormEntry e = field_entry('D', type, width, decimals);
    // The five bytes include the zero byte of the text. The other members are set afterwards, so
    // that byte cannot overwrite them.
    std::memcpy(e.bytes + kFieldModule, "QVGL", 5);
    e.bytes[kFieldFile] = 3;
    e.bytes[kFieldRecordType] = 2;
    set_entry_word(e, kFieldNumber, number);
    return e;
  }
  qvtest::TempDir dir_;
  std::unique_ptr<qvtest::HandSlot> file_;
};

// The values are written through the record manager and read back through the form's entry, so
// both must agree on place and type. -42 in width 5 gives "  42-", with the sign in the last
// position.
TEST_F(FormFileFieldTest, ReadsTheFieldOfTheOpenFileInAnyCompany) {
  int32_t count = -42;
  double amount = 1234.5;
  int32_t day = 36525;
  ASSERT_EQ(put_field_value(2, 10, "AB", file_->slot()), 0);
  ASSERT_EQ(put_field_value(2, 11, &count, file_->slot()), 0);
  ASSERT_EQ(put_field_value(2, 12, &amount, file_->slot()), 0);
  ASSERT_EQ(put_field_value(2, 13, &day, file_->slot()), 0);
  EXPECT_EQ(text_of(file_entry(10, 'T', 8)), "AB      ");
  EXPECT_EQ(text_of(file_entry(11, 'L', 5)), "  42-");
  EXPECT_EQ(text_of(file_entry(12, 'D', 9, 2)), " 1234.50 ");
  EXPECT_EQ(text_of(file_entry(13, 'J', 8)), "12/31/99");
  // The dictionary's type sizes the read: a form that calls the 'L' field
  // an 'I' field reads it whole and shows it as far as 16 bits go.
  EXPECT_EQ(text_of(file_entry(11, 'I', 5)), "  42-");
}

// File number 4 is not open and gives 12. Field 99 is asked of the open file, whose dictionary
// lacks it, and gives 35.
TEST_F(FormFileFieldTest, AFileThatIsNotOpenIsStatusTwelve) {
  FormEntry e = file_entry(10, 'T', 8);
  e.bytes[kFieldFile] = 4;
  EXPECT_EQ(format_field_value(e, -1, 0), 12);
  EXPECT_EQ(format_field_value(file_entry(99, 'T', 8), -1, 0), 35);
}

// Stands outside the fixtures because it needs a console, and so repeats their preparation of
// memory and slots.
TEST(FieldOnScreen, ShownOnlyForShowLettersDAndZHighlightedForH) {
  qvtest::reset_library_state();
  reset_memory();
  reset_layout_control_blocks();
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  g_screen_layout.slots = allocate_variable_slots(1, 0);
  g_screen_layout.slot_count = 1;
  char name[8] = "BOB";
  g_screen_layout.slots[0].bound = variable_storage(name);
  // A known background shows which columns are touched: the field covers columns 10 to 15, so the
  // letters in 16 to 19 must survive.
  print_at(5, 0, 0, "%s", "##########AAAAAAAAAA##########");
  struct Case {
    char show, display;
    const char* row;
    uint8_t attribute;
  } cases[] = {
      {'D', 'H', "##########BOB   AAAA##", 1},
      {'Z', 'h', "##########BOB   AAAA##", 1},
      {'D', 'l', "##########BOB   AAAA##", 0},
      {'X', 'H', "##########AAAAAAAAAA##", 0},  // another show letter: not shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.show) + c.display);
    // Restores the letters without highlight before each case. Otherwise the text left by the case
    // before could pass for the result of this one.
    print_at(5, 10, 0, "%s", "AAAAAAAAAA");
    Letters l;
    l.show = c.show;
    l.display = c.display;
    FormEntry e = field_entry('V', 'T', 6, 0, l);
    EXPECT_EQ(format_field_value(e, 5, 10), 0);
    EXPECT_EQ(console.row(5).substr(0, 22), c.row);
    // Column 11 lies inside the field, and bit 0 of its attribute is the highlight.
    EXPECT_EQ(console.attribute(5, 11) & 1, c.attribute);
  }
  // A number too wide for its field is cut to it, sign column first.
  double big = -123456.78;
  g_screen_layout.slots[0].bound = variable_storage(big);
  FormEntry amount = field_entry('V', 'D', 8, 2);
  EXPECT_EQ(format_field_value(amount, 6, 0), 0);
  EXPECT_EQ(console.row(6).substr(0, 9), "123456.7 ");
  // The slot still refers to the local variable above, so it is cleared before that goes out of
  // scope.
  reset_layout_control_blocks();
}

}  // namespace
