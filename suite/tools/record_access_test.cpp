// access_record over written files: adds, reads, writes and deletes with
// their indexes, against a second station holding locks.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/locks.h"
#include "lib/data/record_manager.h"
#include "lib/text/byte_order.h"
#include "platform/fault.h"
#include "tests/support/station_process.h"
#include "tests/support/storage_fixture.h"

namespace {

using qvdefs::IndexPart;
using qvdefs::MasterFile;

// Items: a code (primary key), a name (secondary, with the code), an amount
// and a group (secondary); control fields 5 and 6.
qvdefs::Dictionary items_dictionary(int32_t capacity) {
  MasterFile items;
  items.file_number = 1;
  items.capacity = capacity;
  items.path_index = 1;
  items.control = {{5, 'L'}, {6, 'T', 8}};
  items.data = {{10, 'T', 6, 'P'}, {11, 'T', 10, 'S'}, {12, 'D'}, {13, 'L', 0, 'S'}};
  items.indexes = {IndexPart{2, 'P', {10}}, IndexPart{3, 'S', {11, 10}}, IndexPart{4, 'S', {13}, 4}};
  return qvdefs::Dictionary{{items}, 1};
}

class RecordAccessTest : public qvtest::StorageTest {
 protected:
  void open_items(int32_t capacity = 20) {
    write(items_dictionary(capacity));
    slot_ = open_master(1);
    ASSERT_GE(slot_, 0);
  }

  void fill(const char* code, const char* name, double amount, int32_t group) {
    (void)clear_record_fields(2, slot_);
    (void)put_field_value(2, 10, code, slot_);
    (void)put_field_value(2, 11, name, slot_);
    (void)put_field_value(2, 12, &amount, slot_);
    (void)put_field_value(2, 13, &group, slot_);
  }
  int16_t add(const char* code, const char* name = "NAME", double amount = 1.0, int32_t group = 1,
              int32_t* n = nullptr) {
    fill(code, name, amount, group);
    int32_t number = 0;
    int16_t status = access_record(2, &number, slot_, 'A');
    if (n != nullptr) *n = number;
    return status;
  }
  int32_t added(const char* code, const char* name = "NAME", int32_t group = 1) {
    int32_t n = 0;
    EXPECT_EQ(add(code, name, 1.0, group, &n), kOk) << code;
    return n;
  }

  int16_t part(int i) { return index_part_slot(slot_, i); }

  // The record with the code, through the primary index; -33 when none.
  int32_t find_code(const char* code) {
    (void)put_field_value(2, 10, code, slot_);
    uint8_t key[64];
    int16_t length = 0;
    (void)build_index_key(key, 0, slot_, part(0), &length);
    return search_index(key, static_cast<int16_t>(length - 4), 0, part(0));
  }

  // The record numbers of an index in key order.
  std::vector<int32_t> index_order(int i) {
    int16_t p = part(i);
    IndexHeader h;
    uint8_t stored[32];
    (void)read_record(stored, 0, 32, p);
    unpack_index_header(stored, &h);
    std::vector<uint8_t> buffer(static_cast<std::size_t>(h.key_length) * 100, 0);
    int32_t n = search_index(buffer.data(), 0, 100, p);
    std::vector<int32_t> out;
    for (int32_t j = 0; j < n; ++j) {
      int32_t r = static_cast<int32_t>(get_be32(buffer.data() + (j + 1) * h.key_length - 4));
      if (r > 0) out.push_back(r);
    }
    return out;
  }

  std::string region_bytes(int i) {
    int16_t p = part(i);
    uint8_t stored[32];
    (void)read_record(stored, 0, 32, p);
    IndexHeader h;
    unpack_index_header(stored, &h);
    std::size_t size = static_cast<std::size_t>(h.capacity + 3) * g_file_table[p].record_length;
    return qvtest::read_file(data_path(1)).substr(static_cast<std::size_t>(g_file_table[p].base_offset), size);
  }

  std::vector<int32_t> header() {
    int32_t h[4];
    (void)read_file_header(h, slot_);
    return {h[0], h[1], h[2], h[3]};
  }

  std::string text_field(int16_t number) {
    char text[64];
    (void)get_field_value(2, number, text, slot_);
    return text;
  }

