// Posting units across three files held exclusively, killed at every write
// of their commits; group commit; a unit cut off half way never lands.
#include <string>
#include <vector>

#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/journal.h"
#include "lib/data/journal_file.h"
#include "lib/data/posting_unit.h"
#include "lib/data/record_manager.h"
#include "platform/fault.h"
#include "tests/support/storage_fixture.h"
#include "tests/support/crash_harness.h"

namespace {

using qvdefs::IndexPart;
using qvdefs::MasterFile;

// Three masters of the same shape: a code (primary) and an amount.
qvdefs::Dictionary three_files() {
  qvdefs::Dictionary d;
  for (uint8_t number : {1, 2, 3}) {
    MasterFile m;
    m.file_number = number;
    m.capacity = 30;
    m.path_index = 1;
    m.data = {{10, 'T', 6, 'P'}, {12, 'D'}};
    m.indexes = {IndexPart{static_cast<uint8_t>(10 + number), 'P', {10}, 4}};
    d.files.push_back(m);
  }
  d.work_path_index = 1;
  return d;
}

class PostingUnitTest : public qvtest::StorageTest {
 protected:
  void TearDown() override {
    abandon_posting_units();
    qvtest::StorageTest::TearDown();
  }

  // The three files, exclusively (mode 1) or shared.
  bool open_files(uint8_t mode = 1) {
    for (int i = 0; i < 3; ++i) list_[i] = OpenFileRequest{static_cast<int16_t>(-(i + 1)), 0, mode, &slots_[i]};
    list_[3] = OpenFileRequest{};
    return open_data_files(kModule, kCompany, list_) == kOk;
  }

  bool add(int file, const std::string& code, double amount) {
    int16_t slot = slots_[file];
    (void)clear_record_fields(2, slot);
    (void)put_field_value(2, 10, code.c_str(), slot);
    (void)put_field_value(2, 12, &amount, slot);
    int32_t n = 0;
    return access_record(2, &n, slot, 'A') == kOk;
  }

  int32_t find(int file, const std::string& code) {
    int16_t slot = slots_[file];
    (void)put_field_value(2, 10, code.c_str(), slot);
    uint8_t key[32];
    int16_t length = 0;
    (void)build_index_key(key, 0, slot, index_part_slot(slot, 0), &length);
    return search_index(key, static_cast<int16_t>(length - 4), 0, index_part_slot(slot, 0));
  }

  bool remove(int file, const std::string& code) {
    int32_t n = find(file, code);
    return n > 0 && access_record(2, &n, slots_[file], 'D') == kOk;
  }

  // One posting: an invoice's mark in file 1, its effect in files 2 and 3.
  bool post(int k) {
    std::string code = "P" + std::to_string(k);
    return add(0, code, k) && add(1, code, 2.0 * k) && add(2, code, 3.0 * k) && remove(0, "S" + std::to_string(k)) &&
           end_posting_unit() == kOk;
  }

  std::vector<std::string> paths() const { return {data_path(1), data_path(2), data_path(3)}; }

