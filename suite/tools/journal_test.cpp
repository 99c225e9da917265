// Atomic record operations: the record manager killed at every write of
// adds, deletes and key changes, and stations meeting a dead station's
// journal.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/journal.h"
#include "lib/data/journal_file.h"
#include "lib/data/record_manager.h"
#include "lib/data/locks.h"
#include "lib/text/byte_order.h"
#include "tests/support/storage_fixture.h"
#include "tests/support/crash_harness.h"
#include "tests/support/station_process.h"

namespace {

using qvdefs::IndexPart;
using qvdefs::MasterFile;

// The items of the record-manager tests, with a fan-out of 4 in every index
// part, so that a fifth key splits a root leaf and two deletes merge it back.
qvdefs::Dictionary items_dictionary() {
  MasterFile items;
  items.file_number = 1;
  items.capacity = 20;
  items.path_index = 1;
  items.data = {{10, 'T', 6, 'P'}, {11, 'T', 10, 'S'}, {12, 'D'}, {13, 'L', 0, 'S'}};
  items.indexes = {IndexPart{2, 'P', {10}, 4}, IndexPart{3, 'S', {11, 10}, 4}, IndexPart{4, 'S', {13}, 4}};
  return qvdefs::Dictionary{{items}, 1};
}

class JournalTest : public qvtest::StorageTest {
 protected:
  bool open_items() {
    slot_ = open_master(1);
    return slot_ >= 0;
  }

  bool add(const char* code, const char* name, int32_t group) {
    fill(code, name, group);
    int32_t n = 0;
    return access_record(2, &n, slot_, 'A') == kOk;
  }

  // 'W': the record written at a chosen number.
  bool write_at(int32_t n, const char* code, const char* name, int32_t group) {
    fill(code, name, group);
    return access_record(2, &n, slot_, kWriteAtRecord) == kOk;
  }

  void fill(const char* code, const char* name, int32_t group) {
    (void)clear_record_fields(2, slot_);
    double amount = 1.5;
    (void)put_field_value(2, 10, code, slot_);
    (void)put_field_value(2, 11, name, slot_);
    (void)put_field_value(2, 12, &amount, slot_);
    (void)put_field_value(2, 13, &group, slot_);
  }

  // The record with the code through the primary index; -33 when none.
  int32_t find(const char* code) {
    (void)put_field_value(2, 10, code, slot_);
    uint8_t key[64];
    int16_t length = 0;
    (void)build_index_key(key, 0, slot_, index_part_slot(slot_, 0), &length);
    return search_index(key, static_cast<int16_t>(length - 4), 0, index_part_slot(slot_, 0));
  }

  // The programs' change: lock, read, change the secondary key fields (the
  // name and the group), write, unlock.
  bool change(const char* code, const char* new_name, int32_t new_group) {
    int32_t n = find(code);
    if (n <= 0 || lock_file_record(n, slot_) != kOk) return false;
    bool ok = access_record(2, &n, slot_, 'G') == kOk;
    if (ok) {
      (void)put_field_value(2, 11, new_name, slot_);
      (void)put_field_value(2, 13, &new_group, slot_);
      ok = access_record(2, &n, slot_, 'P') == kOk;
    }
    (void)unlock_file_record(n, slot_);
    return ok;
  }

  bool remove(const char* code) {
    int32_t n = find(code);
    if (n <= 0 || lock_file_record(n, slot_) != kOk) return false;
    return access_record(2, &n, slot_, 'G') == kOk && access_record(2, &n, slot_, 'D') == kOk;
  }

  // The depth of the primary index in a copy of the file's bytes.
  int depth_in(const std::string& bytes) const {
    return get_be16(bytes.data() + primary_base_ + 20);
  }

  std::string errors_after_check() {
    close_all_files();
    return errors_of(check());
  }

  void start_with_four_items() {
    write(items_dictionary());
    ASSERT_TRUE(open_items());
    primary_base_ = g_file_table[index_part_slot(slot_, 0)].base_offset;
    for (const char* code : {"A1", "A2", "A3", "A4"}) ASSERT_TRUE(add(code, code, 1));
    qvtest::reset_library_state();
  }

  std::string journal_path() const { return journal_path_for(data_path(1)); }

  std::unique_ptr<qvtest::StationProcess> station(const std::vector<std::string>& commands) {
    return std::make_unique<qvtest::StationProcess>(qvtest::test_tools_dir() + "record_station", commands,
                                                    std::vector<std::string>{"TUSER=" + dir_.path(), "TSYNC=0"});
  }