  void expect_checked() {
    close_all_files();
    qvtools::Report report = check();
    EXPECT_TRUE(report.errors.empty()) << errors_of(report);
  }
};

TEST_F(RecordAccessTest, AddsCountTheirRecordsAndKeyEveryIndex) {
  open_items();
  int32_t a = added("A1", "ZED", 7);
  int32_t b = added("B2", "ALPHA", 3);
  int32_t c = added("C3", "MIKE", 5);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(header(), (std::vector<int32_t>{4, 3, 20, 3}));
  EXPECT_EQ(find_code("B2"), b);
  EXPECT_EQ(find_code("Q9"), kSearchNotFound);
  EXPECT_EQ(index_order(1), (std::vector<int32_t>{b, c, a}));  // by name
  EXPECT_EQ(index_order(2), (std::vector<int32_t>{b, c, a}));  // by group
  expect_checked();
}

TEST_F(RecordAccessTest, AFileOpenedForReadingOnlyNeverMovesAKeyItCannotFollow) {
  open_items();
  int32_t n = added("A1", "ZED", 7);
  close_all_files();
  // The same file opened for reading only: no key copies, every field 'X'.
  int16_t read_slot = -1;
  OpenFileRequest list[] = {{1, 1, 0, &read_slot}, {}};
  ASSERT_EQ(open_data_files(kModule, kCompany, list), kOk);
  ASSERT_EQ(access_record(2, &n, read_slot, 'G'), kOk);
  double amount = 9.5;
  (void)put_field_value(2, 12, &amount, read_slot);
  EXPECT_EQ(access_record(2, &n, read_slot, 'P'), kOk);  // no key field changed
  (void)put_field_value(2, 11, "ALPHA", read_slot);
  EXPECT_EQ(access_record(2, &n, read_slot, 'P'), kAccessDenied);
  close_all_files();
  slot_ = open_master(1);
  ASSERT_EQ(access_record(2, &n, slot_, 'G'), kOk);
  char name[16] = {};
  (void)get_field_value(2, 11, name, slot_);
  EXPECT_EQ(std::string(name), "ZED       ");
  double stored = 0;
  (void)get_field_value(2, 12, &stored, slot_);
  EXPECT_EQ(stored, 9.5);
  expect_checked();
}

TEST_F(RecordAccessTest, AFullFileGivesThirtyOneAndLeavesRecordZeroFree) {
  open_items(3);
  added("A1");
  added("A2");
  added("A3");
  int32_t n = 0;
  EXPECT_EQ(add("A4", "X", 1, 1, &n), kFileFull);
  EXPECT_FALSE(holds_file_record(0, slot_));
  qvtest::StationProcess other(qvtest::second_station_program(), {"open " + data_path(1) + " 0"});
  EXPECT_EQ(qvtest::reply_status(other.read_line()), kOk);
  std::string length = std::to_string(g_file_table[slot_].record_length);
  EXPECT_EQ(qvtest::reply_status(other.ask("lock 0 0 " + length)), kOk);
  EXPECT_EQ(qvtest::reply_status(other.ask("unlock 0 0 " + length)), kOk);
  expect_checked();
}

TEST_F(RecordAccessTest, AddReleasesTheCallersRecordZeroLock) {
  open_items();
  ASSERT_EQ(lock_file_record(0, slot_), kOk);
  added("A1");
  EXPECT_FALSE(holds_file_record(0, slot_));
}

TEST_F(RecordAccessTest, DeletingTheHighestLowersItPastFreeRecords) {
  open_items();
  for (const char* code : {"A1", "A2", "A3", "A4", "A5"}) added(code);
  int32_t n = 3;
  ASSERT_EQ(access_record(2, &n, slot_, 'D'), kOk);
  n = 4;
  ASSERT_EQ(access_record(2, &n, slot_, 'D'), kOk);
  EXPECT_EQ(header(), (std::vector<int32_t>{3, 3, 20, 5}));
  n = 5;
  ASSERT_EQ(access_record(2, &n, slot_, 'D'), kOk);
  EXPECT_EQ(header(), (std::vector<int32_t>{3, 2, 20, 2}));
  EXPECT_EQ(find_code("A5"), kSearchNotFound);
  EXPECT_EQ(index_order(0), (std::vector<int32_t>{1, 2}));
  // A free record is deleted as it is: nothing changes.
  std::string before = qvtest::read_file(data_path(1));
  n = 4;
  EXPECT_EQ(access_record(2, &n, slot_, 'D'), kOk);
  EXPECT_EQ(qvtest::read_file(data_path(1)), before);
  // The next add takes the lowest free record, from the hint.
  EXPECT_EQ(added("A6"), 3);
  n = 1;
  ASSERT_EQ(access_record(2, &n, slot_, 'D'), kOk);
  n = 2;
  ASSERT_EQ(access_record(2, &n, slot_, 'D'), kOk);
  n = 3;
  ASSERT_EQ(access_record(2, &n, slot_, 'D'), kOk);
  EXPECT_EQ(header(), (std::vector<int32_t>{1, 0, 20, 0}));
  expect_checked();
}

TEST_F(RecordAccessTest, RecordNumbersOutsideTheLayoutAreRefused) {
  open_items();
  added("A1");
  struct Case {
    int16_t type;
    int32_t n;
    char op;
  } cases[] = {{2, 0, 'G'},  {2, -1, 'g'}, {2, 21, 'G'}, {2, 22, 'P'}, {2, 23, 'P'}, {2, 1000, 'D'},
               {2, 0, 'P'},  {1, 1, 'G'},  {1, -1, 'G'}, {1, 2, 'P'},  {1, 0, 'A'},  {1, 0, 'D'},
               {2, -5, 'D'}, {3, 1, 'G'}};
  std::string before = qvtest::read_file(data_path(1));
  for (const Case& c : cases) {
    int32_t n = c.n;
    EXPECT_EQ(access_record(c.type, &n, slot_, c.op), kBadRecordNumber) << c.type << " " << c.n << " " << c.op;
  }
  EXPECT_EQ(qvtest::read_file(data_path(1)), before);
  // The last record is a record like any other.
  fill("Z9", "LAST", 1, 1);
  int32_t n = 20;
  EXPECT_EQ(access_record(2, &n, slot_, 'p'), kOk);
  n = 20;
  EXPECT_EQ(access_record(2, &n, slot_, 'G'), kOk);
  EXPECT_EQ(text_field(10), "Z9    ");
}

TEST_F(RecordAccessTest, AMasterWithoutIndexesEndsAtItsCapacity) {
  MasterFile journal;
  journal.file_number = 5;
  journal.capacity = 8;
  journal.path_index = 1;
  journal.data = {{20, 'L'}, {21, 'F'}};
  write(qvdefs::Dictionary{{journal}, 1});
  slot_ = open_master(5);
  ASSERT_GE(slot_, 0);
  for (int32_t n : {0, 9, 10, 11}) {
    int32_t m = n;
    EXPECT_EQ(access_record(2, &m, slot_, 'P'), kBadRecordNumber) << n;
  }
  int32_t last = 8;
  EXPECT_EQ(access_record(2, &last, slot_, 'P'), kOk);
}

TEST_F(RecordAccessTest, AWriteReKeysOnlyTheIndexWhoseKeyChanged) {
  open_items();
  int32_t a = added("A1", "ZED", 7);
  int32_t b = added("B2", "ALPHA", 3);
  std::string primary = region_bytes(0), groups = region_bytes(2);
  int32_t n = a;
  ASSERT_EQ(access_record(2, &n, slot_, 'G'), kOk);
  (void)put_field_value(2, 11, "AARDVARK", slot_);
  double amount = 99.5;
  (void)put_field_value(2, 12, &amount, slot_);
  ASSERT_EQ(access_record(2, &n, slot_, 'P'), kOk);
  EXPECT_EQ(index_order(1), (std::vector<int32_t>{a, b}));
  EXPECT_EQ(region_bytes(0), primary);
  EXPECT_EQ(region_bytes(2), groups);
  // Putting the old value back before the write leaves every index alone.
  std::string names = region_bytes(1);
  ASSERT_EQ(access_record(2, &n, slot_, 'G'), kOk);
  (void)put_field_value(2, 11, "ZZZ", slot_);
  (void)put_field_value(2, 11, "AARDVARK", slot_);
  ASSERT_EQ(access_record(2, &n, slot_, 'P'), kOk);
  EXPECT_EQ(region_bytes(1), names);
  expect_checked();
}

TEST_F(RecordAccessTest, WritingTheControlRecordKeepsTheHeaderWords) {
  open_items();
  added("A1");
  added("A2");
  int32_t zero = 0;
  ASSERT_EQ(lock_file_record(0, slot_), kOk);
  ASSERT_EQ(access_record(1, &zero, slot_, 'G'), kOk);
  int32_t counter = 41;
  (void)put_field_value(1, 5, &counter, slot_);
  (void)put_field_value(1, 6, "COUNTER", slot_);
  // The buffer then holds a data record (its first bytes over the header
  // words) before the control record is written from it.
  int32_t one = 1;
  ASSERT_EQ(access_record(2, &one, slot_, 'G'), kOk);
  (void)put_field_value(1, 5, &counter, slot_);
  std::string indexes = qvtest::read_file(data_path(1)).substr(static_cast<std::size_t>(g_file_table[part(0)].base_offset));
  ASSERT_EQ(access_record(1, &zero, slot_, 'P'), kOk);
  unlock_file_record(0, slot_);
  // The control record touches no index.
  EXPECT_EQ(qvtest::read_file(data_path(1)).substr(static_cast<std::size_t>(g_file_table[part(0)].base_offset)), indexes);
  EXPECT_EQ(header(), (std::vector<int32_t>{3, 2, 20, 2}));
  ASSERT_EQ(access_record(1, &zero, slot_, 'G'), kOk);
  int32_t back = 0;
  (void)get_field_value(1, 5, &back, slot_);
  EXPECT_EQ(back, 41);
  int32_t capacity = 0;
  (void)get_field_value(1, 3, &capacity, slot_);
  EXPECT_EQ(capacity, 20);
  expect_checked();
}

TEST_F(RecordAccessTest, AFailedIndexInsertTakesTheWholeAddBack) {
  write(items_dictionary(20));
  // The last index part gets room for three nodes only: its fifth key needs
  // a split and a new root, the sixth a node more than it has.
  {
    slot_ = open_master(1);
    int16_t p = index_part_slot(slot_, 2);
    int64_t base = g_file_table[p].base_offset;
    close_all_files();
    std::string bytes = qvtest::read_file(data_path(1));
    put_be32(bytes.data() + base + 8, 3);
    qvtest::write_file(data_path(1), bytes);
  }
  slot_ = open_master(1);
  int16_t status = kOk;
  int adds = 0;
  for (int i = 0; i < 20 && status == kOk; ++i) {
    std::string code = "C" + std::to_string(i);
    status = add(code.c_str(), "N", 1.0, 100 - i);
    if (status == kOk) ++adds;
  }
  EXPECT_EQ(status, kFileFull);
  EXPECT_EQ(header()[kHeaderInUse], adds);
  EXPECT_EQ(header()[kHeaderHighest], adds);
  EXPECT_FALSE(holds_file_record(0, slot_));
  EXPECT_EQ(index_order(0).size(), static_cast<std::size_t>(adds));
  EXPECT_EQ(index_order(1).size(), static_cast<std::size_t>(adds));
  std::string failed = "C" + std::to_string(adds);
  EXPECT_EQ(find_code(failed.c_str()), kSearchNotFound);
  // The full index is marked damaged: the file no longer opens.
  close_all_files();
  EXPECT_EQ(open_master(1), -1);
  EXPECT_EQ(g_last_open_failure.status, kIndexDamaged);
  qvtools::Report report = check();
  EXPECT_FALSE(report.errors.empty());
  // Everything but the damaged index holds: the record is free again.
  for (const std::string& e : report.errors) EXPECT_NE(e.find("index part 4"), std::string::npos) << e;
  // The rebuild repairs it from the records (packed, the keys fit), and
  // the file opens again.
  int exit_status = -1;
  std::string out = run_tool({"rebuild", "--index", "4", data_path(1)}, &exit_status);
  EXPECT_EQ(exit_status, 0) << out;
  report = check();
  EXPECT_TRUE(report.errors.empty()) << errors_of(report);
  EXPECT_GE(open_master(1), 0);
}

TEST_F(RecordAccessTest, AWriteGivesTheFirstFailureOfItsIndexUpdates) {
  open_items();
  int32_t a = added("A1", "ZED", 7);
  // Another station marks the name index damaged.
  int16_t p = part(1);
  int64_t base = g_file_table[p].base_offset;
  std::string bytes = qvtest::read_file(data_path(1));
  bytes[static_cast<std::size_t>(base) + 28] = 'Y';
  qvtest::write_file(data_path(1), bytes);
  int32_t n = a;
  ASSERT_EQ(access_record(2, &n, slot_, 'G'), kOk);
  (void)put_field_value(2, 11, "NEW", slot_);
  EXPECT_EQ(access_record(2, &n, slot_, 'P'), kIndexDamaged);
}

TEST_F(RecordAccessTest, ReadsOfARecordAnotherStationHolds) {
  open_items();
  int32_t a = added("A1", "ZED", 7);
  int16_t length = g_file_table[slot_].record_length;
  qvtest::StationProcess other(qvtest::second_station_program(), {"open " + data_path(1) + " 0"});
  ASSERT_EQ(qvtest::reply_status(other.read_line()), kOk);
  ASSERT_EQ(qvtest::reply_status(other.ask("lock 0 " + std::to_string(a) + " " + std::to_string(length))), kOk);
  int32_t n = a;
  EXPECT_EQ(access_record(2, &n, slot_, 'g'), kLocked);
  // 'G' waits: it is still waiting after the other station answered twice,
  // and reads what the other station wrote once it lets go.
  std::atomic<bool> done{false};
  int16_t status = -1;
  std::thread reader([&] {
    int32_t m = a;
    status = access_record(2, &m, slot_, 'G');
    done = true;
  });
  EXPECT_EQ(other.ask("ping"), "ok");
  EXPECT_EQ(other.ask("ping"), "ok");
  EXPECT_FALSE(done);
  ASSERT_EQ(qvtest::reply_status(
                other.ask("write 0 " + std::to_string(a) + " " + std::to_string(length) + " " + std::to_string('Q'))),
            kOk);
  ASSERT_EQ(qvtest::reply_status(other.ask("unlock 0 " + std::to_string(a) + " " + std::to_string(length))), kOk);
  reader.join();
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(text_field(10), "QQQQQQ");
}

TEST_F(RecordAccessTest, TheFreeRecordSearchWrapsFromTheHintToRecordOne) {
  open_items(4);
  for (const char* code : {"A1", "A2", "A3", "A4"}) added(code);
  int32_t n = 2;
  ASSERT_EQ(access_record(2, &n, slot_, 'D'), kOk);
  // The hint past the capacity: the search starts again at record 1.
  int32_t h[4] = {5, 3, 4, 4};
  ASSERT_EQ(lock_file_record(0, slot_), kOk);
  ASSERT_EQ(write_file_header(h, slot_), kOk);
  EXPECT_EQ(added("A5"), 2);
  EXPECT_EQ(header(), (std::vector<int32_t>{3, 4, 4, 4}));
}

TEST_F(RecordAccessTest, AnAddWhoseOnlyFreeRecordAnotherStationHoldsGivesUp) {
  open_items(3);
  added("A1");
  added("A2");
  int16_t length = g_file_table[slot_].record_length;
  qvtest::StationProcess other(qvtest::second_station_program(), {"open " + data_path(1) + " 0"});
  ASSERT_EQ(qvtest::reply_status(other.read_line()), kOk);
  ASSERT_EQ(qvtest::reply_status(other.ask("lock 0 3 " + std::to_string(length))), kOk);
  int32_t n = 0;
  EXPECT_EQ(add("A3", "X", 1, 1, &n), kLocked);
  EXPECT_FALSE(holds_file_record(0, slot_));
  EXPECT_EQ(header(), (std::vector<int32_t>{3, 2, 3, 2}));
  ASSERT_EQ(qvtest::reply_status(other.ask("unlock 0 3 " + std::to_string(length))), kOk);
  EXPECT_EQ(added("A3"), 3);
}

TEST_F(RecordAccessTest, AnAddWhoseHeaderWriteFailsIsTakenBack) {
  open_items();
  added("A1");
  added("A2");
  // One add, to count its writes; the header is the last of them.
  platform::clear_faults();
  added("A3");
  int writes = platform::fault_call_count(platform::FaultPoint::kWrite);
  ASSERT_GE(writes, 5);
  std::vector<int32_t> before = header();
  platform::fail_nth_call(platform::FaultPoint::kWrite, writes, 28 /* ENOSPC */);
  int32_t n = 0;
  EXPECT_EQ(add("A4", "X", 1, 1, &n), kDiskFull);
  platform::clear_faults();
  EXPECT_EQ(header(), before);
  EXPECT_EQ(find_code("A4"), kSearchNotFound);
  EXPECT_FALSE(holds_file_record(0, slot_));
  expect_checked();
}

TEST_F(RecordAccessTest, AnAddWhoseRecordWriteFailsLeavesNothing) {
  open_items();
  added("A1");
  std::string before = qvtest::read_file(data_path(1));
  platform::fail_nth_call(platform::FaultPoint::kWrite, 1, 28 /* ENOSPC */);
  int32_t n = 0;
  EXPECT_EQ(add("A2", "X", 1, 1, &n), kDiskFull);
  platform::clear_faults();
  EXPECT_EQ(qvtest::read_file(data_path(1)), before);
  EXPECT_EQ(held_lock_count(), 0);
}

}  // namespace

