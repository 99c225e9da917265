// The B-tree against a model: random insertions, deletions and searches
// checked against std::set, with the checker's tree invariants after every
// step.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/text/byte_order.h"
#include "suite/tools/index_check.h"
#include "tests/support/index_fixture.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kK = 8;

// One value supplies both the key and its record number, so equal keys come only from equal
// values. std::string compares its characters as unsigned bytes, so the std::set holds the keys in
// byte order.
std::string key_text(uint32_t value) {
  std::vector<uint8_t> k = qvtest::index_key(value, static_cast<int32_t>(value), kK);
  return std::string(k.begin(), k.end());
}

// The parameter is M, the most keys a node may hold. The index under test is open in slot_, and
// the test applies each change to it and to a std::set that holds the expected keys.
class IndexModelTest : public ::testing::TestWithParam<int16_t> {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    shape_ = {kK, GetParam(), qvtest::node_size_for(kK, GetParam()), 400, 9};
    path_ = dir_.file("MODEL.DAT");
    qvtest::write_empty_index(path_, shape_);
    slot_ = qvtest::open_index_file(path_, shape_);
    // A fatal failure in SetUp keeps the test body from running with a negative slot.
    ASSERT_GE(slot_, 0);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  // The checker's invariants, and the keys in order equal to the model's.
  void check_against(const std::set<std::string>& model, const std::string& step) {
    uint8_t stored[kIndexHeaderSize];
    ASSERT_EQ(read_record(stored, 0, kIndexHeaderSize, slot_), kOk);
    IndexHeader h;
    unpack_index_header(stored, &h);
    // Record 0 of the slot is the header, so node n is simply record n.
    qvtools::NodeReader read = [&](int32_t n, uint8_t* buffer) {
      return read_record(buffer, n, shape_.node_size, slot_) == kOk;
    };
    qvtools::TreeCheckOptions options;
    options.collect_keys = true;
    qvtools::TreeFigures figures;
    qvtools::Report report;
    bool sound = qvtools::check_index_tree(h, shape_.node_size, read, options, &figures, &report, "model");
    std::string errors;
    for (const std::string& e : report.errors) errors += e + "\n";
    ASSERT_TRUE(sound) << step << "\n" << errors;
    // The set iterates in sorted order, so a lost, extra or misplaced key fails here even when the
    // tree itself is sound.
    ASSERT_EQ(figures.keys_in_order, std::vector<std::string>(model.begin(), model.end())) << step;
    max_depth_ = std::max<int>(max_depth_, h.depth);
  }

  int32_t search(const std::string& key, int16_t mode) {
    // The search gets a copy, so the caller's key stays as it was.
    std::vector<uint8_t> buffer(key.begin(), key.end());
    return search_index(buffer.data(), kK, mode, slot_);
  }

  // A key ends in its record number, 4 bytes with the high byte first, which is what a successful
  // search returns.
  static int32_t record_of(const std::string& key) {
    return static_cast<int32_t>(get_be32(key.data() + key.size() - 4));
  }

  qvtest::TempDir dir_;
  qvtest::IndexShape shape_;
  std::string path_;
  int16_t slot_ = -1;
  int max_depth_ = 0;
};

TEST_P(IndexModelTest, RandomStepsKeepTheTreeSoundAndEqualToTheModel) {
  // The seed is fixed for each M (1004 and 1005), so a step number in a failure message leads to
  // the same step in the next run.
  std::mt19937 random(static_cast<unsigned>(1000 + GetParam()));
  std::set<std::string> model;
  // Phases that grow the tree, churn it and empty it again, so that every
  // kind of split, rotation, merge and borrow meets every depth.
  const struct {
    int steps;
    int insert_percent;
  } phases[] = {{700, 85}, {700, 50}, {700, 15}, {400, 90}, {800, 5}};
  int step = 0;
  for (const auto& phase : phases) {
    for (int i = 0; i < phase.steps; ++i, ++step) {
      uint32_t value = random() % 3000 + 1;
      std::string key = key_text(value);
      std::string what;
      if (static_cast<int>(random() % 100) < phase.insert_percent) {
        // The step still counts, but the check and the searches are skipped, as nothing changed.
        if (model.count(key)) continue;  // keys are unique: the record number is in them
        ASSERT_EQ(insert_index_key(reinterpret_cast<const uint8_t*>(key.data()), slot_), kOk) << step;
        model.insert(key);
        what = "insert " + std::to_string(value);
      } else {
        // Now and then a key that is not there: 33, nothing changes.
        if (!model.empty() && random() % 4 != 0) {
          auto it = model.begin();
          std::advance(it, static_cast<long>(random() % model.size()));
          key = *it;
        }
        // A value drawn at random may be present by chance, so the model decides the expected
        // result, and it must be asked before the erase.
        int16_t expected = model.count(key) ? kOk : kKeyNotInIndex;
        ASSERT_EQ(delete_index_key(reinterpret_cast<const uint8_t*>(key.data()), slot_), expected) << step;
        model.erase(key);
        what = "delete " + std::to_string(record_of(key));
      }
      check_against(model, "step " + std::to_string(step) + ": " + what);
      // Searches from a random key in every mode.
      std::string probe = key_text(random() % 3002);
      // Probes run from 0 to 3001, one past each end of the values inserted. Mode 1 wants the
      // first key above the probe, -1 the last key below it, 0 the key itself: with keys 5 and 9
      // and probe 5, that is record 9, not found and record 5.
      auto after = model.upper_bound(probe);
      auto at = model.lower_bound(probe);
      ASSERT_EQ(search(probe, 1), after == model.end() ? kSearchNotFound : record_of(*after)) << step;
      ASSERT_EQ(search(probe, -1), at == model.begin() ? kSearchNotFound : record_of(*std::prev(at))) << step;
      ASSERT_EQ(search(probe, 0), at != model.end() && *at == probe ? record_of(probe) : kSearchNotFound) << step;
    }
  }
  // Guards the test's reach: with M = 4, three levels hold at most 124 keys (31 nodes of 4), so
  // the growing phases must get past that.
  EXPECT_GE(max_depth_, 4);
}

// An even and an odd M, both with a minimum of 2 keys below the root.
INSTANTIATE_TEST_SUITE_P(KeysPerNode, IndexModelTest, ::testing::Values(4, 5),
                         [](const ::testing::TestParamInfo<int16_t>& info) {
                           return "M" + std::to_string(info.param);
                         });

}  // namespace
