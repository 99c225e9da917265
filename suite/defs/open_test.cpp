// What the writer writes, the library opens: dictionaries and data files
// made here are opened with open_data_files and read back.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/run/program.h"
#include "lib/text/byte_order.h"
#include "suite/defs/defs.h"
#include "tests/support/dictionary_bytes.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

using qvdefs::Field;
using qvdefs::IndexPart;
using qvdefs::MasterFile;

// The journal, file 5, is listed before the accounts, file 1, so the writer has to sort them and
// the tests find the accounts at files[1]. Both masters leave record_length unset, and
// record_length_of supplies it.
qvdefs::Dictionary ledger_dictionary() {
  MasterFile accounts;
  accounts.file_number = 1;
  accounts.capacity = 100;
  accounts.path_index = 1;
  accounts.control = {{113, 'I'}, {114, 'T', 7}};
  accounts.data = {{10, 'T', 7, 'P'}, {11, 'T', 30, 'S'}, {12, 'D'}, {13, 'J'}};
  // The second part's key takes field 11 before field 10, the reverse of the data layout, so the
  // key definition must follow key_fields and not the layout.
  accounts.indexes = {IndexPart{2, 'P', {10}}, IndexPart{3, 'S', {11, 10}, 4}};
  MasterFile journal;
  journal.file_number = 5;
  journal.capacity = 20;
  journal.path_index = 1;
  journal.data = {{20, 'L'}, {21, 'F'}};
  return qvdefs::Dictionary{{journal, accounts}, 1};
}

class WrittenFilesTest : public ::testing::Test {
 protected:
  // The state is reset before anything is written. The dictionary goes to the directory in TUSER,
  // the data files to the one in the path table, which is why data_dir() must exist before
  // write_data_files runs.
  void SetUp() override {
    qvtest::reset_library_state();
    setenv("TUSER", dir_.path().c_str(), 1);
    std::filesystem::create_directory(data_dir());
    qvtest::write_file(dir_.file("UTPATHTB.DAT"), qvtest::path_table({data_dir()}));
    std::string error;
    ASSERT_TRUE(qvdefs::write_dictionary(dir_.path(), "QVGL", "AB", ledger_dictionary(), &error)) << error;
    ASSERT_TRUE(qvdefs::write_data_files(data_dir(), "QVGL", "AB", ledger_dictionary(), &error)) << error;
  }
  // Library state is global, so it is cleared again for whatever test runs next in the process.
  void TearDown() override { qvtest::reset_library_state(); }
  std::string data_dir() const { return dir_.path() + "data/"; }

  qvtest::TempDir dir_;
};

