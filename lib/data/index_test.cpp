/*
 * Runs insertions, deletions and searches against an index file in a temporary directory and
 * judges them by their results and by the bytes left on file. A test first makes an empty index,
 * which sets the path, shape and slot that the other helpers share. Trees are read back from the
 * file as text, so an expected shape can be written out by hand, while walks go through the
 * library's own search. Damage is produced by altering the closed file, by a small capacity or
 * depth limit, or by a write that is made to fail.
 */
#include "lib/data/index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lib/data/file_table.h"
#include "lib/data/locks.h"
#include "lib/text/byte_order.h"
#include "platform/fault.h"
#include "tests/support/index_fixture.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::IndexShape;

// Keys of 8 bytes: a 4-byte value, then the record number (the value, so
// that the record number of every key says which key it is).
constexpr int kK = 8;

std::vector<uint8_t> key_of(uint32_t value) { return qvtest::index_key(value, static_cast<int32_t>(value), kK); }

class IndexTest : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::reset_library_state(); }
  void TearDown() override { qvtest::reset_library_state(); }

  // A test may call this again: the same path is written afresh, and slot_ and shape_ then belong
  // to the new index. A failed ASSERT ends just this helper, not the test that called it.
  void make(const IndexShape& shape) {
    shape_ = shape;
    path_ = dir_.file("INDEX.DAT");
    qvtest::write_empty_index(path_, shape);
    slot_ = qvtest::open_index_file(path_, shape);
    ASSERT_GE(slot_, 0);
  }
  // Four keys a node, 100 nodes and a depth of at most 9: small enough that the fifth key already
  // splits the root.
  void make_m4() { make({kK, 4, qvtest::node_size_for(kK, 4), 100, 9}); }

  int16_t insert(uint32_t v) { return insert_index_key(key_of(v).data(), slot_); }
  int16_t erase(uint32_t v) { return delete_index_key(key_of(v).data(), slot_); }
  void insert_all(const std::vector<uint32_t>& values) {
    for (uint32_t v : values) ASSERT_EQ(insert(v), kOk) << v;
  }

  // The header comes from the file, not from an operation's memory, so a test sees the numbers the
  // next operation will start from.
  IndexHeader header() {
    std::string bytes = qvtest::read_file(path_);
    IndexHeader h;
    unpack_index_header(reinterpret_cast<const uint8_t*>(bytes.data()), &h);
    return h;
  }
  // The header takes up record 0 at full node size, so node n starts at n * node_size.
  std::string node_bytes(int32_t n) {
    return qvtest::read_file(path_).substr(static_cast<std::size_t>(n) * shape_.node_size,
                                           static_cast<std::size_t>(shape_.node_size));
  }

  // The tree as text: a leaf "(10 20)", an inner node "((10 20) 30 (40 50))".
  std::string render(int32_t n, int level, int depth) {
    std::string bytes = node_bytes(n);
    const auto* node = reinterpret_cast<const uint8_t*>(bytes.data());
    int count = node_count(node);
    std::string out = "(";
    // An inner node has one child more than keys, so the loop reaches count and leaves after the
    // last child. One key gives child 0, key 1, child 1; a leaf writes just its keys.
    for (int i = 0; i <= count; ++i) {
      if (level < depth) {
        if (i > 0) out += " ";
        out += render(node_child(node, i, kK), level + 1, depth);
      }
      if (i == count) break;
      if (level < depth || i > 0) out += " ";
      out += std::to_string(get_be32(node_key(node, i + 1, kK)));
    }
    return out + ")";
  }
  std::string tree() {
    IndexHeader h = header();
    return h.depth == 0 ? "()" : render(h.root, 1, h.depth);
  }

  // The whole index by a forward (backward) walk of count entries.
  std::vector<int32_t> walk(int direction, int count) {
    // Zeros sort below the keys used here and 0xFF bytes above them, so the walk starts outside
    // either end. Ask for one entry more than there are keys to see the closing not-found entry.
    std::vector<uint8_t> buffer(static_cast<std::size_t>(kK) * count, 0);
    if (direction < 0) std::memset(buffer.data(), 0xFF, kK);
    // count must be at least 2: modes 1 and -1 return a record number instead of the number of
    // entries written.
    int32_t n = search_index(buffer.data(), kK, static_cast<int16_t>(direction * count), slot_);
    std::vector<int32_t> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(qvtest::key_record_number(buffer.data() + i * kK, kK));
    return out;
  }

  qvtest::TempDir dir_;
  IndexShape shape_;
  std::string path_;
  int16_t slot_ = -1;
};

