// The in-memory sort of a run and the comparison of typed keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "lib/sort/sort_state.h"
#include "lib/text/byte_order.h"

namespace {

// Only the leading number counts, so entries with equal numbers compare as 0 and the sort may
// leave them in either order.
int16_t compare_first_int(const void* a, const void* b) {
  int32_t x, y;
  std::memcpy(&x, a, 4);
  std::memcpy(&y, b, 4);
  return x < y ? -1 : x > y ? 1 : 0;
}

// Entries of 12 bytes: a number to sort by, then the entry's input position.
std::vector<uint8_t> entries_of(const std::vector<int32_t>& keys) {
  std::vector<uint8_t> area(keys.size() * 12);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::memcpy(&area[i * 12], &keys[i], 4);
    // The position fills the last four bytes of the entry, and bytes 4 to 7 stay zero. The test
    // later uses it to find the key an entry started with.
    put_le32(&area[i * 12 + 8], static_cast<uint32_t>(i));
  }
  return area;
}

std::vector<int32_t> keys_of(const std::vector<uint8_t>& area) {
  std::vector<int32_t> keys(area.size() / 12);
  for (std::size_t i = 0; i < keys.size(); ++i) std::memcpy(&keys[i], &area[i * 12], 4);
  return keys;
}

// A sequence that sends a middle-pivot quicksort into its worst partitions.
std::vector<int32_t> middle_pivot_killer(int n) {
  // Plays the sort forward: position[k] is the original index of the entry now at k. Each round
  // gives the smallest unused value to the middle of what remains, then swaps it to the front as
  // the sort would, so each partition splits off a single entry. For n = 4 the result is {2, 0, 1,
  // 3}.
  std::vector<int32_t> order(static_cast<std::size_t>(n));
  std::vector<int> position(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) position[static_cast<std::size_t>(i)] = i;
  for (int i = 0; i < n; ++i) {
    int lo = i, hi = n - 1;
    int mid = lo + (hi - lo) / 2;
    order[static_cast<std::size_t>(position[static_cast<std::size_t>(mid)])] = i;
    std::swap(position[static_cast<std::size_t>(mid)], position[static_cast<std::size_t>(i)]);
  }
  return order;
}

TEST(QuicksortEntries, SortsEveryShapeOfInputAndKeepsEachEntryWhole) {
  // The fixed seed gives the same inputs on each run.
  std::mt19937 random(5);
  std::vector<std::vector<int32_t>> inputs = {{}, {1}, {2, 1}, {1, 1}, middle_pivot_killer(3000)};
  for (int n : {3, 17, 256, 4097}) {
    std::vector<int32_t> v(static_cast<std::size_t>(n));
    // Values run from -500 to 499, so 4097 of them must contain duplicates.
    for (auto& x : v) x = static_cast<int32_t>(random() % 1000) - 500;
    inputs.push_back(v);
    std::sort(v.begin(), v.end());
    inputs.push_back(v);
    std::reverse(v.begin(), v.end());
    inputs.push_back(v);
    inputs.push_back(std::vector<int32_t>(static_cast<std::size_t>(n), 7));
  }
  for (const auto& keys : inputs) {
    std::vector<uint8_t> area = entries_of(keys);
    quicksort_entries(area.data(), static_cast<int32_t>(keys.size()), 12, compare_first_int);
    std::vector<int32_t> expected = keys;
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(keys_of(area), expected) << keys.size();
    // Each entry still carries its own position: the keys moved with them.
    for (std::size_t i = 0; i < keys.size(); ++i)
      ASSERT_EQ(keys[get_le32(&area[i * 12 + 8])], keys_of(area)[i]);
  }
}

struct KeyCase {
  char type;
  // 'D' makes the part descending; any other character leaves it ascending.
  char order;
  int16_t length;
  std::vector<uint8_t> a, b;
  int expected;  // sign
};

TEST(CompareSortKeys, ComparesEachTypeAsItsNumbersWithItsOwnOrder) {
  auto d = [](double v) {
    std::vector<uint8_t> b(8);
    put_le_double(b.data(), v);
    return b;
  };
  // In the 'J' case 0x80000000 is negative as a signed number and 0x7F000000 positive; ascending
  // order would give -1, and the descending part turns it into 1.
  std::vector<KeyCase> cases = {
      {'D', ' ', 8, d(-1.5), d(0.25), -1},
      {'H', 'D', 8, d(-1.5), d(0.25), 1},
      {'L', ' ', 4, {0xFF, 0xFF, 0xFF, 0xFE}, {0x00, 0x00, 0x00, 0x01}, -1},  // -2 < 1
      {'J', 'D', 4, {0x80, 0, 0, 0}, {0x7F, 0, 0, 0}, 1},
      {'I', ' ', 2, {0x80, 0x00}, {0x00, 0x01}, -1},
      {'I', ' ', 2, {0x12, 0x34}, {0x12, 0x34}, 0},
      {'T', ' ', 2, {0x80, 0x00}, {0x7F, 0xFF}, 1},  // bytes compare unsigned
      {'Y', 'D', 1, {0x01}, {0x02}, 1},
  };
  for (const KeyCase& c : cases) {
    // The comparison reads its key layout from the global g_sort, so each case starts from a fresh
    // state.
    g_sort = SortState{};
    g_sort.typed = true;
    g_sort.part_count = 1;
    g_sort.parts[0] = {c.type, c.order == 'D', c.length};
    g_sort.key_length = c.length;
    int16_t r = compare_sort_keys(c.a.data(), c.b.data());
    // Only the sign of the result is compared, not its size.
    EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.type << c.order;
  }
}

TEST(CompareSortKeys, EqualKeysFallBackOnTheRecordNumbers) {
  g_sort = SortState{};
  g_sort.key_length = 4;
  g_sort.entry_size = 8;
  uint8_t a[8] = {'k', 'e', 'y', 's'}, b[8] = {'k', 'e', 'y', 's'};
  // With entry_size 8 the record number is read at offset 8 - 4 = 4, right after the key.
  put_le32(a + 4, 9);
  put_le32(b + 4, 10);
  EXPECT_EQ(compare_sort_keys(a, b), 0);
  EXPECT_LT(compare_sort_entries(a, b), 0);
  EXPECT_GT(compare_sort_entries(b, a), 0);
}

}  // namespace
