// The sort program end to end: the work file sorted in place against an
// independent oracle, the batch of requests, refused requests and failures.
#include "lib/sort/sort_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <sys/mount.h>
#include <vector>

#include "lib/sort/sort_test_fixture.h"
#include "platform/fault.h"
#include "tests/support/station_process.h"

namespace {

using sorttest::SortFixture;
using sorttest::SortOutcome;

enum class Input { kRandom, kSorted, kReversed, kAllEqual, kFewKeys };

// n records of `length` bytes; the key (at `offset`, `key` bytes) follows
// the input kind, every other byte tells the records apart.
std::vector<std::string> make_records(int n, int length, int key, int offset, Input input, unsigned seed = 7) {
  std::mt19937 random(seed);
  std::vector<std::string> records;
  for (int i = 0; i < n; ++i) {
    std::string r(static_cast<std::size_t>(length), '\0');
    for (char& c : r) c = static_cast<char>(random());
    std::string k(static_cast<std::size_t>(key), '\0');
    for (int b = 0; b < key; ++b) {
      switch (input) {
        case Input::kRandom: k[b] = static_cast<char>(random()); break;
        case Input::kSorted: k[b] = static_cast<char>((i >> (8 * (key - 1 - b) % 32)) & 0xFF); break;
        case Input::kReversed: k[b] = static_cast<char>(((n - i) >> (8 * (key - 1 - b) % 32)) & 0xFF); break;
        case Input::kAllEqual: k[b] = 'k'; break;
        case Input::kFewKeys: k[b] = static_cast<char>(b == 0 ? 0x7E + random() % 4 : 'x'); break;
      }
    }
    if (input == Input::kSorted || input == Input::kReversed)
      for (int b = 0; b + 4 < key; ++b) k[b] = 0;  // the counter sits in the last bytes
    r.replace(static_cast<std::size_t>(offset), static_cast<std::size_t>(key), k);
    records.push_back(r);
  }
  return records;
}

std::string join(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& r : records) bytes += r;
  return bytes;
}

// The oracle: a stable sort by the key, bytewise as unsigned bytes.
std::vector<std::string> oracle_sort(std::vector<std::string> records, int key, int offset) {
  std::stable_sort(records.begin(), records.end(), [&](const std::string& a, const std::string& b) {
    return std::memcmp(a.data() + offset, b.data() + offset, static_cast<std::size_t>(key)) < 0;
  });
  return records;
}