  OpenFileRequest list_[4] = {};
  int16_t slots_[3] = {-1, -1, -1};
};

TEST_F(PostingUnitTest, AKillAtAnyWriteOfTheCommitsLeavesTheThreeFilesAtACommit) {
  write(three_files());
  ASSERT_TRUE(open_files());
  for (int k = 1; k <= 4; ++k) ASSERT_TRUE(add(0, "S" + std::to_string(k), 0));
  qvtest::reset_library_state();

  qvtest::CrashScript script;
  script.directories = {data_dir()};
  script.files = paths();
  script.open = [&] {
    return open_files() && begin_posting_units({slots_[0], slots_[1], slots_[2]}, GroupCommit{2, 0}) == kOk;
  };
  // Two units a group: the first of each pair changes nothing on disk, the
  // second commits both.
  script.operations = {[&] { return post(1); }, [&] { return post(2); }, [&] { return post(3); },
                       [&] { return post(4) && finish_posting_units() == kOk; }};
  script.recover = [&] {
    qvtest::reset_library_state();
    EXPECT_TRUE(open_files(0));  // the roll-back runs here
    qvtest::reset_library_state();
  };
  qvtest::CrashHarness harness(script);
  ASSERT_TRUE(harness.record());
  EXPECT_EQ(harness.state(1), harness.state(0));  // the first unit waits for its group
  EXPECT_NE(harness.state(2), harness.state(1));
  for (int n = 1; n <= harness.write_count(); ++n) {
    qvtest::CrashOutcome o = harness.crash_at(n);
    ASSERT_TRUE(o.died) << "write " << n;
    // A crash keeps the files at a commit: before the group or after it.
    EXPECT_TRUE(o.state == o.operation || o.state == o.operation + 1)
        << "write " << n << " of operation " << o.operation << " left state " << o.state;
    EXPECT_TRUE(o.state % 2 == 0 || harness.state(o.state) == harness.state(o.state - 1)) << "write " << n;
    EXPECT_EQ(errors_of(check()), "") << "write " << n;
    // No journal or unit record is left pending.
    for (const std::string& p : paths()) {
      JournalImage image;
      EXPECT_FALSE(read_pending_journal(p, &image)) << p << " write " << n;
    }
  }
}

// Synced: the unit record, the journals, the data and their directory are
// synced in turn; a kill at any of those writes still leaves a commit.
TEST_F(PostingUnitTest, SyncedCommitsKeepTheFilesAtACommitAtEveryWriteAndSync) {
  write(three_files());
  ASSERT_TRUE(open_files());
  for (int k = 1; k <= 2; ++k) ASSERT_TRUE(add(0, "S" + std::to_string(k), 0));
  qvtest::reset_library_state();
  setenv("TSYNC", "1", 1);
  qvtest::CrashScript script;
  script.directories = {data_dir()};
  script.files = paths();
  script.open = [&] { return open_files() && begin_posting_units({slots_[0], slots_[1], slots_[2]}) == kOk; };
  script.operations = {[&] { return post(1); }, [&] { return post(2) && finish_posting_units() == kOk; }};
  script.recover = [&] {
    qvtest::reset_library_state();
    EXPECT_TRUE(open_files(0));
    qvtest::reset_library_state();
  };
  qvtest::CrashHarness harness(script);
  ASSERT_TRUE(harness.record());
  for (int n = 1; n <= harness.write_count(); ++n) {
    qvtest::CrashOutcome o = harness.crash_at(n);
    EXPECT_TRUE(o.state == o.operation || o.state == o.operation + 1) << "write " << n;
  }
  setenv("TSYNC", "0", 1);
}

TEST_F(PostingUnitTest, SharedFilesAreRefused) {
  write(three_files());
  ASSERT_TRUE(open_files(0));
  EXPECT_EQ(begin_posting_units({slots_[0], slots_[1]}), kAccessDenied);
  EXPECT_FALSE(posting_units_open());
}

TEST_F(PostingUnitTest, AUnitCutOffHalfWayNeverLands) {
  write(three_files());
  ASSERT_TRUE(open_files());
  ASSERT_TRUE(add(0, "S1", 0));
  ASSERT_EQ(begin_posting_units({slots_[0], slots_[1], slots_[2]}, GroupCommit{10, 0}), kOk);
  ASSERT_TRUE(post(1));
  std::vector<std::string> before;
  for (const std::string& p : paths()) before.push_back(qvtest::read_file(p));
  ASSERT_TRUE(add(1, "HALF", 1));  // a unit begun, not ended
  EXPECT_EQ(finish_posting_units(), kBackedOut);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(qvtest::read_file(paths()[i]), before[i]) << i;
  EXPECT_EQ(find(0, "P1"), kSearchNotFound);  // the held unit went with it
  EXPECT_EQ(find(1, "HALF"), kSearchNotFound);
}

// A program that ends without finishing its units (its files closed by the
// end of the program) loses what they held; the next program of the run
// begins units of its own.
TEST_F(PostingUnitTest, FilesClosedUnderOpenUnitsEndThem) {
  write(three_files());
  ASSERT_TRUE(open_files());
  std::string before = qvtest::read_file(data_path(2));
  ASSERT_EQ(begin_posting_units({slots_[0], slots_[1], slots_[2]}, GroupCommit{10, 0}), kOk);
  ASSERT_TRUE(add(1, "LOST", 1));
  ASSERT_EQ(end_posting_unit(), kOk);
  close_all_files();
  EXPECT_FALSE(posting_units_open());
  EXPECT_EQ(qvtest::read_file(data_path(2)), before);
  ASSERT_TRUE(open_files());
  EXPECT_EQ(begin_posting_units({slots_[0], slots_[1], slots_[2]}), kOk);
  EXPECT_EQ(find(1, "LOST"), kSearchNotFound);
}

TEST_F(PostingUnitTest, ReadsInsideAUnitSeeItsHeldWrites) {
  write(three_files());
  ASSERT_TRUE(open_files());
  ASSERT_EQ(begin_posting_units({slots_[0], slots_[1], slots_[2]}, GroupCommit{100, 0}), kOk);
  for (int k = 1; k <= 12; ++k) {
    ASSERT_TRUE(add(1, "Q" + std::to_string(k), k));
    ASSERT_EQ(end_posting_unit(), kOk);
  }
  for (int k = 1; k <= 12; ++k) EXPECT_GT(find(1, "Q" + std::to_string(k)), 0) << k;
  ASSERT_EQ(finish_posting_units(), kOk);
  for (int k = 1; k <= 12; ++k) EXPECT_GT(find(1, "Q" + std::to_string(k)), 0) << k;
  close_all_files();
  EXPECT_EQ(errors_of(check()), "");
}

}  // namespace
