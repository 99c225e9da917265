// Binding program variables to form and layout fields: the checks of the
// storage against the field, the lookups, typed values and option letters.
#include "lib/forms/variables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "lib/console/screen.h"
#include "lib/data/field_values.h"
#include "lib/forms/field_value.h"
#include "lib/forms/screen_format.h"
#include "lib/text/heap.h"
#include "tests/support/hand_slot.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

// Starts from a zeroed entry, so decimals and option position stay 0 unless a test sets them.
// Source 'V' and the number are what a binding searches for; the slot says where the binding is
// kept, and entries naming the same slot share it.
FormEntry variable_field(uint8_t form, int16_t number, char type, int width, char block, int32_t slot) {
  FormEntry e{};
  e.bytes[kEntryForm] = form;
  e.bytes[kEntryKind] = kFormDataField;
  e.bytes[kFieldSource] = 'V';
  e.bytes[kFieldType] = static_cast<uint8_t>(type);
  e.bytes[kFieldWidth] = static_cast<uint8_t>(width);
  e.bytes[kFieldShow] = 'D';
  set_entry_word(e, kFieldNumber, number);
  set_entry_slot(e, block, slot);
  return e;
}

// The end of a table is an entry with every byte 0xFF, so it cannot be mistaken for a field of a
// low form number.
FormEntry end_entry() {
  FormEntry e;
  std::memset(e.bytes, 0xFF, sizeof e.bytes);
  return e;
}

// A table in the block: the entries and the end entry, with a slot for each
// distinct slot number named.
void load_table(LayoutControlBlock& block, const std::vector<FormEntry>& entries, int32_t slots) {
  // One entry more than given is allocated, for the end entry; entry_count below leaves it out.
  auto* table = static_cast<FormEntry*>(allocate_memory(static_cast<int32_t>((entries.size() + 1) * sizeof(FormEntry))));
  for (std::size_t i = 0; i < entries.size(); ++i) table[i] = entries[i];
  table[entries.size()] = end_entry();
  block.entries = table;
  block.entry_count = static_cast<int32_t>(entries.size());
  // Entries number their slots from 1: slot 1 is slots[0], so slots must be at least the highest
  // number an entry names.
  block.slots = allocate_variable_slots(slots, 0);
  block.slot_count = slots;
}

// Gives each test a fresh screen table. The memory and control blocks are reset before load_table,
// which allocates the entries and puts them in the block.
class VariablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    reset_memory();
    reset_layout_control_blocks();
    // Form 3: variable 1 twice (a text of 6, then a number), variable 2 'I',
    // variable 3 'J', variable 4 'Y'; form 5 has no variable fields.
    FormEntry header{};
    // Form 5 consists of this entry alone, so it counts as loaded but has no variable: a lookup
    // gives kVariableNotFound there, and kFormNotFound for form 9.
    header.bytes[kEntryForm] = 5;
    load_table(g_screen_layout,
               {variable_field(3, 1, 'T', 6, 'S', 1), variable_field(3, 1, 'D', 8, 'S', 2),
                variable_field(3, 2, 'I', 4, 'S', 3), variable_field(3, 3, 'J', 8, 'S', 4),
                variable_field(3, 4, 'Y', 3, 'S', 5), header},
               5);
  }
  void TearDown() override { reset_layout_control_blocks(); }
};

// A text needs the field's width plus a zero byte: width 6 takes char[7] and refuses char[6]. 'I'
// takes only the int16, 'J' a double or an int32, 'Y' a single byte. A wrong size or a null
// address is refused even when the type letter fits.
TEST_F(VariablesTest, StorageMustFitTheFieldsTypeAndWidth) {
  char seven[7] = "";
  char six[6] = "";
  double d = 0;
  int16_t i = 0;
  int32_t l = 0;
  uint8_t y = 0;
  struct Case {
    int16_t variable;
    VariableStorage storage;
    int16_t status;
  } cases[] = {
      {1, variable_storage(seven), 0},  {1, variable_storage(six), kBindingMismatch},
      {1, variable_storage(d), kBindingMismatch}, {2, variable_storage(i), 0},
      {2, variable_storage(l), kBindingMismatch}, {2, variable_storage(d), kBindingMismatch},
      {3, variable_storage(d), 0},      {3, variable_storage(l), 0},
      {3, variable_storage(i), kBindingMismatch}, {4, variable_storage(y), 0},
      {4, variable_storage(i), kBindingMismatch}, {4, VariableStorage{&y, 'Y', 8}, kBindingMismatch},
      {4, VariableStorage{nullptr, 'Y', 1}, kBindingMismatch},
  };
  for (const Case& c : cases) {
    // Names the failing case by variable, storage type and size: the one-byte type given size 8
    // shows as "4Y8".
    SCOPED_TRACE(std::to_string(c.variable) + c.storage.type + std::to_string(c.storage.size));
    EXPECT_EQ(bind_variable_storage('S', 3, c.variable, c.storage), c.status);
  }
  EXPECT_EQ(bind_variable_storage('S', 9, 1, variable_storage(d)), kFormNotFound);
  EXPECT_EQ(bind_variable_storage('S', 5, 1, variable_storage(d)), kVariableNotFound);
  EXPECT_EQ(bind_variable_storage('S', 3, 6, variable_storage(d)), kVariableNotFound);
}