TEST_F(WrittenFilesTest, TheLibraryOpensThemWithTheirIndexParts) {
  int16_t accounts = -1, journal = -1;
  // The empty entry ends the list, which is passed without a count. Opening stores each file's
  // slot through the pointer, and the same list closes the files later.
  OpenFileRequest list[] = {{1, 0, 0, &accounts}, {5, 0, 0, &journal}, {}};
  ASSERT_EQ(open_data_files("QVGL", "AB", list), kOk);
  const qvdefs::Dictionary d = ledger_dictionary();
  const MasterFile& m = d.files[1];
  qvdefs::IndexSizing first, second;
  std::string error;
  ASSERT_TRUE(qvdefs::size_index(m, m.indexes[0], &first, &error));
  ASSERT_TRUE(qvdefs::size_index(m, m.indexes[1], &second, &error));

  const FileSlot& slot = g_file_table[accounts];
  EXPECT_EQ(slot.record_length, qvdefs::record_length_of(m));
  // Only marked fields count: 7 for field 10 and 30 for field 11.
  EXPECT_EQ(slot.key_area_length, 37);
  const FileSlot& p1 = g_file_table[slot.index_slots[0]];
  const FileSlot& p2 = g_file_table[slot.index_slots[1]];
  // Index parts have slots of their own but lie in the master's file, one after the other, each
  // region 3 records longer than its capacity.
  EXPECT_EQ(p1.base_offset, 103 * slot.record_length);
  EXPECT_EQ(p2.base_offset, p1.base_offset + (first.capacity + 3) * first.node_size);
  EXPECT_EQ(p2.record_length, second.node_size);
  EXPECT_EQ(std::filesystem::file_size(data_dir() + "QVGLAB01.DAT"),
            static_cast<uintmax_t>(p2.base_offset + (second.capacity + 3) * second.node_size));

  // The control layout reads the file header as fields 1-4.
  int32_t header[4];
  ASSERT_EQ(read_file_header(header, accounts), kOk);
  EXPECT_EQ(header[kHeaderCapacity], 100);
  FieldDescriptor* capacity = find_file_field(1, 3, accounts);
  ASSERT_NE(capacity, nullptr);
  // Fields 1-4 take 4 bytes each, so field 3 is at 8. Field 113 is at 16 with 2 bytes, which puts
  // field 114 at 18.
  EXPECT_EQ(capacity->place - slot.record_buffer, 8);
  EXPECT_EQ(find_file_field(1, 114, accounts)->place - slot.record_buffer, 18);
  EXPECT_EQ(find_file_field(2, 11, accounts)->key_place - slot.key_area, 7);

  // Every record and node is there and free; the headers are not.
  for (int32_t n = 1; n <= 102; ++n) ASSERT_EQ(check_file_record_free(n, accounts), kOk) << n;
  // Record 103 would start at 103 * record_length, which is exactly p1.base_offset.
  EXPECT_EQ(check_file_record_free(103, accounts), kRecordInUse);  // the first index header
  EXPECT_EQ(check_file_record_free(1, slot.index_slots[0]), kOk);
  EXPECT_EQ(check_file_record_free(second.capacity, slot.index_slots[1]), kOk);
  uint8_t index_header[32];
  ASSERT_EQ(read_record(index_header, 0, 32, slot.index_slots[1]), kOk);
  // The key length is 30 + 7 + 4 = 41.
  EXPECT_EQ(get_be16(index_header + 22), second.key_length);
  EXPECT_EQ(get_be16(index_header + 24), 4);
  EXPECT_EQ(index_header[28], 'N');

  // The key definitions.
  FieldDescriptor* key = find_file_field(1, 0, slot.index_slots[1]);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key[0].number, 11);
  EXPECT_EQ(key[1].number, 10);
  EXPECT_EQ(key[2].record_type, 0xFF);

  // The trailer names the work files' directory.
  set_program_identity("QVGL", "03.01", 15, "Test");
  std::strcpy(g_program.company, "AB");
  char work[kWorkFileNameSize];
  ASSERT_EQ(build_work_file_name(work), kOk);
  // The directory comes from path index 1 in the trailer; the file name carries 00, not the
  // company AB.
  EXPECT_EQ(std::string(work), data_dir() + "QVGL00WK.DAT");

  close_data_files(list);
  // Covers the slots of the index parts too, which the list does not name.
  for (const FileSlot& s : g_file_table) EXPECT_EQ(s.handle, kFreeHandle);
}

TEST_F(WrittenFilesTest, ALargeFileIsWrittenWithoutHoldingItWhole) {
  MasterFile big;
  big.file_number = 7;
  big.capacity = 200000;
  big.record_length = 256;
  big.data = {{10, 'L', 0, 'P'}};
  // K = 4 + 4 = 8 and M = 16 give nodes of 198 bytes, and the master's region alone is 200003 *
  // 256 = 51200768 bytes.
  big.indexes = {IndexPart{8, 'P', {10}, 16}};
  std::string error;
  ASSERT_TRUE(qvdefs::write_data_file(data_dir(), "QVGL", "AB", big, &error)) << error;
  qvdefs::IndexSizing s;
  ASSERT_TRUE(qvdefs::size_index(big, big.indexes[0], &s, &error));
  EXPECT_EQ(std::filesystem::file_size(data_dir() + "QVGLAB07.DAT"),
            static_cast<uintmax_t>(200003) * 256 + static_cast<uintmax_t>(s.capacity + 3) * s.node_size);
  // No file under the .new name may remain once the write has succeeded.
  EXPECT_FALSE(std::filesystem::exists(data_dir() + "QVGLAB07.DAT.new"));
}

}  // namespace