TEST_F(IndexTest, AnEmptyIndexIsNotFoundWithoutReadingANode) {
  make_m4();
  auto key = key_of(5);
  platform::clear_faults();
  // A depth of 0 makes search_index return before it allocates buffers or looks for a root.
  EXPECT_EQ(search_index(key.data(), 4, 0, slot_), kSearchNotFound);
  EXPECT_EQ(platform::fault_call_count(platform::FaultPoint::kRead), 1);  // the header only
}

TEST_F(IndexTest, TheFifthKeyOfAFullRootSplitsItAtTheMiddle) {
  make_m4();
  insert_all({10, 20, 30, 40});
  EXPECT_EQ(tree(), "(10 20 30 40)");
  // With at most 4 keys, h is (4 + 1) / 2 = 2: 10 and 20 stay, 30 goes up, and 40 and 50 move to a
  // new node. The root has no neighbours to pass a key to. The new right node and the new root
  // bring in_use to 3.
  insert_all({50});
  EXPECT_EQ(tree(), "((10 20) 30 (40 50))");
  IndexHeader h = header();
  EXPECT_EQ(h.depth, 2);
  EXPECT_EQ(h.in_use, 3);
  EXPECT_EQ(h.state, 'N');
}

// Shapes built by inserts, then one more insert or delete, and the shape it
// must leave.
struct ShapeCase {
  const char* name;
  std::vector<uint32_t> build;
  std::vector<uint32_t> removed_first;  // deleted before the step
  // True inserts the key, false deletes it.
  bool insert;
  uint32_t key;
  const char* before;
  const char* after;
};

class IndexShapeTest : public IndexTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(IndexShapeTest, TheStepLeavesTheShape) {
  const ShapeCase& c = GetParam();
  make_m4();
  insert_all(c.build);
  for (uint32_t v : c.removed_first) ASSERT_EQ(erase(v), kOk);
  // The shape before the step is checked too, so a case whose build no longer leads to the
  // intended situation fails here and not with a puzzling result.
  ASSERT_EQ(tree(), c.before);
  ASSERT_EQ(c.insert ? insert(c.key) : erase(c.key), kOk);
  EXPECT_EQ(tree(), c.after);
  EXPECT_EQ(header().state, 'N');
}