TEST_F(VariablesTest, ARefusedBindingLeavesTheSlotAsItWas) {
  int16_t i = 5;
  ASSERT_EQ(bind_variable_storage('S', 3, 2, i), 0);
  int32_t l = 9;
  EXPECT_EQ(bind_variable_storage('S', 3, 2, l), kBindingMismatch);
  VariableStorage s;
  ASSERT_EQ(get_variable_address('S', 3, 2, &s), 0);
  // The int32 was refused, so the slot must still hold the address of the earlier int16.
  EXPECT_EQ(s.address, &i);
}

TEST_F(VariablesTest, OnlyTheFirstFieldOfANumberIsBound) {
  char name[7] = "ANN";
  ASSERT_EQ(bind_variable_storage('S', 3, 1, name), 0);
  EXPECT_EQ(g_screen_layout.slots[0].bound.address, name);
  // The second field with number 1 has slot 2 of its own, which the lookup never reaches because
  // it stops at the first match.
  EXPECT_EQ(g_screen_layout.slots[1].bound.address, nullptr);
}

TEST_F(VariablesTest, SetAndGetGoByTheStoragesOwnType) {
  int16_t count = 0;
  ASSERT_EQ(bind_variable_storage('S', 3, 2, count), 0);
  // Rounding to 4 decimals turns 12.00004 into 12.0000, a whole number the int16 can hold.
  EXPECT_EQ(set_variable_number('S', 3, 2, 12.00004), 0);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(set_variable_number('S', 3, 2, 40000), kBadNumber);  // an int16 cannot hold it
  EXPECT_EQ(count, 12);
  double value = 0;
  EXPECT_EQ(get_variable_value('S', 3, 2, &value), 0);
  EXPECT_EQ(value, 12);
  uint8_t byte = 0;
  ASSERT_EQ(bind_variable_storage('S', 3, 4, byte), 0);
  // 256 is one more than a byte holds; 255 on the next line is the largest that fits.
  EXPECT_EQ(set_variable_number('S', 3, 4, 256), kBadNumber);
  EXPECT_EQ(set_variable_number('S', 3, 4, 255), 0);
  EXPECT_EQ(byte, 255);
  // The neighbours of a narrow storage are never written.
  struct {
    // The guard bytes lie on both sides of the one-byte value, so a store wider than the storage
    // would change one of them.
    uint8_t before = 0xAA;
    uint8_t value = 0;
    uint8_t after = 0xBB;
  } guarded;
  ASSERT_EQ(bind_variable_storage('S', 3, 4, guarded.value), 0);
  EXPECT_EQ(set_variable_number('S', 3, 4, 7), 0);
  EXPECT_EQ(guarded.value, 7);
  EXPECT_EQ(guarded.before, 0xAA);
  EXPECT_EQ(guarded.after, 0xBB);
  char text[7] = "ABC";
  ASSERT_EQ(bind_variable_storage('S', 3, 1, text), 0);
  EXPECT_EQ(get_variable_value('S', 3, 1, &value), kBindingMismatch);
  // Unbound: the slot's own bytes, as the field's type.
  EXPECT_EQ(set_variable_number('S', 3, 3, 36525), 0);
  EXPECT_EQ(get_variable_value('S', 3, 3, &value), 0);
  EXPECT_EQ(value, 36525);
}

// Both entries of variable 7 name slot 1, so one binding serves both. The value set through the
// variable is read back through the second entry to prove it.
TEST_F(VariablesTest, APrintSectionsFieldsOfOneNumberShareTheirBinding) {
  load_table(g_print_layout,
             {variable_field(2, 7, 'D', 10, 'R', 1), variable_field(2, 7, 'D', 12, 'R', 1),
              variable_field(2, 8, 'T', 5, 'R', 2)},
             2);
  double total = 0;
  ASSERT_EQ(bind_variable_storage('R', 2, 7, total), 0);
  EXPECT_EQ(set_variable_number('R', 2, 7, 99.5), 0);
  EXPECT_EQ(total, 99.5);
  FieldValue v;
  ASSERT_EQ(read_field_value(g_print_layout.entries[1], &v), 0);
  EXPECT_EQ(v.number, 99.5);
  // Width 5 needs 6 bytes with the zero byte; this has 3.
  char short_text[3] = "";
  EXPECT_EQ(bind_variable_storage('R', 2, 8, short_text), kBindingMismatch);
  EXPECT_EQ(bind_variable_storage('R', 4, 7, total), kFormNotFound);
}

