#include "lib/text/heap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>

namespace {

int64_t offset_of(const void* p) { return heap_offset(p); }

// The arena's invariants: the chain runs from 0 to the end marker without a
// gap or an overlap, every block is a multiple of 8 bytes, and (after a
// free) no two free blocks stand side by side.
void expect_sound_chain(bool joined) {
  std::vector<HeapBlockView> chain = heap_chain();
  ASSERT_FALSE(chain.empty());
  EXPECT_EQ(chain.front().offset, 0);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const HeapBlockView& b = chain[i];
    ASSERT_EQ(b.next, chain[i + 1].offset);
    ASSERT_GT(b.next, b.offset);
    EXPECT_EQ((b.next - b.offset) % 8, 0);
    EXPECT_GE(b.next - b.offset, 2 * kHeapHeaderSize) << "a block with no usable bytes";
    EXPECT_TRUE(b.state == kBlockFree || b.state == kBlockInUse);
    if (joined && i + 2 < chain.size()) {
      EXPECT_FALSE(b.state == kBlockFree && chain[i + 1].state == kBlockFree) << "at " << b.offset;
    }
  }
  EXPECT_EQ(chain.back().offset, kHeapEndMarker);
  EXPECT_EQ(chain.back().state, kBlockEndMarker);
}

// Whether some free block could hold size bytes (and leave a usable rest).
bool some_free_block_fits(int32_t size) {
  int32_t rounded = (size + 7) / 8 * 8;
  for (const HeapBlockView& b : heap_chain())
    if (b.state == kBlockFree && rounded < b.next - b.offset - 2 * kHeapHeaderSize) return true;
  return false;
}

class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_arena(); }
  void TearDown() override { reset_arena(); }
};

TEST_F(HeapTest, FirstAllocationStartsAfterTheFirstHeader) {
  EXPECT_TRUE(heap_chain().empty());
  void* p = allocate_memory(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(offset_of(p), 8);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
  std::vector<HeapBlockView> chain = heap_chain();
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0].next, 16);
  EXPECT_EQ(chain[1].offset, 16);
  EXPECT_EQ(chain[1].state, kBlockFree);
  EXPECT_EQ(chain[1].next, kHeapEndMarker);
  EXPECT_EQ(get_block_size(p), 8);
}

TEST_F(HeapTest, ABlockThatWouldLeaveEightBytesOrFewerIsPassedOver) {
  const int32_t usable = kHeapEndMarker - kHeapHeaderSize;  // of the one free block
  EXPECT_EQ(allocate_memory(usable), nullptr);
  EXPECT_EQ(allocate_memory(usable - 8), nullptr);
  EXPECT_EQ(allocate_memory(usable - 15), nullptr);  // rounds up to usable - 8
  void* p = allocate_memory(usable - 16);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(get_block_size(p), usable - 16);
  expect_sound_chain(true);
}

TEST_F(HeapTest, RefusesSizesOfZeroAndBelow) {
  EXPECT_EQ(allocate_memory(0), nullptr);
  EXPECT_EQ(allocate_memory(-1), nullptr);
  EXPECT_EQ(allocate_memory(INT32_MIN), nullptr);
  EXPECT_EQ(allocate_memory(INT32_MAX), nullptr);
}

TEST_F(HeapTest, HoldsTheSortBuffer) {
  void* p = allocate_memory(40960);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(get_block_size(p), 40960);
  std::memset(p, 0x5a, 40960);
  expect_sound_chain(true);
}

TEST_F(HeapTest, FreedNeighboursJoinForALargerRequest) {
  void* a = allocate_memory(100);  // 104 bytes
  void* b = allocate_memory(200);  // 200 bytes
  void* c = allocate_memory(8);    // keeps a and b apart from the free rest
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(free_memory(a), 0);
  EXPECT_EQ(free_memory(b), 0);
  expect_sound_chain(true);
  EXPECT_EQ(get_block_size(a), 0);
  // 104 + 8 + 200 usable bytes in one block now: 296 leaves 16 of them.
  void* joined = allocate_memory(296);
  EXPECT_EQ(joined, a);
  EXPECT_EQ(get_block_size(c), 8);
}