// In LeftRotation, 80 makes (40 50 60 70 80); the left leaf has room, so 30 goes down to it and 40
// goes up. In SplitBetweenFullNeighbours, 43 makes (30 40 41 42 43) between two leaves of 4, so 41
// goes up. In MergeRightAndRootCollapse, deleting 10 leaves one key, and the right leaf has just
// two; 20, 30, 40 and 50 fit one node, and the root, left without a key, goes away.
INSTANTIATE_TEST_SUITE_P(
    Steps, IndexShapeTest,
    ::testing::Values(
        ShapeCase{"LeftRotation", {10, 20, 30, 40, 50, 60, 70}, {}, true, 80,
                  "((10 20) 30 (40 50 60 70))", "((10 20 30) 40 (50 60 70 80))"},
        ShapeCase{"RightRotation", {10, 20, 30, 40, 50, 11, 12}, {}, true, 13,
                  "((10 11 12 20) 30 (40 50))", "((10 11 12 13) 20 (30 40 50))"},
        ShapeCase{"SplitBetweenFullNeighbours", {10, 20, 30, 40, 50, 60, 70, 80, 90, 5, 6, 7, 41, 42}, {}, true,
                  43, "((5 6 7 10) 20 (30 40 41 42) 50 (60 70 80 90))",
                  "((5 6 7 10) 20 (30 40) 41 (42 43) 50 (60 70 80 90))"},
        ShapeCase{"MergeRightAndRootCollapse", {10, 20, 30, 40, 50}, {}, false, 10, "((10 20) 30 (40 50))",
                  "(20 30 40 50)"},
        ShapeCase{"MergeLeftWithoutRightNeighbour", {10, 20, 30, 40, 50}, {}, false, 50,
                  "((10 20) 30 (40 50))", "(10 20 30 40)"},
        ShapeCase{"BorrowFromTheLeftWithoutRightNeighbour", {10, 20, 30, 40, 50, 25}, {}, false, 50,
                  "((10 20 25) 30 (40 50))", "((10 20) 25 (30 40))"},
        ShapeCase{"BorrowFromTheRight", {10, 20, 30, 40, 50, 60}, {}, false, 10, "((10 20) 30 (40 50 60))",
                  "((20 30) 40 (50 60))"},
        ShapeCase{"InnerKeyTakesItsSuccessor", {10, 20, 30, 40, 50, 60}, {}, false, 30,
                  "((10 20) 30 (40 50 60))", "((10 20) 40 (50 60))"},
        ShapeCase{"MergeUnderARootThatKeepsAKey", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}, {110}, false,
                  60, "((10 20 30 40) 50 (60 70) 80 (90 100))", "((10 20 30 40) 50 (70 80 90 100))"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(IndexTest, EmptyingTheIndexFreesEveryNodeAndItFillsAgain) {
  make_m4();
  std::vector<uint32_t> values;
  // 61 is prime, so this gives the values 1 to 60 once each in scattered order: 7, 14, up to 56,
  // then 2, 9 and so on.
  for (uint32_t v = 1; v <= 60; ++v) values.push_back(v * 7 % 61);
  insert_all(values);
  EXPECT_GE(header().depth, 3);
  for (uint32_t v : values) ASSERT_EQ(erase(v), kOk) << v;
  IndexHeader h = header();
  EXPECT_EQ(h.depth, 0);
  EXPECT_EQ(h.root, 0);
  EXPECT_EQ(h.in_use, 0);
  EXPECT_EQ(h.hint, 1);
  std::string bytes = qvtest::read_file(path_);
  // Behind the header record nothing but 0xFF bytes may remain, which is what free_index_node
  // writes.
  EXPECT_EQ(bytes.find_first_not_of('\xFF', static_cast<std::size_t>(shape_.node_size)), std::string::npos);
  insert_all(values);
  // 60 keys and the closing not-found entry make 61.
  EXPECT_EQ(walk(1, 61).size(), 61u);
}

TEST_F(IndexTest, DeletingAMissingKeyIsThirtyThreeAndChangesNothing) {
  make_m4();
  insert_all({10, 20, 30, 40, 50});
  std::string before = qvtest::read_file(path_);
  EXPECT_EQ(erase(35), kKeyNotInIndex);
  // The comparison covers the whole file, header included, so a mark of damage would show as well.
  // The second make_m4 repeats the deletion on an index without a root.
  EXPECT_EQ(qvtest::read_file(path_), before);
  make_m4();
  EXPECT_EQ(erase(35), kKeyNotInIndex);
}

TEST_F(IndexTest, AWalkPastTheLastKeyEndsWithANotFoundEntry) {
  make_m4();
  insert_all({10, 20, 30, 40, 50, 60, 70});
  std::vector<uint8_t> buffer(kK * 10, 0);
  auto from = key_of(45);
  std::memcpy(buffer.data(), from.data(), 4);
  // Four compared bytes leave the record number zeroed, so the walk starts just before any key of
  // value 45. It returns 4 because the not-found entry counts along with 50, 60 and 70.
  ASSERT_EQ(search_index(buffer.data(), 4, 10, slot_), 4);
  EXPECT_EQ(qvtest::key_record_number(buffer.data(), kK), 50);
  EXPECT_EQ(qvtest::key_record_number(buffer.data() + kK, kK), 60);
  EXPECT_EQ(qvtest::key_record_number(buffer.data() + 2 * kK, kK), 70);
  EXPECT_EQ(qvtest::key_record_number(buffer.data() + 3 * kK, kK), kSearchNotFound);
}

TEST_F(IndexTest, ModesOneAndMinusOneStepFromAFullKey) {
  make_m4();
  insert_all({10, 20, 30, 40, 50, 60, 70});
  // Modes 1 and -1 leave out the start key itself. For 35 in mode 0 the descent does come upon 40,
  // but its compared bytes differ, so the answer is not found.
  struct Case {
    uint32_t from;
    int16_t mode;
    int32_t expected;
  } cases[] = {{30, 1, 40}, {30, -1, 20}, {30, 0, 30}, {70, 1, kSearchNotFound}, {10, -1, kSearchNotFound},
               {35, 0, kSearchNotFound}};
  for (const Case& c : cases) {
    auto key = key_of(c.from);
    EXPECT_EQ(search_index(key.data(), kK, c.mode, slot_), c.expected) << c.from << " mode " << c.mode;
  }
  // The found key is left in the caller's buffer, ready for the next step.
  auto key = key_of(30);
  ASSERT_EQ(search_index(key.data(), kK, 1, slot_), 40);
  EXPECT_EQ(key, key_of(40));
}

TEST_F(IndexTest, APrefixFindsTheFirstRecordWithTheFieldValue) {
  // One 2-byte field: K = 6.
  make({6, 4, qvtest::node_size_for(6, 4), 100, 9});
  auto field_key = [](uint16_t field, int32_t record) {
    std::vector<uint8_t> key(6);
    put_be16(key.data(), field);
    put_be32(key.data() + 2, static_cast<uint32_t>(record));
    return key;
  };
  int32_t record = 1;
  // Records number 1 to 8 in this order, so field value 5 belongs to records 3, 4, 6 and 8.
  for (uint16_t field : {7, 3, 5, 5, 9, 5, 1, 5})
    ASSERT_EQ(insert_index_key(field_key(field, record++).data(), slot_), kOk);
  auto key = field_key(5, 0);
  EXPECT_EQ(search_index(key.data(), 2, 0, slot_), 3);
  std::vector<uint8_t> walk(6 * 5);
  std::memcpy(walk.data(), field_key(5, 0).data(), 6);
  ASSERT_EQ(search_index(walk.data(), 6, 5, slot_), 5);
  std::vector<int32_t> records;
  for (int i = 0; i < 5; ++i) records.push_back(static_cast<int32_t>(get_be32(walk.data() + 6 * i + 2)));
  // A walk does not stop where the field value changes: after the four records with 5 comes record
  // 1, whose value is 7.
  EXPECT_EQ(records, (std::vector<int32_t>{3, 4, 6, 8, 1}));
  auto absent = field_key(6, 0);
  EXPECT_EQ(search_index(absent.data(), 2, 0, slot_), kSearchNotFound);
}

TEST_F(IndexTest, AFullIndexGivesThirtyOneAndIsMarkedDamaged) {
  make({kK, 4, qvtest::node_size_for(kK, 4), 3, 9});
  int16_t status = kOk;
  uint32_t v = 1;
  // Three nodes take 10 to 90: the split at 50 uses the last free node, and 80 and 90 still fit by
  // passing a key to the left. At 100 both leaves are full, and a split would need a fourth node.
  for (; v < 100 && status == kOk; ++v) status = insert(v * 10);
  EXPECT_EQ(status, kFileFull);
  EXPECT_EQ(header().state, 'Y');
  auto key = key_of(10);
  EXPECT_EQ(search_index(key.data(), kK, 0, slot_), kSearchDamaged);
  EXPECT_EQ(insert(5), kIndexDamaged);
  EXPECT_EQ(erase(10), kIndexDamaged);
}

TEST_F(IndexTest, GrowingPastTheMaximumDepthIsDamage) {
  make({kK, 4, qvtest::node_size_for(kK, 4), 100, 1});
  insert_all({10, 20, 30, 40});
  // The split has already been written when grow_root refuses a second level, so 30, 40 and 50 can
  // no longer be reached from the root; hence the mark.
  EXPECT_EQ(insert(50), kIndexDamaged);
  EXPECT_EQ(header().state, 'Y');
}

TEST_F(IndexTest, BadNodeCountsAndChildrenAreDamageNotOverruns) {
  struct Case {
    const char* name;
    int offset;      // in the root node
    uint32_t value;  // written there, 2 or 4 bytes
    // Offset 0 is the key count and offset 2 is child 0.
    int width;
  } cases[] = {{"CountAboveM", 0, 200, 2}, {"NegativeCount", 0, 0xFFFF, 2}, {"ChildPastCapacity", 2, 5000, 4},
               {"ChildZero", 2, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_m4();
    insert_all({10, 20, 30, 40, 50});
    std::string bytes = qvtest::read_file(path_);
    std::size_t at = static_cast<std::size_t>(header().root) * shape_.node_size + c.offset;
    if (c.width == 2)
      put_be16(bytes.data() + at, static_cast<uint16_t>(c.value));
    else
      put_be32(bytes.data() + at, c.value);
    // The file is closed while its bytes are replaced, and the slot is taken anew afterwards.
    close_all_files();
    qvtest::write_file(path_, bytes);
    slot_ = qvtest::open_index_file(path_, shape_);
    auto key = key_of(40);
    // Key 40 lies under child 1, yet a bad child 0 is found as well, because read_index_node
    // checks the children of an inner node together. The search leaves the header as it was; the
    // insertion below sets the mark.
    EXPECT_EQ(search_index(key.data(), kK, 0, slot_), kSearchDamaged);
    EXPECT_EQ(insert(45), kIndexDamaged);
    EXPECT_EQ(header().state, 'Y');
  }
}

TEST_F(IndexTest, WalksCoverTreesOfDepthOneToFive) {
  for (int16_t depth = 1; depth <= 5; ++depth) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    make({kK, 4, qvtest::node_size_for(kK, 4), 2000, 9});
    // Seeding with the depth makes each run use the same keys again.
    std::mt19937 random(static_cast<unsigned>(depth));
    std::set<uint32_t> keys;
    while (header().depth < depth) {
      // The + 1 keeps 0 out, since a record number of 0 in a found key means that there is none.
      uint32_t v = random() % 1000000 + 1;
      if (!keys.insert(v).second) continue;
      ASSERT_EQ(insert(v), kOk);
    }
    std::vector<int32_t> expected(keys.begin(), keys.end());
    int count = static_cast<int>(keys.size()) + 1;
    std::vector<int32_t> forward = walk(1, count);
    ASSERT_EQ(forward.size(), keys.size() + 1);
    EXPECT_EQ(forward.back(), kSearchNotFound);
    forward.pop_back();
    EXPECT_EQ(forward, expected);
    std::vector<int32_t> backward = walk(-1, count);
    ASSERT_EQ(backward.size(), keys.size() + 1);
    backward.pop_back();
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, expected);
    // Stepping key by key with mode 1, as the programs' "next record" does.
    std::vector<uint8_t> key(kK, 0);
    std::vector<int32_t> stepped;
    // Each call leaves the found key in the buffer, which makes it the start of the next step.
    for (int32_t n = search_index(key.data(), kK, 1, slot_); n > 0; n = search_index(key.data(), kK, 1, slot_))
      stepped.push_back(n);
    EXPECT_EQ(stepped, expected);
  }
}

TEST_F(IndexTest, AHeaderLockTheStationHeldStaysHeld) {
  make_m4();
  insert_all({10});
  auto key = key_of(10);
  EXPECT_EQ(search_index(key.data(), kK, 0, slot_), 10);
  // The search took the header lock itself and gave it back. Below, the test holds the lock
  // beforehand, so neither the search nor the insertion may release it.
  EXPECT_FALSE(holds_file_record(0, slot_));
  ASSERT_EQ(lock_record(0, shape_.node_size, slot_), kOk);
  EXPECT_EQ(search_index(key.data(), kK, 0, slot_), 10);
  EXPECT_EQ(insert(20), kOk);
  EXPECT_TRUE(holds_file_record(0, slot_));
}

TEST_F(IndexTest, AFailedWriteMarksTheIndexDamaged) {
  make_m4();
  insert_all({10, 20, 30, 40});
  // Just the first write fails, so finish_index_update can still store the mark in the header.
  platform::fail_nth_call(platform::FaultPoint::kWrite, 1, 28 /* ENOSPC */);
  EXPECT_NE(insert(50), kOk);
  platform::clear_faults();
  EXPECT_EQ(header().state, 'Y');
}

}  // namespace
