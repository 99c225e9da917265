// Loading a program's screen formats: the directory, the header search, the
// block's counts, the variable slots, repetitions and the release.
#include "lib/forms/screen_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "lib/console/screen.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/layout_control.h"
#include "lib/run/program.h"
#include "lib/text/heap.h"
#include "tests/support/form_fixtures.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::be16;
using qvtest::form_record;
using qvtest::program_header;

// Program 5 has five variable fields: two in form 1, two in form 2 and one in form 3. Form 2 names
// two places besides the field's own, which makes three repetitions; form 3 asks for fifteen, one
// row apart.
const char kTwoPrograms[] =
    "screens QVGL 5\n"
    "form 1 area 2,0 20,79\n"
    "text 3,2 \"Name\"\n"
    "field 3,11 var 1 T7 entry=I show=D\n"
    "field 5,11 var 2 I5 entry=M show=D\n"
    "form 2 area 9,0 22,79\n"
    "field 9,5 var 1 D8.2 entry=I show=D\n"
    "field 9,20 var 2 T10 entry=I show=D\n"
    "repeat 10,5 11,5\n"
    "form 3 area 3,0 20,79\n"
    "field 3,5 var 1 I4 entry=I show=D\n"
    "repeat 15 by 1,0\n";

// The variable field has number 7 but is the first of its block, so it gets slot 1: slots are
// counted per loaded block, not taken from the field's number.
const char kProgramNine[] =
    "screens QVGL 9\n"
    "form 1 area 0,0 23,79\n"
    "text 0,0 \"Hello\"\n"
    "field 4,4 var 7 Y3 entry=I show=D\n";

class ScreenFormatTest : public ::testing::Test {
 protected:
  // The state is reset before TFILES and the identity are set, so a test starts as program 5 of
  // module QVGL with nothing loaded. The path ends in a slash because the loader joins directory
  // and file name without adding one.
  void SetUp() override {
    qvtest::reset_library_state();
    reset_memory();
    reset_layout_control_blocks();
    setenv("TFILES", (dir_.path() + "files/").c_str(), 1);
    set_program_identity("QVGL", "03.01", 5, "Test");
  }
  void TearDown() override {
    release_screen_formats();
    unsetenv("TFILES");
  }

  // Both programs can be loaded in turn afterwards by changing the program number. A failed
  // ASSERT_TRUE leaves this helper but not the calling test, which goes on to its own checks.
  void compile_two_programs() {
    std::string errors;
    ASSERT_TRUE(qvtest::compile_definitions({{"p5.def", kTwoPrograms}, {"p9.def", kProgramNine}}, dir_.path(),
                                            &errors))
        << errors;
  }
  // Uses the name the loader builds from the module code. A second call in one test has to replace
  // the contents, which the loop over directory entries relies on.
  void write_formats(const std::string& bytes) {
    std::filesystem::create_directories(dir_.path() + "files");
    qvtest::write_file(dir_.path() + "files/QVGLSCFM.DAT", bytes);
  }
  // The loader reads the number when it is called, so this must come before
  // load_screen_format_file. The module stays QVGL, hence the same file is opened.
  static void use_program(uint8_t number) { g_program.number = number; }

  qvtest::TempDir dir_;
};

// Stops at the end entry, which the loader fills with 0xFF behind the last record; a null table
// counts 0.
int count_entries() {
  int n = 0;
  for (FormEntry* e = g_screen_layout.entries; e && !is_end_entry(*e); ++e) ++n;
  return n;
}