struct SizeCase {
  const char* name;
  int length, key, offset;
  int n;
  int buffer;  // 0 = the system's own size
  Input input;
  bool two_levels;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SortSizes : public SortFixture, public testing::WithParamInterface<SizeCase> {};

// The range is records 1 to n of the work file; record 0 and the records
// after the range stay as they are.
TEST_P(SortSizes, SortsTheRangeInPlaceLikeTheOracle) {
  const SizeCase& c = GetParam();
  set_sort_buffer_size(c.buffer);
  std::vector<std::string> records = make_records(c.n, c.length, c.key, c.offset, c.input);
  std::string head(static_cast<std::size_t>(c.length), 'H');
  std::string tail = std::string(static_cast<std::size_t>(c.length), 'T') + std::string(static_cast<std::size_t>(c.length), 'U');
  qvtest::write_file(work_file(), head + join(records) + tail);
  write_requests({make_request(1, c.n + 1, static_cast<int16_t>(c.length), static_cast<int16_t>(c.key),
                               static_cast<int16_t>(c.offset))});

  SortOutcome out = run_sort();

  EXPECT_EQ(out.exit_status, 0) << out.output;
  EXPECT_EQ(out.next_program, "QVGL1502.OVR") << out.output;
  std::string expected = head + join(oracle_sort(records, c.key, c.offset)) + tail;
  EXPECT_TRUE(qvtest::read_file(work_file()) == expected) << out.output;
  EXPECT_TRUE(files_left().empty());
  // The second merge level says which of its groups it merges.
  EXPECT_EQ(out.output.find("Phase   4. Run ") != std::string::npos, c.two_levels) << out.output;
}

// With a 256-byte buffer: 16-byte whole records make runs of 12 and merge 6
// at a time; 26-byte records with a 6-byte key make runs of 19 and merge 7;
// 100-byte records leave room for only one record at a time.
INSTANTIATE_TEST_SUITE_P(
    Sort, SortSizes,
    testing::Values(SizeCase{"None", 16, 16, 0, 0, 256, Input::kRandom, false},
                    SizeCase{"One", 16, 16, 0, 1, 256, Input::kRandom, false},
                    SizeCase{"Two", 16, 16, 0, 2, 256, Input::kReversed, false},
                    SizeCase{"OneFullRun", 16, 16, 0, 12, 256, Input::kRandom, false},
                    SizeCase{"TwoRuns", 16, 16, 0, 13, 256, Input::kReversed, false},
                    SizeCase{"FanInPlusOne", 16, 16, 0, 84, 256, Input::kRandom, true},
                    SizeCase{"ManyGroups", 16, 16, 0, 400, 256, Input::kRandom, true},
                    SizeCase{"SortedInput", 16, 16, 0, 400, 256, Input::kSorted, true},
                    SizeCase{"AllEqual", 16, 16, 0, 400, 256, Input::kAllEqual, true},
                    SizeCase{"Whole26", 26, 26, 0, 100, 256, Input::kRandom, true},
                    SizeCase{"KeyOnlyOneLevel", 26, 6, 4, 60, 256, Input::kRandom, false},
                    SizeCase{"KeyOnlyTwoLevels", 26, 6, 4, 150, 256, Input::kReversed, true},
                    SizeCase{"KeyOnlyTiesAcrossRuns", 26, 6, 4, 500, 256, Input::kFewKeys, true},
                    SizeCase{"KeyOnlyAllEqual", 26, 6, 4, 200, 256, Input::kAllEqual, true},
                    SizeCase{"LargeRecords", 100, 4, 90, 130, 256, Input::kFewKeys, true},
                    SizeCase{"SystemBuffer", 26, 26, 0, 5000, 0, Input::kRandom, false},
                    SizeCase{"SystemBufferKeyOnly", 18, 8, 10, 5000, 0, Input::kFewKeys, false}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// Typed key parts, each with its own order. The oracle decodes the numbers
// itself.
struct TypedPart {
  char type;
  char order;
  int length;
};

int oracle_compare_part(const TypedPart& p, const unsigned char* a, const unsigned char* b) {
  auto be = [](const unsigned char* x, int n) {
    int64_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | x[i];
    int64_t sign = int64_t{1} << (8 * n - 1);
    return (v ^ sign) - sign;
  };
  int r = 0;
  if (p.type == 'D') {
    double x, y;
    std::memcpy(&x, a, 8);  // little-endian, as this machine
    std::memcpy(&y, b, 8);
    r = x < y ? -1 : x > y ? 1 : 0;
  } else if (p.type == 'L' || p.type == 'J' || p.type == 'F' || p.type == 'I') {
    int64_t x = be(a, p.length), y = be(b, p.length);
    r = x < y ? -1 : x > y ? 1 : 0;
  } else {
    r = std::memcmp(a, b, static_cast<std::size_t>(p.length));
  }
  return p.order == 'D' ? -r : r;
}

struct TypedCase {
  const char* name;
  std::vector<TypedPart> parts;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class SortTypedKeys : public SortFixture, public testing::WithParamInterface<TypedCase> {};

TEST_P(SortTypedKeys, OrdersPartByPartWithTheirOwnOrders) {
  const TypedCase& c = GetParam();
  set_sort_buffer_size(512);
  int key = 0;
  for (const TypedPart& p : c.parts) key += p.length;
  const int length = key + 6;
  std::mt19937 random(11);
  std::vector<std::string> records;
  for (int i = 0; i < 300; ++i) {
    std::string r(static_cast<std::size_t>(length), '\0');
    int at = 0;
    for (const TypedPart& p : c.parts) {
      // Few values per part, so that later parts decide, and both signs.
      if (p.type == 'D') {
        double v = (static_cast<int>(random() % 7) - 3) * 1.25;
        std::memcpy(&r[at], &v, 8);
      } else if (p.type == 'T' || p.type == 'Y') {
        for (int b = 0; b < p.length; ++b) r[at + b] = static_cast<char>(0x7E + random() % 4);
      } else {
        int64_t v = static_cast<int64_t>(random() % 5) - 2;
        for (int b = 0; b < p.length; ++b) r[at + b] = static_cast<char>((v >> (8 * (p.length - 1 - b))) & 0xFF);
      }
      at += p.length;
    }
    for (int b = key; b < length; ++b) r[b] = static_cast<char>(random());
    records.push_back(r);
  }
  qvtest::write_file(work_file(), std::string(static_cast<std::size_t>(length), 'H') + join(records));
  SortRequest request = make_request(1, 301, static_cast<int16_t>(length), static_cast<int16_t>(key), -1);
  for (std::size_t i = 0; i < c.parts.size(); ++i) {
    request.part_types[i] = c.parts[i].type;
    request.part_orders[i] = c.parts[i].order;
    request.part_lengths[i] = static_cast<int16_t>(c.parts[i].length);
  }
  write_requests({request});

  SortOutcome out = run_sort();

  ASSERT_EQ(out.exit_status, 0) << out.output;
  std::stable_sort(records.begin(), records.end(), [&](const std::string& a, const std::string& b) {
    int at = 0;
    for (const TypedPart& p : c.parts) {
      int r = oracle_compare_part(p, reinterpret_cast<const unsigned char*>(a.data() + at),
                                  reinterpret_cast<const unsigned char*>(b.data() + at));
      if (r != 0) return r < 0;
      at += p.length;
    }
    return false;
  });
  EXPECT_TRUE(qvtest::read_file(work_file()) == std::string(static_cast<std::size_t>(length), 'H') + join(records));
}

INSTANTIATE_TEST_SUITE_P(
    Sort, SortTypedKeys,
    testing::Values(TypedCase{"ShortUpThenDoubleDown", {{'I', ' ', 2}, {'D', 'D', 8}}},
                    TypedCase{"TwoDescendingPartsDoNotCancel", {{'L', 'D', 4}, {'T', 'D', 3}}},
                    TypedCase{"NegativeNumbersFirst", {{'J', ' ', 4}, {'I', ' ', 2}, {'Y', ' ', 1}}},
                    TypedCase{"BytesAbove7FSortAfter", {{'T', ' ', 2}, {'F', 'D', 4}}}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// A request of fewer than two records is passed over; the next one of the
// batch is still sorted, and an empty return name keeps the previous one.
TEST_F(SortFixture, ARequestOfOneRecordDoesNotStopTheBatch) {
  set_sort_buffer_size(256);
  std::vector<std::string> records = make_records(50, 16, 16, 0, Input::kRandom);
  qvtest::write_file(work_file(), join(records));
  write_requests({make_request(3, 4, 16, 16, 0, "PQVGL15"), make_request(10, 50, 16, 16, 0, "")});

  SortOutcome out = run_sort();

  EXPECT_EQ(out.next_program, "QVGL1502.OVR") << out.output;
  std::vector<std::string> expected = records;
  std::vector<std::string> range(records.begin() + 10, records.end());
  range = oracle_sort(range, 16, 0);
  std::copy(range.begin(), range.end(), expected.begin() + 10);
  EXPECT_TRUE(qvtest::read_file(work_file()) == join(expected));
  EXPECT_TRUE(files_left().empty());
}

TEST_F(SortFixture, WithoutAReturnProgramTheRunEnds) {
  qvtest::write_file(work_file(), join(make_records(5, 16, 16, 0, Input::kReversed)));
  write_requests({make_request(0, 5, 16, 16, 0, "")});
  SortOutcome out = run_sort();
  EXPECT_EQ(out.exit_status, 0) << out.output;
  EXPECT_EQ(out.next_program, "");
  EXPECT_TRUE(files_left().empty());
}

TEST_F(SortFixture, UnderAlloyTheBufferIsSmallerAndSaysSo) {
  g_system.system_type = kAlloyMultiUser;
  std::vector<std::string> records = make_records(2000, 26, 26, 0, Input::kRandom);
  qvtest::write_file(work_file(), join(records));
  write_requests({make_request(0, 2000, 26, 26, 0)});
  SortOutcome out = run_sort();
  EXPECT_NE(out.output.find("\rSORT Ver. 03.00 (Alloy)"), std::string::npos) << out.output;
  // 12288 bytes hold 382 entries of 32 bytes: 6 runs.
  EXPECT_NE(out.output.find("Run 6 of 6."), std::string::npos) << out.output;
  EXPECT_TRUE(qvtest::read_file(work_file()) == join(oracle_sort(records, 26, 0)));
}

// A request the sort refuses changes nothing it names; the run ends with a
// failure and the station's work file, which was not sorted, is deleted.
struct RefusedCase {
  const char* name;
  void (*change)(SortRequest* request, const std::string& dir);
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class SortRefused : public SortFixture, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SortRefused, ChangesNothingAndEndsTheRun) {
  std::string other = dir_.file("QVGLAB01.DAT");
  std::string other_bytes = join(make_records(20, 16, 16, 0, Input::kReversed, 3));
  qvtest::write_file(other, other_bytes);
  qvtest::write_file(work_file(), join(make_records(20, 16, 16, 0, Input::kReversed)));
  SortRequest request = make_request(0, 20, 16, 16, 0);
  GetParam().change(&request, dir_.path());
  write_requests({request});

  SortOutcome out = run_sort();

  EXPECT_EQ(out.exit_status, 1) << out.output;
  EXPECT_EQ(out.next_program, "");
  EXPECT_NE(out.output.find("Invalid sort request"), std::string::npos) << out.output;
  EXPECT_TRUE(qvtest::read_file(other) == other_bytes);
  EXPECT_FALSE(std::filesystem::exists(work_file()));
  EXPECT_TRUE(files_left().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sort, SortRefused,
    testing::Values(
        RefusedCase{"AnotherDataFile",
                    [](SortRequest* r, const std::string& dir) {
                      std::strcpy(r->data_path, (dir + "QVGLAB01.DAT").c_str());
                    }},
        RefusedCase{"APathWithoutItsEnd",
                    [](SortRequest* r, const std::string&) { std::memset(r->data_path, 'A', sizeof r->data_path); }},
        RefusedCase{"ALogicalNameToReturnTo",
                    [](SortRequest* r, const std::string&) { std::strcpy(r->return_program, "QVGL1502.OVR"); }},
        RefusedCase{"AReturnNameThatIsNoProgramId",
                    [](SortRequest* r, const std::string&) { std::strcpy(r->return_program, "P../X01"); }},
        RefusedCase{"AKeyPastTheRecord", [](SortRequest* r, const std::string&) { r->key_offset = 4; }},
        // Found by the sort_request fuzz target: the count end - first overflowed.
        RefusedCase{"AFirstRecordFarBelowZero",
                    [](SortRequest* r, const std::string&) {
                      r->first = INT32_MIN;
                      r->end = 671088640;
                    }},
        RefusedCase{"NoRecordLength",
                    [](SortRequest* r, const std::string&) { r->record_length = 0; }},
        RefusedCase{"ADoubleOfFourBytes",
                    [](SortRequest* r, const std::string&) {
                      r->key_offset = -1;
                      r->part_types[0] = 'D';
                      r->part_lengths[0] = 4;
                    }},
        RefusedCase{"PartsLongerThanTheKey",
                    [](SortRequest* r, const std::string&) {
                      r->key_offset = -1;
                      r->key_length = 8;
                      r->part_types[0] = 'L';
                      r->part_lengths[0] = 4;
                      r->part_types[1] = 'T';
                      r->part_lengths[1] = 5;
                    }}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// More runs than two merge levels can take (R > F x F) is refused before
// anything is written.
TEST_F(SortFixture, MoreRunsThanTwoLevelsMergeAreRefused) {
  set_sort_buffer_size(256);  // runs of 12, fan-in 6: at most 36 runs
  qvtest::write_file(work_file(), join(make_records(12 * 36 + 1, 16, 16, 0, Input::kRandom)));
  write_requests({make_request(0, 12 * 36 + 1, 16, 16, 0)});
  SortOutcome out = run_sort();
  EXPECT_EQ(out.exit_status, 1);
  EXPECT_NE(out.output.find("Invalid sort request"), std::string::npos) << out.output;
  EXPECT_TRUE(files_left().empty());
}

TEST_F(SortFixture, AMissingDataFileEndsTheRunWithNothingLeft) {
  write_requests({make_request(0, 20, 16, 16, 0)});
  SortOutcome out = run_sort();
  EXPECT_EQ(out.exit_status, 1);
  EXPECT_NE(out.output.find("Can't open '" + work_file() + "'. sts=1."), std::string::npos) << out.output;
  EXPECT_TRUE(files_left().empty());
}

TEST_F(SortFixture, WithoutARequestFileTheRunEnds) {
  qvtest::write_file(work_file(), join(make_records(5, 16, 16, 0, Input::kReversed)));
  SortOutcome out = run_sort();
  EXPECT_EQ(out.exit_status, 1);
  EXPECT_NE(out.output.find("Can't open work file (" + request_file() + "). sts=1."), std::string::npos)
      << out.output;
  EXPECT_TRUE(files_left().empty());
}

// The work file held by another station: the sort waits, says so, and stops
// when the user types Q; the work file is left untouched.
TEST_F(SortFixture, ADataFileHeldElsewhereIsWaitedForUntilTheUserStops) {
  std::string bytes = join(make_records(30, 16, 16, 0, Input::kReversed));
  qvtest::write_file(work_file(), bytes);
  write_requests({make_request(0, 30, 16, 16, 0)});
  qvtest::StationProcess other(qvtest::second_station_program(), {});
  ASSERT_EQ(qvtest::reply_status(other.ask("open " + work_file() + " 0")), 0);

  SortOutcome out = run_sort("q");

  EXPECT_EQ(out.exit_status, 1);
  EXPECT_NE(out.output.find("QVGL03WK.DAT Is In Use By Another Station. Waiting - Press Q To Stop."),
            std::string::npos)
      << out.output;
  EXPECT_TRUE(qvtest::read_file(work_file()) == bytes);
  EXPECT_TRUE(files_left().empty());
}

// Every write and every read of a sort failing in turn (a full disk, a range
// another station holds): the run ends with a
// failure, no scratch file stays, and the work file is never left partly
// sorted (it is deleted, or, when the failure came before the sort knew its
// directory, left as it was).
class SortFaults : public SortFixture, public testing::WithParamInterface<platform::FaultPoint> {};

TEST_P(SortFaults, EveryFailingTransferLeavesNoPartlySortedWorkFile) {
  const platform::FaultPoint point = GetParam();
  set_sort_buffer_size(256);
  std::vector<std::string> records = make_records(150, 26, 6, 4, Input::kRandom);
  const std::string original = std::string(26, 'H') + join(records);
  qvtest::write_file(work_file(), original);
  const std::vector<SortRequest> requests = {make_request(1, 151, 26, 6, 4)};
  write_requests(requests);
  std::string count_file = dir_.file("count");
  SortOutcome clean = run_sort("", [] { platform::clear_faults(); },
                               [&] { qvtest::write_file(count_file, std::to_string(platform::fault_call_count(point))); });
  ASSERT_EQ(clean.exit_status, 0) << clean.output;
  int calls = std::stoi(qvtest::read_file(count_file));
  ASSERT_GT(calls, 10);
  for (int n = 1; n <= calls; ++n) {
    qvtest::write_file(work_file(), original);
    write_requests(requests);
    SortOutcome out = run_sort("", [&] { platform::fail_nth_call(point, n, point == platform::FaultPoint::kWrite ? ENOSPC : EACCES); });
    EXPECT_EQ(out.exit_status, 1) << "call " << n << out.output;
    for (const std::string& name : files_left()) EXPECT_NE(name.rfind("SORT", 0), 0u) << "call " << n << " left " << name;
    if (std::filesystem::exists(work_file())) {
      EXPECT_TRUE(qvtest::read_file(work_file()) == original) << "call " << n;
    }
    std::filesystem::remove(request_file());
  }
}

INSTANTIATE_TEST_SUITE_P(Sort, SortFaults, testing::Values(platform::FaultPoint::kWrite, platform::FaultPoint::kRead),
                         [](const testing::TestParamInfo<platform::FaultPoint>& info) {
                           return std::string(info.param == platform::FaultPoint::kWrite ? "Writes" : "Reads");
                         });

// A real full disk: the work directory on a small file system, where the
// work file fits but its runs do not.
TEST_F(SortFixture, AFullDiskLeavesNoScratchFileAndNoWorkFile) {
  if (mount("tmpfs", work_dir().c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no small file system can be mounted here";
  struct Unmount {
    std::string at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{work_dir()};
  qvtest::write_file(work_file(), join(make_records(1500, 26, 26, 0, Input::kRandom)));
  write_requests({make_request(0, 1500, 26, 26, 0)});

  SortOutcome out = run_sort();

  EXPECT_EQ(out.exit_status, 1);
  EXPECT_NE(out.output.find("Write fail 4."), std::string::npos) << out.output;
  EXPECT_FALSE(std::filesystem::exists(work_file()));
  EXPECT_TRUE(files_left().empty());
}

}  // namespace