  int64_t primary_base_ = 0;
};

TEST_F(JournalTest, AKillAtAnyWriteLeavesTheFileAsBeforeOrAfterEachOperation) {
  start_with_four_items();
  qvtest::CrashScript script;
  script.directories = {data_dir()};
  script.files = {data_path(1)};
  script.open = [&] { return open_items(); };
  script.operations = {
      [&] { return add("A5", "E", 2); },         // the fifth key splits the root leaf: a new root
      [&] { return change("A1", "B1", 3); },     // a new name and group: two indexes re-keyed
      [&] { return remove("A2"); },
      [&] { return remove("A3"); },              // an underfull leaf merges: the root goes
      [&] { return add("A6", "F", 1); },
      [&] { return write_at(15, "W1", "G", 2); },  // a free record made in use at its number
  };
  script.recover = [&] {
    qvtest::reset_library_state();
    EXPECT_TRUE(open_items());  // the roll-back runs here
    qvtest::reset_library_state();
  };
  qvtest::CrashHarness harness(script);
  ASSERT_TRUE(harness.record());
  // The sequence does what it is meant to: a split to a new root, a merge
  // that takes it away.
  EXPECT_EQ(depth_in(harness.state(0)[0]), 1);
  EXPECT_EQ(depth_in(harness.state(1)[0]), 2);
  EXPECT_EQ(depth_in(harness.state(4)[0]), 1);

  ASSERT_GE(harness.write_count(), 15);
  for (int n = 1; n <= harness.write_count(); ++n) {
    qvtest::CrashOutcome o = harness.crash_at(n);
    ASSERT_TRUE(o.died) << "write " << n;
    EXPECT_TRUE(o.state == o.operation || o.state == o.operation + 1)
        << "write " << n << " of operation " << o.operation << " left state " << o.state;
    EXPECT_FALSE(has_pending_journal(journal_path())) << "write " << n;
    EXPECT_EQ(errors_after_check(), "") << "write " << n;
    // The file works on: the next add after the roll-back.
    ASSERT_TRUE(open_items());
    EXPECT_TRUE(add("Z9", "Z", 4)) << "write " << n;
    EXPECT_GT(find("Z9"), 0);
    EXPECT_EQ(errors_after_check(), "") << "write " << n;
    qvtest::reset_library_state();
  }
}

TEST_F(JournalTest, AStationMeetingADeadStationsJournalRollsItBackBeforeItAdds) {
  start_with_four_items();
  std::string before = qvtest::read_file(data_path(1));
  {
    // The third write of an add is the first of its ranges in the file,
    // after the journal: the station dies with the add half written.
    auto dying = station({"station 1", "open QVTS 01 1", "die_at_write 3", "add 1 DEAD"});
    EXPECT_EQ(dying->read_line(), "0");
    EXPECT_EQ(qvtest::reply_status(dying->read_line()), kOk);
    EXPECT_EQ(dying->read_line(), "0");
    EXPECT_EQ(dying->read_line(), "");  // it died
  }
  ASSERT_TRUE(has_pending_journal(journal_path()));
  EXPECT_NE(qvtest::read_file(data_path(1)), before);
  // Two stations add at once: the one that takes the journal lock first
  // rolls the dead add back; the other waits for the lock, then adds.
  auto second = station({"station 2", "open QVTS 01 1", "add 3 B"});
  auto third = station({"station 3", "open QVTS 01 1", "add 3 C"});
  for (auto* s : {second.get(), third.get()}) {
    EXPECT_EQ(s->read_line(), "0");
    EXPECT_EQ(qvtest::reply_status(s->read_line()), kOk);
    EXPECT_EQ(qvtest::reply_status(s->read_line(30000)), kOk);
  }
  second.reset();
  third.reset();
  EXPECT_FALSE(has_pending_journal(journal_path()));
  ASSERT_TRUE(open_items());
  EXPECT_EQ(find("DEAD00"), kSearchNotFound);
  for (const char* code : {"A1", "B00000", "B00002", "C00000", "C00002"}) EXPECT_GT(find(code), 0) << code;
  int32_t header[4];
  ASSERT_EQ(read_file_header(header, slot_), kOk);
  EXPECT_EQ(header[kHeaderInUse], 10);
  EXPECT_EQ(errors_after_check(), "");
}

TEST_F(JournalTest, AJournalIsFoundOnOpenAndByAReaderOfAnIndex) {
  start_with_four_items();
  std::string before = qvtest::read_file(data_path(1));
  auto dying = station({"station 1", "open QVTS 01 1", "die_at_write 3", "add 1 DEAD"});
  for (int i = 0; i < 3; ++i) dying->read_line();
  EXPECT_EQ(dying->read_line(), "");
  dying.reset();
  ASSERT_TRUE(has_pending_journal(journal_path()));
  // Opened: the roll-back runs before anything of the file is read.
  ASSERT_TRUE(open_items());
  EXPECT_EQ(qvtest::read_file(data_path(1)), before);
  EXPECT_FALSE(has_pending_journal(journal_path()));
  // Again with the file open already: the next search rolls it back.
  auto again = station({"station 1", "open QVTS 01 1", "die_at_write 3", "add 1 DEAD"});
  for (int i = 0; i < 3; ++i) again->read_line();
  EXPECT_EQ(again->read_line(), "");
  again.reset();
  ASSERT_TRUE(has_pending_journal(journal_path()));
  EXPECT_EQ(find("DEAD00"), kSearchNotFound);
  EXPECT_FALSE(has_pending_journal(journal_path()));
  EXPECT_EQ(qvtest::read_file(data_path(1)), before);
}

// The checker meets a dead station's journal: it says so, and checks the
// file as the roll-back will leave it, which is sound; the file itself is
// left as it is for the next station to roll back.
TEST_F(JournalTest, TheCheckerReportsAPendingJournalAndChecksTheFileAsRolledBack) {
  start_with_four_items();
  auto dying = station({"station 1", "open QVTS 01 1", "die_at_write 4", "add 1 DEAD"});
  for (int i = 0; i < 3; ++i) dying->read_line();
  EXPECT_EQ(dying->read_line(), "");
  dying.reset();
  ASSERT_TRUE(has_pending_journal(journal_path()));
  std::string half_written = qvtest::read_file(data_path(1));
  qvtools::Report report = check();
  EXPECT_EQ(errors_of(report), "");
  bool told = false;
  for (const std::string& w : report.warnings)
    told = told || w.find("file 1: a change a station did not finish is pending in its journal") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(qvtest::read_file(data_path(1)), half_written);
  EXPECT_TRUE(has_pending_journal(journal_path()));
  // Without its journal the half-written file is damaged.
  std::string journal = qvtest::read_file(journal_path());
  qvtest::write_file(journal_path(), "");
  EXPECT_NE(errors_of(check()), "");
  qvtest::write_file(journal_path(), journal);
}

// The index rebuild writes the file: it rolls a dead station's journal back
// first, or a later roll-back would put old index nodes over its work.
TEST_F(JournalTest, TheRebuildRollsAPendingJournalBackBeforeItWrites) {
  start_with_four_items();
  std::string before = qvtest::read_file(data_path(1));
  auto dying = station({"station 1", "open QVTS 01 1", "die_at_write 4", "add 1 DEAD"});
  for (int i = 0; i < 3; ++i) dying->read_line();
  EXPECT_EQ(dying->read_line(), "");
  dying.reset();
  ASSERT_TRUE(has_pending_journal(journal_path()));
  int status = -1;
  std::string out = run_tool({"rebuild", data_path(1)}, &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_FALSE(has_pending_journal(journal_path()));
  EXPECT_EQ(errors_of(check()), "");
  ASSERT_TRUE(open_items());
  EXPECT_EQ(find("DEAD00"), kSearchNotFound);
  for (const char* code : {"A1", "A2", "A3", "A4"}) EXPECT_GT(find(code), 0) << code;
}

// Synced commits: the same operations, each commit's journal, data and
// emptied journal made durable in turn; killed at every write (the syncs
// count as writes), the file is still before or after.
TEST_F(JournalTest, SyncedCommitsAreAtomicAtEveryWriteAndSync) {
  start_with_four_items();
  setenv("TSYNC", "1", 1);
  qvtest::CrashScript script;
  script.directories = {data_dir()};
  script.files = {data_path(1)};
  script.open = [&] { return open_items(); };
  script.operations = {[&] { return add("A5", "E", 2); }, [&] { return remove("A1"); }};
  script.recover = [&] {
    qvtest::reset_library_state();
    EXPECT_TRUE(open_items());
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

}  // namespace