TEST_F(VariablesTest, ALayoutReadFromItsFileBindsThroughItsVariableRecords) {
  qvtest::TempDir dir;
  qvtest::write_file(dir.file("L.DAT"), std::string(36, '\0'));
  // The open file slot, with no entries loaded, makes the lookup use the variable records instead
  // of the fields.
  ASSERT_EQ(open_file(dir.file("L.DAT").c_str(), 0, &g_print_layout.file_slot), 0);
  auto* records = static_cast<LayoutVariable*>(allocate_memory(3 * sizeof(LayoutVariable)));
  records[0] = {kLayoutVariableMark, 1, 1, 1, 8, 0, 'N'};
  // Section 1, variable 2, slot 2, a text of width 10: title fits with 11 bytes, too_short with 4
  // does not.
  records[1] = {kLayoutVariableMark, 1, 2, 2, 10, 0, kTextVariable};
  records[2] = LayoutVariable{};
  g_print_layout.variables = records;
  g_print_layout.slots = allocate_variable_slots(2, 0);
  g_print_layout.slot_count = 2;
  double page = 0;
  ASSERT_EQ(bind_variable_storage('R', 1, 1, page), 0);
  EXPECT_EQ(set_variable_number('R', 1, 1, 3), 0);
  EXPECT_EQ(page, 3);
  char title[11] = "";
  EXPECT_EQ(bind_variable_storage('R', 1, 2, title), 0);
  char too_short[4] = "";
  EXPECT_EQ(bind_variable_storage('R', 1, 2, too_short), kBindingMismatch);
  // A number missing from the variable records gives 1, not the kVariableNotFound of a layout held
  // in memory.
  EXPECT_EQ(bind_variable_storage('R', 1, 3, page), 1);
  EXPECT_EQ(find_variable('R', 1, 2, 0), nullptr);  // a text variable, refused
  EXPECT_EQ(find_variable('R', 1, 2, 1), &records[1]);
  EXPECT_EQ(find_variable('R', 4, 1, 1), nullptr);
  // Releasing also closes the layout's file, and file_slot returns to -1, before the temporary
  // directory goes away.
  release_print_layouts();
  EXPECT_TRUE(is_layout_released(g_print_layout));
  EXPECT_EQ(g_print_layout.file_slot, -1);
}

TEST_F(VariablesTest, OptionsKeepTheSignColumnBitAndAreBytes) {
  FormEntry* amount = &g_screen_layout.entries[1];
  FormEntry* count = &g_screen_layout.entries[2];
  // Bit 7 is set and the decimals are 2. Option position 1 takes options[0], which is 0, so only
  // the low bits clear and 0x80 remains.
  amount->bytes[kFieldDecimals] = 0x82;
  amount->bytes[kFieldOption] = 1;
  count->bytes[kFieldDecimals] = 3;
  // Position 3 equals the length given and is still applied: options[2] changes the decimals from
  // 3 to 2.
  count->bytes[kFieldOption] = 3;
  g_screen_layout.entries[3].bytes[kFieldOption] = 5;  // past the options given: unchanged
  g_screen_layout.entries[3].bytes[kFieldDecimals] = 9;
  const uint8_t options[3] = {0, 4, 2};                // 0 decimals is a zero byte
  EXPECT_EQ(apply_field_options(options, 3), 0);
  EXPECT_EQ(amount->bytes[kFieldDecimals], 0x80);
  EXPECT_EQ(count->bytes[kFieldDecimals], 2);
  EXPECT_EQ(g_screen_layout.entries[3].bytes[kFieldDecimals], 9);
}

TEST_F(VariablesTest, FileFieldsBindOnlyAsTextsAndDoubles) {
  qvtest::TempDir dir;
  {
    qvtest::HandSlot file(dir.file("F.DAT"), 32, {{2, 10, 'T', 6}, {2, 11, 'D', 8}, {2, 12, 'L', 4}});
    // The file field is 6 bytes without room for a zero byte, yet it binds to the text of width 6,
    // where a plain char[6] is refused.
    EXPECT_EQ(bind_variable_to_file_field('S', 3, 1, 2, 10, file.slot()), 0);
    // Written straight into the record buffer; reading the form field must show it with its
    // trailing blanks, since the variable now points there.
    std::memcpy(file.buffer(), "XYZ   ", 6);
    FieldValue v;
    ASSERT_EQ(read_field_value(g_screen_layout.entries[0], &v), 0);
    EXPECT_STREQ(v.text, "XYZ   ");
    EXPECT_EQ(bind_variable_to_file_field('S', 3, 3, 2, 11, file.slot()), 0);
    EXPECT_EQ(set_variable_number('S', 3, 3, 2.5), 0);
    double back = 0;
    // The record manager reads the same buffer, so it finds the 2.5 that was set through the
    // variable.
    ASSERT_EQ(get_field_value(2, 11, &back, file.slot()), 0);
    EXPECT_EQ(back, 2.5);
    EXPECT_EQ(bind_variable_to_file_field('S', 3, 2, 2, 12, file.slot()), kBindingMismatch);
    EXPECT_EQ(bind_variable_to_file_field('S', 3, 2, 2, 99, file.slot()), kNoLayout);
  }
  // Runs after the inner block has destroyed the hand-made slot, and before the temporary
  // directory is removed.
  close_all_files();
}

}  // namespace
