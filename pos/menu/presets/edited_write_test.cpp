// The writes of Preset Master and of the cash-drawer programs, which hold no
// lock while their forms are edited: a sale posted at another station
// meanwhile keeps its totals, a preset deleted meanwhile is not written
// again, and a drawer never started becomes one at its number.
#include "lib/program/edited_fields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "pos/invoicing/pos_files.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

constexpr int32_t kKeyCut = 2;  // the demo's preset KEYCUT

// The fields the forms own. `write_edited_fields` is to take these from the buffer and leave the
// rest of the stored record as it finds it.
const int16_t kPresetForms[] = {preset_field::kDescription, preset_field::kPrice};
const int16_t kDrawerForms[] = {drawer_field::kOpeningCash, drawer_field::kControlBytes};

// Gives each test its own installation with the presets, their index and the drawers open for
// writing. The tests play both stations through one slot: they save the record buffer, change the
// file as the other station would, and put the buffer back.
class EditedWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(inst_.compiled()) << inst_.messages();
    inst_.make_paths_absolute();
    // The library keeps its state in globals, so it is cleared before the program and company are
    // set and the files opened, and again in `TearDown`.
    qvtest::reset_library_state();
    setenv("TUSER", inst_.user().c_str(), 1);
    setenv("TFILES", inst_.files().c_str(), 1);
    std::strcpy(g_program.module, "QVPS");
    std::strcpy(g_program.company, "01");
    OpenFileRequest list[] = {{pos_file::kPresets, 0, 0, &presets_},
                              {pos_file::kPresetIndex, 0, 0, &index_},
                              {pos_file::kDrawers, 0, 0, &drawers_},
                              {}};
    ASSERT_EQ(open_data_files("QVPS", "01", list), kOk);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  double number(int16_t field, int16_t slot) {
    double value = 0;
    EXPECT_EQ(get_field_value(kDataRecord, field, &value, slot), kOk);
    return value;
  }
  void put_number(int16_t field, double value, int16_t slot) {
    ASSERT_EQ(put_field_value(kDataRecord, field, &value, slot), kOk);
  }
  // The slot's record buffer, as the forms leave it.
  std::vector<uint8_t> buffer(int16_t slot) {
    const FileSlot& f = g_file_table[slot];
    return std::vector<uint8_t>(f.record_buffer, f.record_buffer + f.record_length);
  }
  // Expects bytes taken by `buffer` from the same slot, since their length is not checked against
  // the record's.
  void restore(int16_t slot, const std::vector<uint8_t>& bytes) {
    std::memcpy(g_file_table[slot].record_buffer, bytes.data(), bytes.size());
  }
  void read(int32_t record, int16_t slot) {
    int32_t n = record;
    ASSERT_EQ(access_record(kDataRecord, &n, slot, kReadWaiting), kOk);
  }

  qvtest::LedgerInstallation inst_;
  int16_t presets_ = -1, index_ = -1, drawers_ = -1;
};

TEST_F(EditedWriteTest, ASaleWhileTheFormsAreEditedKeepsItsTotals) {
  read(kKeyCut, presets_);
  // The user edits the price on the form...
  put_number(preset_field::kPrice, 2.75, presets_);
  // ...while a sale at another station posts into the preset's totals.
  std::vector<uint8_t> edited = buffer(presets_);
  // This read replaces the edited price in the buffer with the stored record, so the sale is
  // written without the user's change; hence the copy taken just before.
  read(kKeyCut, presets_);
  put_number(preset_field::kSales, 7.50, presets_);
  put_number(preset_field::kQuantitySold, 3, presets_);
  int32_t n = kKeyCut;
  ASSERT_EQ(access_record(kDataRecord, &n, presets_, kWriteRecord), kOk);
  restore(presets_, edited);  // the buffer as the forms left it

  ASSERT_EQ(write_edited_fields({presets_, kKeyCut, kPresetForms, preset_field::kCode}), kOk);
  // Read again so that the checks see the file and not the buffer: the price must come from the
  // form, 7.50 and 3 from the sale.
  read(kKeyCut, presets_);
  EXPECT_DOUBLE_EQ(number(preset_field::kPrice, presets_), 2.75);
  EXPECT_DOUBLE_EQ(number(preset_field::kSales, presets_), 7.50);
  EXPECT_DOUBLE_EQ(number(preset_field::kQuantitySold, presets_), 3);
}

TEST_F(EditedWriteTest, APresetDeletedMeanwhileIsNotWrittenAgain) {
  read(kKeyCut, presets_);
  put_number(preset_field::kPrice, 2.75, presets_);
  std::vector<uint8_t> edited = buffer(presets_);
  int32_t n = kKeyCut;
  ASSERT_EQ(access_record(kDataRecord, &n, presets_, kDeleteRecord), kOk);
  restore(presets_, edited);
  // The code field given last lets the write notice that the preset is gone. It must answer with
  // an error and leave the record free, and the file check must still pass.
  EXPECT_EQ(write_edited_fields({presets_, kKeyCut, kPresetForms, preset_field::kCode}), kKeyNotInIndex);
  EXPECT_EQ(check_file_record_free(kKeyCut, presets_), kOk);  // still free
  qvtest::ToolRun check = inst_.check("QVPS");
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

TEST_F(EditedWriteTest, ADrawerNeverStartedBecomesOneAtItsNumber) {
  constexpr int32_t kDrawer = 3;
  int32_t n = kDrawer;
  // Deletes drawer 3 first, to get a number without a record whatever the installation holds
  // there.
  ASSERT_EQ(access_record(kDataRecord, &n, drawers_, kDeleteRecord), kOk);  // never started
  int32_t header[4];
  ASSERT_EQ(read_file_header(header, drawers_), kOk);
  // Counted after the delete, so the write must raise it by exactly one: a record taken into use
  // without being counted would show here.
  const int32_t in_use = header[kHeaderInUse];
  ASSERT_EQ(clear_record_fields(kDataRecord, drawers_), kOk);
  put_number(drawer_field::kOpeningCash, 80, drawers_);
  FieldDescriptor* bytes = find_file_field(kDataRecord, drawer_field::kControlBytes, drawers_);
  // Copied and compared by length, because a string copy would stop at the first zero byte and
  // lose the 07 after it.
  std::memcpy(bytes->place, "\x1B\x00\x07\x00\x00\x00\x00\x00\x00\x00", 10);  // zero bytes kept
  // With 0 in place of a code field, a free record is no error here: the write is expected to
  // create it.
  ASSERT_EQ(write_edited_fields({drawers_, kDrawer, kDrawerForms, 0}), kOk);
  ASSERT_EQ(check_file_record_free(kDrawer, drawers_), kRecordInUse);
  ASSERT_EQ(read_file_header(header, drawers_), kOk);
  EXPECT_EQ(header[kHeaderInUse], in_use + 1);
  // Empties the buffer, so that the 80 and the control bytes checked below can only have come from
  // the file.
  ASSERT_EQ(clear_record_fields(kDataRecord, drawers_), kOk);
  read(kDrawer, drawers_);
  EXPECT_DOUBLE_EQ(number(drawer_field::kOpeningCash, drawers_), 80);
  EXPECT_EQ(std::memcmp(bytes->place, "\x1B\x00\x07\x00\x00\x00\x00\x00\x00\x00", 10), 0);
  qvtest::ToolRun check = inst_.check("QVPS");
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

}  // namespace