TEST_F(ScreenFormatTest, LoadsOnlyTheCurrentProgramsBlock) {
  compile_two_programs();
  use_program(9);
  ASSERT_EQ(load_screen_format_file(), 0);
  EXPECT_EQ(g_screen_layout.file_slot, -1);  // closed again at once
  // Program 9: its header, form 1's header, the text and the field.
  EXPECT_EQ(count_entries(), 4);
  FormEntry* text = find_screen_form(1, kFormText);
  ASSERT_NE(text, nullptr);
  // unpack_block puts a zero byte behind the text area, so even a text of full length compares as
  // a C string.
  EXPECT_STREQ(reinterpret_cast<char*>(text->bytes + kTextStart), "Hello");
  EXPECT_EQ(find_screen_form(2, kFormHeader), nullptr);  // program 5's forms stay out
  FormEntry* field = find_screen_form(1, kFormDataField);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(entry_row(*field), 4);
  EXPECT_EQ(field_number(*field), 7);
  EXPECT_EQ(entry_block(*field), 'S');
  EXPECT_EQ(entry_slot_number(*field), 1);
}

TEST_F(ScreenFormatTest, GivesEveryVariableFieldItsOwnZeroedSlot) {
  compile_two_programs();
  ASSERT_EQ(load_screen_format_file(), 0);
  EXPECT_EQ(g_screen_layout.slot_count, 5);
  int expected = 1;
  for (FormEntry* e = g_screen_layout.entries; !is_end_entry(*e); ++e) {
    if (!is_data_field(*e)) continue;
    // Slots count up in table order across the forms: 1 and 2 in form 1, 3 and 4 in form 2, 5 in
    // form 3. Repetitions add none, so form 3 has fifteen places and one slot.
    EXPECT_EQ(entry_slot_number(*e), expected++);
    VariableSlot* slot = entry_variable_slot(*e);
    ASSERT_NE(slot, nullptr);
    for (uint8_t b : slot->own) EXPECT_EQ(b, 0);
    EXPECT_EQ(slot->bound.address, nullptr);
  }
}

TEST_F(ScreenFormatTest, AProgramTheDirectoryMarksAbsentHasNoFormats) {
  compile_two_programs();
  use_program(7);
  EXPECT_EQ(load_screen_format_file(), kFormatNotFound);
  EXPECT_TRUE(is_layout_released(g_screen_layout));
  // When load_block fails, the loader does not call close_file itself; it leaves the open file to
  // release_layout_tables, which has to reset the slot too.
  EXPECT_EQ(g_screen_layout.file_slot, -1);
}

TEST_F(ScreenFormatTest, AMissingFileIsItsOpenStatus) {
  EXPECT_EQ(load_screen_format_file(), 1);
  EXPECT_TRUE(is_layout_released(g_screen_layout));
}

// Program 3's block: header, form 1's header, a text.
std::vector<std::string> program_three(int records = 3, int variables = 0) {
  // The default count matches the three records; a test can pass another one to make the header
  // disagree with its block.
  return {program_header(3, records, variables), form_record(3, 1, kFormHeader, 2, 0, {{13, "\x14\x4F"}}),
          form_record(3, 1, kFormText, 3, 2, {{10, "Three"}})};
}

// Joined behind program 3's three records, this header becomes record 4 and the highest record is
// 5.
std::vector<std::string> program_four() {
  return {program_header(4, 2, 0), form_record(4, 1, kFormHeader, 2, 0, {{13, "\x14\x4F"}})};
}

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ScreenFormatTest, WithoutADirectoryTheHeaderIsSearchedByItsWholeKey) {
  // A record of form 0 that is not the header (kind 3) sorts before it in
  // no file, but one of another program's form 0 must never be taken.
  write_formats(qvtest::screen_format_file(join(program_three(), program_four()), {}));
  // The directory would be record 6, one past the highest, and none was written, so the key search
  // runs and must tell program 4's header from program 3's.
  use_program(4);
  ASSERT_EQ(load_screen_format_file(), 0);
  EXPECT_EQ(count_entries(), 2);
  use_program(3);
  ASSERT_EQ(load_screen_format_file(), 0);
  FormEntry* text = find_screen_form(1, kFormText);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(reinterpret_cast<char*>(text->bytes + kTextStart), "Three");
}

