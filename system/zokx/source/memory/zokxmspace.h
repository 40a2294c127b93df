#pragma once
// A general-purpose allocator that lives entirely inside a caller's block
// (an "mspace"): two-level segregated fit, constant-time allocation and
// release, every block 16-aligned. With the lock flag, every call is
// serialised by the mspace's own lock, so several threads may share it.

#include <cstddef>

struct zokxMspace;

// Smallest block an mspace can be built in is one byte more than this.
constexpr size_t kZokxMspaceMinimumBlock = 992;

// Builds an mspace inside [base, base + size). Null when the block is too
// small (992 bytes or less).
zokxMspace* zokxMspaceCreate(void* base, size_t size, bool locked);
// Ends the mspace. Returns the bytes it released of its own (always 0: the
// caller owns the block).
size_t zokxMspaceDestroy(zokxMspace* msp);

// Null when no free block fits. A size of 0 gives a block of the smallest size.
void* zokxMspaceMalloc(zokxMspace* msp, size_t size);
// Zeroed count * size bytes; null on overflow or exhaustion.
void* zokxMspaceCalloc(zokxMspace* msp, size_t count, size_t size);
// Grows or shrinks in place where it can, else moves. Null memory allocates;
// size 0 releases and returns null. On failure the old block is untouched.
void* zokxMspaceRealloc(zokxMspace* msp, void* memory, size_t size);
// Alignment below 16 is raised to 16; it must be a power of two (else null).
void* zokxMspaceMemalign(zokxMspace* msp, size_t alignment, size_t size);
// Null is ignored. The memory must come from this mspace.
void zokxMspaceFree(zokxMspace* msp, void* memory);

// Bytes of the caller's block the mspace manages (its size at creation).
size_t zokxMspaceSystemBytes(const zokxMspace* msp);
// Usable bytes of an allocated block (at least what was asked).
size_t zokxMspaceUsableSize(const void* memory);

struct zokxMspaceStats {
  size_t freeBytes = 0;  // payload bytes of free blocks
  size_t usedBytes = 0;  // payload bytes of allocated blocks
  size_t freeBlocks = 0;
  size_t usedBlocks = 0;
  size_t largestFree = 0;   // payload bytes of the largest free block
  size_t capacity = 0;      // payload bytes of the single free block of a fresh mspace
  bool consistent = false;  // the block chain and the free lists agree
};
// Walks every block (under the lock) and cross-checks the free lists.
zokxMspaceStats zokxMspaceInspect(zokxMspace* msp);