namespace {

// 'W' at a chosen record number: a free record becomes in use as an add
// would make it (counted, keyed), a record in use is written as 'P' does.
TEST_F(RecordAccessTest, AWriteAtAFreeRecordNumberCountsAndKeysIt) {
  open_items();
  int32_t a = added("A1", "ZED", 7);
  int32_t b = added("B2", "MIKE", 3);
  fill("E5", "ALPHA", 2.0, 9);
  int32_t n = 5;
  ASSERT_EQ(access_record(2, &n, slot_, kWriteAtRecord), kOk);
  EXPECT_EQ(header(), (std::vector<int32_t>{3, 3, 20, 5}));
  EXPECT_EQ(find_code("E5"), 5);
  EXPECT_EQ(index_order(1), (std::vector<int32_t>{5, b, a}));  // by name
  // The next add takes the hint's free record, not the one now in use.
  EXPECT_EQ(added("C3", "OSCAR"), 3);
  // A second 'W' on it is a plain write: it re-keys, the header stays.
  n = 5;
  ASSERT_EQ(access_record(2, &n, slot_, 'G'), kOk);
  (void)put_field_value(2, 11, "ZULU", slot_);
  ASSERT_EQ(access_record(2, &n, slot_, kWriteAtRecord), kOk);
  EXPECT_EQ(header(), (std::vector<int32_t>{4, 4, 20, 5}));
  EXPECT_EQ(index_order(1), (std::vector<int32_t>{b, 3, a, 5}));
  EXPECT_FALSE(holds_file_record(0, slot_));
  expect_checked();
}

TEST_F(RecordAccessTest, AWriteAtKeepsTheCallersLockAndRefusesAFreeImage) {
  open_items();
  ASSERT_EQ(lock_file_record(4, slot_), kOk);
  fill("D4", "NAME", 1.0, 1);
  int32_t n = 4;
  ASSERT_EQ(access_record(2, &n, slot_, kWriteAtRecord), kOk);
  EXPECT_TRUE(holds_file_record(4, slot_));
  EXPECT_FALSE(holds_file_record(0, slot_));
  unlock_file_record(4, slot_);
  // A buffer that begins with six 0xFF bytes would read as free.
  fill_record_buffer_high(slot_);
  n = 6;
  EXPECT_EQ(access_record(2, &n, slot_, kWriteAtRecord), kBadRecordNumber);
  EXPECT_EQ(header(), (std::vector<int32_t>{1, 1, 20, 4}));
  n = 21;
  EXPECT_EQ(access_record(2, &n, slot_, kWriteAtRecord), kBadRecordNumber);
  expect_checked();
}

TEST_F(RecordAccessTest, AWriteAtWhoseIndexInsertFailsLeavesTheRecordFree) {
  open_items();
  added("A1", "ZED", 7);
  // Another station marks the name index damaged: its insert fails.
  int16_t p = part(1);
  int64_t base = g_file_table[p].base_offset;
  std::string bytes = qvtest::read_file(data_path(1));
  bytes[static_cast<std::size_t>(base) + 28] = 'Y';
  qvtest::write_file(data_path(1), bytes);
  fill("E5", "ALPHA", 2.0, 9);
  int32_t n = 5;
  EXPECT_NE(access_record(2, &n, slot_, kWriteAtRecord), kOk);
  EXPECT_EQ(header(), (std::vector<int32_t>{2, 1, 20, 1}));
  EXPECT_EQ(find_code("E5"), kSearchNotFound);
  EXPECT_EQ(check_file_record_free(5, slot_), kOk);  // free
  EXPECT_FALSE(holds_file_record(0, slot_));
}

}  // namespace