TEST_F(ScreenFormatTest, ADirectoryRecordNotInUseFallsBackToTheSearch) {
  // Eight absent entries fill the directory record with 0xFF, including the first six bytes that
  // is_free_record tests.
  std::vector<uint32_t> unused(8, 0xFFFFFFFF);
  write_formats(qvtest::screen_format_file(join(program_three(), program_four()), {unused}));
  use_program(4);
  EXPECT_EQ(load_screen_format_file(), 0);
}

TEST_F(ScreenFormatTest, ADirectoryEntryNamingAnotherRecordLoadsNothing) {
  // Program 4's header is record 4 and the highest is 5. Entry 0 fails the lower bound and 40 the
  // upper; 1 and 3 can be read but lack the key (4, 0, 0, 0). A directory record in use allows no
  // fallback to the search, so the status is 44 although the header exists.
  struct Case {
    const char* what;
    uint32_t entry;
  } cases[] = {{"zero", 0}, {"program 3's header", 1}, {"a text record", 3}, {"past the records", 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Programs 0 and 1 have entry 0 (none), so that the record is in use
    // (a record whose first six bytes are 0xFF is not).
    std::vector<uint32_t> directory = {0, 0, 0xFFFFFFFF, 1, c.entry, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    write_formats(qvtest::screen_format_file(join(program_three(), program_four()), {directory}));
    use_program(4);
    EXPECT_EQ(load_screen_format_file(), kFormatNotFound);
    EXPECT_TRUE(is_layout_released(g_screen_layout));
  }
}

// Found by the screens fuzz target: a header whose highest record is the
// last record number left no room for the directory's number.
TEST_F(ScreenFormatTest, AHighestRecordAtTheTopOfTheNumbersLoadsNothing) {
  std::string bytes = qvtest::screen_format_file(join(program_three(), program_four()), {});
  // Sets the highest record in the file header. Program 4's directory would then be record
  // 2147483647 + 1 + 0, one above INT32_MAX, which the loader's 64-bit sum detects before reading.
  bytes.replace(12, 4, qvtest::be32(0x7FFFFFFF));
  write_formats(bytes);
  use_program(4);
  EXPECT_NE(load_screen_format_file(), 0);
  EXPECT_TRUE(is_layout_released(g_screen_layout));
}

TEST_F(ScreenFormatTest, AProgramWithoutAHeaderRecordHasNoFormats) {
  std::vector<std::string> records = program_three();
  // Program 3 keeps its form header and text, but neither has the key (3, 0, 0, 0), so the search
  // must not take them for the start of a block.
  records.erase(records.begin());
  write_formats(qvtest::screen_format_file(join(records, program_four()), {}));
  use_program(3);
  EXPECT_EQ(load_screen_format_file(), kFormatNotFound);
  EXPECT_TRUE(is_layout_released(g_screen_layout));
}

TEST_F(ScreenFormatTest, TheHeadersCountsSizeNothingUnchecked) {
  // The header claims 40 records and no variables; the block holds three
  // records and two variable fields, and program 4 follows it.
  std::vector<std::string> records = program_three(40, 0);
  records.push_back(form_record(3, 1, kFormDataField, 5, 5, {{8, be16(1)}, {17, "V\x05T"}}));
  records.push_back(form_record(3, 1, kFormDataField, 6, 5, {{8, be16(2)}, {17, "V\x03I"}}));
  // Program 4's header is record 6, after five records of program 3. Entries 0 and 1 make the
  // first six bytes 0xFF, so the loader treats this directory record as not in use and searches
  // for the key.
  write_formats(qvtest::screen_format_file(join(records, program_four()), {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 1, 6}}));
  use_program(3);
  ASSERT_EQ(load_screen_format_file(), 0);
  // The claimed 40 is cut to the 7 records up to the highest, and unpack_block stops at record 6,
  // which is program 4's.
  EXPECT_EQ(count_entries(), 5);
  EXPECT_EQ(g_screen_layout.slot_count, 2);
  // Entry 0 is the program's own header, so form 1 begins at index 1.
  EXPECT_EQ(find_screen_form(1, kFormHeader), g_screen_layout.entries + 1);
  EXPECT_NE(entry_variable_slot(*find_form_entry_at(1, kFormDataField, 6, 5)), nullptr);
}

TEST_F(ScreenFormatTest, RepetitionsTakeTheirPlacesAndWrap) {
  compile_two_programs();
  ASSERT_EQ(load_screen_format_file(), 0);
  int16_t count = -1;
  ASSERT_EQ(get_form_repeat_count(2, &count), 0);
  EXPECT_EQ(count, 3);
  struct Case {
    // Repetitions count from 1 and wrap after 3: 5 gives (5 - 1) % 3 = 1, one row below the
    // field's own row 9. Repetition 0 gives the first place.
    int16_t repetition, row, column;
  } cases[] = {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}, {4, 0, 0}, {5, 1, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repetition);
    FormEntry* first = nullptr;
    int16_t dr = -9, dc = -9;
    ASSERT_EQ(get_form_repeat_offset(2, c.repetition, &first, &dr, &dc), 0);
    EXPECT_EQ(first, find_screen_form(2, kFormDataField));
    EXPECT_EQ(dr, c.row);
    EXPECT_EQ(dc, c.column);
  }
}

