#pragma once

// Small blocks for what loads and recalculations make by the hundred
// thousand and free again soon: typed fields, row objects and their field
// lists' entries. Each thread cuts them from chunks of its own and keeps the
// freed ones for the next of their size, instead of a heap allocation each;
// the chunks stay for the program's life. A block may be freed on another
// thread than the one that made it. Under AddressSanitizer every block is a
// heap allocation of its own.

#include <cstddef>
#include <new>

// Larger sizes go to the heap.
inline constexpr std::size_t KFwLargestBlock = 2048;

// Aligned to 8 bytes; a block of a multiple of 16 bytes to 16, as the heap
// aligns it, and one of a multiple of 64 bytes (a cache line) to 64.
void *FwAllocateBlock(std::size_t size);
// `size` is the size the block was asked for with.
void FwFreeBlock(void *block, std::size_t size);

// The pool as a standard allocator, for containers that belong to one row.
template <class T> struct TFwBlockAllocator
{
  using value_type = T;

  TFwBlockAllocator() noexcept = default;
  template <class U> TFwBlockAllocator(const TFwBlockAllocator<U> &) noexcept {}

  T *allocate(std::size_t n)
  {
    if (n > static_cast<std::size_t>(-1) / sizeof(T))
      throw std::bad_array_new_length();
    return static_cast<T *>(FwAllocateBlock(n * sizeof(T)));
  }
  void deallocate(T *p, std::size_t n) noexcept { FwFreeBlock(p, n * sizeof(T)); }

  template <class U> bool operator==(const TFwBlockAllocator<U> &) const noexcept { return true; }
};
