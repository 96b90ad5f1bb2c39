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
// cut from chunks; a freed block goes on its size class's free stack on the
// freeing thread and serves the next block of that class.
// The chunks stay for the program's life: the blocks of the rows freed
// after a load serve the rows of the next. A thread that ends hands its
// free lists to the other threads. Under AddressSanitizer every block is a
// heap allocation of its own, so the sanitizer sees each one.
// Blocks are aligned to 8 bytes, those of a multiple of 16 bytes to 16,
// those of a multiple of 64 bytes to 64.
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

// The freed blocks of one size class on one thread: a stack of their
// addresses, not a list through the blocks. The blocks a load takes were
// freed long ago and are far from the processor; taking the next one from
// a list would wait for the memory of the one before, while the addresses
// on a stack lie side by side and the blocks a few ahead can be fetched
// while this one is filled.
struct TFreeStack
{
  void **Items;
  std::size_t Count;
  std::size_t Capacity;
};

// One thread's free stacks and the rest of its current chunk. Trivially
// destructible, so a block freed while the thread ends (by another
// thread-local's destructor) still finds it; TPoolEnd marks it ended.
struct TThreadPool
{
  TFreeStack Free[KClasses];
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
      TFreeStack &stack = threadPool.Free[c];
      if (stack.Count > 0)
      {
        // The other threads take them as a list through the blocks.
        for (std::size_t i = 0; i + 1 < stack.Count; ++i)
          static_cast<TFreeBlock *>(stack.Items[i])->Next = static_cast<TFreeBlock *>(stack.Items[i + 1]);
        static_cast<TFreeBlock *>(stack.Items[stack.Count - 1])->Next = nullptr;
        OrphanBlocks().Give(c, static_cast<TFreeBlock *>(stack.Items[0]),
                            static_cast<TFreeBlock *>(stack.Items[stack.Count - 1]));
      }
      std::free(stack.Items);
      stack = TFreeStack{};
    }
    if (static_cast<std::size_t>(threadPool.End - threadPool.Next) >= KLargest)
      OrphanBlocks().GiveRest(threadPool.Next, threadPool.End);
    threadPool.Next = threadPool.End = nullptr;
    threadPool.Ended = true;
  }
};

void Start(TThreadPool &pool)
{
  if (!pool.Started)
  {
    // Hands the blocks on when the thread ends.
    static thread_local TPoolEnd end;
    (void)end;
    pool.Started = true;
  }
}

// Puts the block on the stack; false when the stack cannot grow.
bool Push(TFreeStack &stack, void *block)
{
  if (stack.Count == stack.Capacity)
  {
    const std::size_t capacity = stack.Capacity == 0 ? 256 : stack.Capacity * 2;
    void *items = std::realloc(stack.Items, capacity * sizeof(void *));
    if (!items)
      return false;
    stack.Items = static_cast<void **>(items);
    stack.Capacity = capacity;
  }
  stack.Items[stack.Count++] = block;
  return true;
}

// Blocks of a multiple of 16 bytes start at a multiple of 16, as memory
// from the heap does, and those of a multiple of a cache line (64 bytes) at
// a multiple of 64: a 64-byte field then sits in one line instead of two,
// and a load that makes rows by the ten thousand waits for half as many
// lines. The bytes to skip before the next block of that size.
std::size_t AlignmentGap(const char *next, std::size_t blockSize)
{
  const std::uintptr_t alignment = blockSize % 64 == 0 ? 64 : (blockSize % 16 == 0 ? 16 : 1);
  return static_cast<std::size_t>((alignment - (reinterpret_cast<std::uintptr_t>(next) & (alignment - 1))) &
                                  (alignment - 1));
}

void *AllocateBlock(std::size_t size)
{
  const std::size_t sizeClass = SizeClass(size);
  const std::size_t blockSize = (sizeClass + 1) * KGrain;
  TThreadPool &pool = threadPool;
  if (pool.Ended)
    return ::operator new(blockSize);
  Start(pool);
  TFreeStack &stack = pool.Free[sizeClass];
  if (stack.Count > 0)
  {
    void *block = stack.Items[--stack.Count];
#if defined(__GNUC__)
    // The block taken a few blocks from now is fetched while this one
    // and the next are filled.
    constexpr std::size_t KAhead = 4;
    if (stack.Count >= KAhead)
    {
      const char *ahead = static_cast<const char *>(stack.Items[stack.Count - KAhead]);
      for (std::size_t line = 0; line < blockSize && line < 256; line += 64)
        __builtin_prefetch(ahead + line, 1);
    }
#endif
    return block;
  }
  if (static_cast<std::size_t>(pool.End - pool.Next) < blockSize + AlignmentGap(pool.Next, blockSize))
  {
    // Blocks of ended threads first, before a new chunk.
    if (TFreeBlock *list = OrphanBlocks().TakeAll(sizeClass))
    {
      for (TFreeBlock *block = list->Next; block;)
      {
        TFreeBlock *next = block->Next;
        if (!Push(stack, block))
        {
          // The rest goes back for later.
          TFreeBlock *last = block;
          while (last->Next)
            last = last->Next;
          OrphanBlocks().Give(sizeClass, block, last);
          break;
        }
        block = next;
      }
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
  TThreadPool &pool = threadPool;
  if (!pool.Ended)
    Start(pool);
  if (pool.Ended || !Push(pool.Free[sizeClass], block))
  {
    auto *free = static_cast<TFreeBlock *>(block);
    free->Next = nullptr;
    OrphanBlocks().Give(sizeClass, free, free);
  }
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
