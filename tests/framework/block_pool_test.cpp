#include "framework/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace block_pool_test
{

#if defined(__SANITIZE_ADDRESS__)
#define POOL_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_BYPASSED 1
#endif
#endif
#ifndef POOL_BYPASSED
#define POOL_BYPASSED 0
#endif

std::vector<void *> Allocate(std::size_t size, int count)
{
  std::vector<void *> blocks;
  for (int i = 0; i < count; ++i)
  {
    void *block = FwAllocateBlock(size);
    // The whole block is the caller's.
    std::memset(block, 0xA5, size);
    blocks.push_back(block);
  }
  return blocks;
}

void Free(const std::vector<void *> &blocks, std::size_t size)
{
  for (void *block : blocks)
    FwFreeBlock(block, size);
}

std::set<void *> AsSet(const std::vector<void *> &blocks)
{
  return std::set<void *>(blocks.begin(), blocks.end());
}

// Each block starts where its size needs it: fields of 64 bytes sit in one
// cache line, members that want the heap's alignment get it.
TEST(BlockPool, BlocksAreAlignedAsTheirSizeNeeds)
{
  struct TCase
  {
    std::size_t Size;
    std::uintptr_t Alignment;
  };
  const std::vector<TCase> cases{{8, 8},  {24, 8},   {32, 16}, {40, 8},   {48, 16},  {64, 64},
                                 {72, 8}, {128, 64}, {200, 8}, {256, 64}, {2048, 64}};
  std::vector<std::pair<std::vector<void *>, std::size_t>> made;
  // Sizes interleaved, as a row, its fields and its entry array are made.
  for (int round = 0; round < 50; ++round)
    for (const TCase &c : cases)
    {
      SCOPED_TRACE(c.Size);
      std::vector<void *> blocks = Allocate(c.Size, 1);
      const std::uintptr_t alignment =
          POOL_BYPASSED ? std::min<std::uintptr_t>(c.Alignment, 16) : c.Alignment;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[0]) % alignment, 0u);
      made.emplace_back(std::move(blocks), c.Size);
    }
  for (const auto &[blocks, size] : made)
    Free(blocks, size);
}

// Freed blocks serve the next blocks of their size on the thread that freed
// them, however many were freed; those of a thread that ends (even one that
// never made a block itself) serve the threads after it.
TEST(BlockPool, FreedBlocksServeTheNextOnesOfTheirSize)
{
  if (POOL_BYPASSED)
    GTEST_SKIP() << "every block is a heap allocation of its own under the sanitizer";
  // A size nothing else in the program asks for.
  constexpr std::size_t KSize = 1000;
  constexpr int KCount = 3000;

  const std::vector<void *> first = Allocate(KSize, KCount);
  Free(first, KSize);
  const std::vector<void *> again = Allocate(KSize, KCount);
  EXPECT_EQ(AsSet(again), AsSet(first));
  // The last freed is the first given.
  EXPECT_EQ(again.front(), first.back());

  // Freed on a thread that made none, taken on a new thread.
  std::thread freeing([&] { Free(again, KSize); });
  freeing.join();
  std::vector<void *> taken;
  std::thread taking([&] { taken = Allocate(KSize, KCount); });
  taking.join();
  EXPECT_EQ(AsSet(taken), AsSet(first));
  Free(taken, KSize);
}

} // namespace block_pool_test