TEST_F(HeapTest, ResetForgetsEveryBlock) {
  for (int i = 0; i < 10; ++i) ASSERT_NE(allocate_memory(1000), nullptr);
  reset_arena();
  EXPECT_TRUE(heap_chain().empty());
  EXPECT_EQ(offset_of(allocate_memory(5)), 8);
}

TEST_F(HeapTest, GetBlockSizeOfWhatIsNotABlock) {
  char* p = static_cast<char*>(allocate_memory(32));
  int local = 0;
  EXPECT_EQ(get_block_size(p + 8), 0);
  EXPECT_EQ(get_block_size(&local), 0);
  EXPECT_EQ(get_block_size(nullptr), 0);
  EXPECT_EQ(free_memory(nullptr), 0);
}

// A long random run of allocations and frees: the chain stays sound, blocks
// never overlap (each keeps its own fill), and null comes only when no free
// block fits after joining.
TEST_F(HeapTest, RandomRunKeepsTheInvariants) {
  std::mt19937 random(20261226);
  struct Live {
    int32_t size;
    uint8_t fill;
  };
  std::map<uint8_t*, Live> live;
  int refusals = 0;
  for (int step = 0; step < 20000; ++step) {
    bool allocate = live.empty() || random() % 100 < 55;
    if (allocate) {
      int32_t size = random() % 10 == 0 ? 1 + static_cast<int32_t>(random() % 20000)
                                        : 1 + static_cast<int32_t>(random() % 600);
      auto* p = static_cast<uint8_t*>(allocate_memory(size));
      if (!p) {
        ++refusals;
        EXPECT_FALSE(some_free_block_fits(size)) << "refused " << size << " at step " << step;
        expect_sound_chain(true);
        continue;
      }
      EXPECT_EQ(offset_of(p) % 8, 0);
      EXPECT_GE(get_block_size(p), size);
      auto fill = static_cast<uint8_t>(random());
      std::memset(p, fill, static_cast<std::size_t>(size));
      live[p] = {size, fill};
      expect_sound_chain(false);
    } else {
      auto it = live.begin();
      std::advance(it, static_cast<long>(random() % live.size()));
      for (int32_t i = 0; i < it->second.size; ++i)
        ASSERT_EQ(it->first[i], it->second.fill) << "block at " << offset_of(it->first) << " overwritten";
      EXPECT_EQ(free_memory(it->first), 0);
      live.erase(it);
      expect_sound_chain(true);
    }
    if (HasFatalFailure() || HasFailure()) break;
  }
  EXPECT_GT(refusals, 0) << "the run should fill the arena now and then";
}

// The message goes to the console (line feeds as CR LF); the death test sees
// standard error.
void console_to_stderr() {
  std::fflush(stdout);
  dup2(2, 1);
}

TEST(HeapDeathTest, DoubleFreeEndsTheRun) {
  reset_arena();
  void* p = allocate_memory(10);
  EXPECT_EQ(free_memory(p), 0);
  EXPECT_EXIT(
      {
        console_to_stderr();
        free_memory(p);
      },
      ::testing::ExitedWithCode(1), "\r\nAllocation Error\\. 0008\r\n");
  reset_arena();
}

TEST(HeapDeathTest, FreeOfAPointerThatIsNoBlockEndsTheRun) {
  reset_arena();
  auto* p = static_cast<char*>(allocate_memory(64));
  EXPECT_EXIT(
      {
        console_to_stderr();
        free_memory(p + 16);
      },
      ::testing::ExitedWithCode(1), "Allocation Error\\. 0018");
  reset_arena();
}

#if defined(__SANITIZE_ADDRESS__)
// In the sanitizer build, free arena bytes are poisoned.
TEST(HeapDeathTest, UseAfterFreeIsCaughtInTheSanitizerBuild) {
  reset_arena();
  auto* p = static_cast<volatile char*>(allocate_memory(16));
  p[0] = 'x';
  free_memory(const_cast<char*>(p));
  EXPECT_DEATH(p[0] = 'y', "use-after-poison");
  reset_arena();
}
#endif

}  // namespace