TEST_F(ScreenFormatTest, RepetitionsPastTwelvePlacesReadTheNextRepeatRecord) {
  compile_two_programs();
  ASSERT_EQ(load_screen_format_file(), 0);
  int16_t count = 0;
  ASSERT_EQ(get_form_repeat_count(3, &count), 0);
  EXPECT_EQ(count, 15);
  // Repetition 13 is the first past twelve; at one row a step it lies 12 rows down.
  for (int16_t r : {13, 14, 15}) {
    FormEntry* first = nullptr;
    int16_t dr = 0, dc = 0;
    ASSERT_EQ(get_form_repeat_offset(3, r, &first, &dr, &dc), 0);
    EXPECT_EQ(dr, r - 1);
  }
}

TEST_F(ScreenFormatTest, AFormWithoutDataFieldsHasNoRepetitions) {
  compile_two_programs();
  use_program(9);
  ASSERT_EQ(load_screen_format_file(), 0);
  int16_t count = 0;
  // Form 2 belongs to program 5, so program 9's block has no entry of it at all.
  EXPECT_EQ(get_form_repeat_count(2, &count), kFormNotFound);
  FormEntry* first = nullptr;
  int16_t dr, dc;
  EXPECT_EQ(get_form_repeat_offset(2, 1, &first, &dr, &dc), kFormNotFound);
}

TEST_F(ScreenFormatTest, ReleasingFreesTheTablesAndLoadingAgainWorks) {
  compile_two_programs();
  ASSERT_EQ(load_screen_format_file(), 0);
  EXPECT_FALSE(is_layout_released(g_screen_layout));
  EXPECT_EQ(release_screen_formats(), 0);
  EXPECT_TRUE(is_layout_released(g_screen_layout));
  EXPECT_EQ(g_screen_layout.highest, -1);
  for (const HeapBlockView& b : heap_chain())
    if (b.state != kBlockEndMarker) {
      EXPECT_EQ(b.state, kBlockFree) << "block at " << b.offset;
    }
  EXPECT_EQ(find_screen_form(1, kFormHeader), nullptr);
  ASSERT_EQ(load_screen_format_file(), 0);
  ASSERT_EQ(load_screen_format_file(), 0);  // a second load frees the first tables
  int in_use = 0;
  for (const HeapBlockView& b : heap_chain()) in_use += b.state == kBlockInUse;
  // One block for the entry table and one for the variable slots; tables kept from the first load
  // would raise the number to 4.
  EXPECT_EQ(in_use, 2);
}

}  // namespace
