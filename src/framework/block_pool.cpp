#include "framework/block_pool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace
{

// Blocks of up to KLargest bytes come in size classes (multiples of KGrain)
// cut from chunks; a freed block goes on its size class's free list on the
// freeing thread and serves the next block of that class.
// The chunks stay for the program's life: the blocks of the rows freed
// after a load serve the rows of the next. A thread that ends hands its
// free lists to the other threads. Under AddressSanitizer every block is a
// heap allocation of its own, so the sanitizer sees each one.
// Blocks are aligned to 8 bytes, those of a multiple of 16 bytes to 16.
constexpr std::size_t KGrain = 8;
constexpr std::size_t KLargest = KFwLargestBlock;
constexpr std::size_t KClasses = KLargest / KGrain;
// A thread's chunks double from the first size to the last: a thread that
// makes a few blocks takes little, one that loads many rows touches few
// new pages. The last size is a huge page of the system, asked for as one
// where the system gives them on request: the first touch of a page costs
// more than filling it with rows.
constexpr std::size_t KFirstChunk = 64 * 1024;
constexpr std::size_t KLastChunk = 2 * 1024 * 1024;

struct TFreeBlock
{
  TFreeBlock *Next;
};

std::size_t SizeClass(std::size_t size)
{
  return (size + KGrain - 1) / KGrain - 1;
}

// The blocks of ended threads.
struct TOrphanBlocks
{
  std::mutex Mutex;
  TFreeBlock *Free[KClasses] = {};

  void Give(std::size_t sizeClass, TFreeBlock *first, TFreeBlock *last)
  {
    const std::lock_guard<std::mutex> lock(Mutex);
    last->Next = Free[sizeClass];
    Free[sizeClass] = first;
  }
  TFreeBlock *TakeAll(std::size_t sizeClass)
  {
    const std::lock_guard<std::mutex> lock(Mutex);
    TFreeBlock *list = Free[sizeClass];
    Free[sizeClass] = nullptr;
    return list;
  }

  // The unused ends of ended threads' chunks: threads come and go (a
  // pool's workers end when idle), and each would otherwise leave one.
  std::vector<std::pair<char *, char *>> Rests;

  void GiveRest(char *next, char *end)
  {
    const std::lock_guard<std::mutex> lock(Mutex);
    Rests.emplace_back(next, end);
  }
  bool TakeRest(std::size_t size, char *&next, char *&end)
  {
    const std::lock_guard<std::mutex> lock(Mutex);
    for (auto rest = Rests.rbegin(); rest != Rests.rend(); ++rest)
    {
      if (static_cast<std::size_t>(rest->second - rest->first) >= size)
      {
        next = rest->first;
        end = rest->second;
        Rests.erase(std::next(rest).base());
        return true;
      }
    }
    return false;
  }
};

TOrphanBlocks &OrphanBlocks()
{
  // Never destroyed: blocks of static rows are freed after any other static.
  static TOrphanBlocks *orphans = new TOrphanBlocks;
  return *orphans;
}

// One thread's free lists and the rest of its current chunk. Trivially
// destructible, so a block freed while the thread ends (by another
// thread-local's destructor) still finds it; TPoolEnd marks it ended.
struct TThreadPool
{
  TFreeBlock *Free[KClasses];
  char *Next;
  char *End;
  std::size_t ChunkSize;
  bool Started;
  bool Ended;
};

char *NewChunk(std::size_t size)
{
  if (size < KLastChunk)
    return static_cast<char *>(::operator new(size));
  void *chunk = std::aligned_alloc(KLastChunk, size);
  if (!chunk)
    throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only a hint: without huge pages the chunk is an ordinary one.
  madvise(chunk, size, MADV_HUGEPAGE);
#endif
  return static_cast<char *>(chunk);
}

thread_local TThreadPool threadPool{};

struct TPoolEnd
{
  ~TPoolEnd()
  {
    for (std::size_t c = 0; c < KClasses; ++c)
    {
      TFreeBlock *first = threadPool.Free[c];
      if (!first)
        continue;
      TFreeBlock *last = first;
      while (last->Next)
        last = last->Next;
      OrphanBlocks().Give(c, first, last);
      threadPool.Free[c] = nullptr;
    }
    if (static_cast<std::size_t>(threadPool.End - threadPool.Next) >= KLargest)
      OrphanBlocks().GiveRest(threadPool.Next, threadPool.End);
    threadPool.Next = threadPool.End = nullptr;
    threadPool.Ended = true;
  }
};

// Blocks of a multiple of 16 bytes start at a multiple of 16, as memory
// from the heap does: the bytes to skip before the next one.
std::size_t AlignmentGap(const char *next, std::size_t blockSize)
{
  return blockSize % 16 == 0 ? (reinterpret_cast<std::uintptr_t>(next) & 15) : 0;
}

void *AllocateBlock(std::size_t size)
{
  const std::size_t sizeClass = SizeClass(size);
  const std::size_t blockSize = (sizeClass + 1) * KGrain;
  TThreadPool &pool = threadPool;
  if (pool.Ended)
    return ::operator new(blockSize);
  if (!pool.Started)
  {
    // Hands the lists on when the thread ends.
    static thread_local TPoolEnd end;
    (void)end;
    pool.Started = true;
  }
  if (TFreeBlock *block = pool.Free[sizeClass])
  {
    pool.Free[sizeClass] = block->Next;
#if defined(__GNUC__)
    // The list runs through memory the rows freed long ago: the next
    // block is fetched while this one is filled.
    if (block->Next)
      __builtin_prefetch(block->Next);
#endif
    return block;
  }
  if (static_cast<std::size_t>(pool.End - pool.Next) < blockSize + AlignmentGap(pool.Next, blockSize))
  {
    // Blocks of ended threads first, before a new chunk.
    if (TFreeBlock *list = OrphanBlocks().TakeAll(sizeClass))
    {
      pool.Free[sizeClass] = list->Next;
      return list;
    }
    // The rest of the old chunk, if any, is too small for this class and
    // stays unused.
    if (!OrphanBlocks().TakeRest(blockSize + KGrain, pool.Next, pool.End))
    {
      pool.ChunkSize = pool.ChunkSize == 0 ? KFirstChunk : std::min(pool.ChunkSize * 2, KLastChunk);
      pool.Next = NewChunk(pool.ChunkSize);
      pool.End = pool.Next + pool.ChunkSize;
    }
  }
  pool.Next += AlignmentGap(pool.Next, blockSize);
  void *block = pool.Next;
  pool.Next += blockSize;
  return block;
}

void FreeBlock(void *block, std::size_t size)
{
  const std::size_t sizeClass = SizeClass(size);
  auto *free = static_cast<TFreeBlock *>(block);
  TThreadPool &pool = threadPool;
  if (pool.Ended)
  {
    OrphanBlocks().Give(sizeClass, free, free);
    return;
  }
  free->Next = pool.Free[sizeClass];
  pool.Free[sizeClass] = free;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define VINTER_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VINTER_BLOCK_POOL 0
#endif
#endif
#ifndef VINTER_BLOCK_POOL
#define VINTER_BLOCK_POOL 1
#endif

void *FwAllocateBlock(std::size_t size)
{
  if (!VINTER_BLOCK_POOL || size > KLargest)
    return ::operator new(size);
  return AllocateBlock(size);
}

void FwFreeBlock(void *block, std::size_t size)
{
  if (!VINTER_BLOCK_POOL || size > KLargest)
  {
    ::operator delete(block);
    return;
  }
  FreeBlock(block, size);
}
