// The sound engine's memory pool: a two-level segregated-fit allocator laid
// into a block of client memory. First level by the highest set bit of the
// size, second level by the next five bits; 64-byte granularity, 64-byte
// block headers right before each payload, merging of physical neighbours on
// release. Constant time apart from the retry loop of aligned requests.
// The pool is not thread-safe: its owner wraps every call in a lock.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kZoscHeapFirstLevels = 27;
constexpr int kZoscHeapSecondLevels = 32;
// The first block's header sits this far after the 64-byte-aligned start of
// the client block; the control record lives before it.
constexpr uint32_t kZoscHeapFirstBlockOffset = 7104;
constexpr uint32_t kZoscHeapHeaderSize = 64;
constexpr uint32_t kZoscHeapMaxRequest = 0xFFFFFFBD;

enum zoscHeapBlockState : uint64_t {
  kZoscHeapBlockBuilding = 0,
  kZoscHeapBlockFree = 1,
  kZoscHeapBlockInUse = 2,
};

// The 64 bytes right before a payload.
struct zoscHeapBlock {
  zoscHeapBlock* nextPhysical;
  zoscHeapBlock* previousPhysical;
  zoscHeapBlock* nextFree;
  zoscHeapBlock* previousFree;
  uint64_t size;  // payload bytes, a multiple of 64
  uint64_t state;
  uint64_t reserved[2];
};
static_assert(sizeof(zoscHeapBlock) == kZoscHeapHeaderSize);

// The control record at the start of the client block.
struct zoscHeap {
  zoscHeapBlock* initialBlock;
  uint32_t heapSize;   // bytes from the initial block to the end of the client block
  uint32_t freeBytes;  // payload bytes of all free blocks
  zoscHeapBlock* freeLists[kZoscHeapFirstLevels][kZoscHeapSecondLevels];
  uint32_t firstLevelBitmap;
  uint32_t secondLevelBitmaps[kZoscHeapFirstLevels];
  zoscHeapBlock* lowestBlock;
};
static_assert(sizeof(zoscHeap) <= kZoscHeapFirstBlockOffset);

// Lays a pool into the block: the control record at its start, one free block
// of (heap size - 64) payload bytes at the aligned start + 7104. A block too
// small for a first block leaves an empty pool. Returns 0.
uint32_t zoscHeapInit(void* block, size_t blockSize);
// The same with a first block the caller placed; size counts from it.
uint32_t zoscHeapInitWithBlock(zoscHeap* heap, void* firstBlock, size_t size);
// Clears the control record only.
void zoscHeapClear(zoscHeap* heap);

// Null for 0 bytes, more than 0xFFFFFFBD bytes, or when nothing fits.
void* zoscHeapAllocate(zoscHeap* heap, size_t size);
// Payload aligned to the alignment (64 or less: the plain 64-byte alignment).
void* zoscHeapAllocateAligned(zoscHeap* heap, size_t size, size_t alignment);
// Null, payloads outside the pool and blocks not in use are ignored.
void zoscHeapRelease(zoscHeap* heap, void* payload);
uint32_t zoscHeapGetFreeBytes(const zoscHeap* heap, uint32_t* out);

// Class where a free block of that payload size is filed.
void zoscHeapMapInsert(uint64_t size, int* firstLevel, int* secondLevel);
// Rounds the size up so that every block of the returned class is at least
// that large; answers the rounded size.
uint64_t zoscHeapMapSearch(uint64_t size, int* firstLevel, int* secondLevel);
// A free block of at least the size, already taken off its list, or null.
// roundedSize receives the request rounded as by zoscHeapMapSearch.
zoscHeapBlock* zoscHeapFindFree(zoscHeap* heap, uint64_t size, uint64_t* roundedSize);
// Takes the block off its list; a first level of -1 computes the class.
void zoscHeapRemoveFree(zoscHeap* heap, zoscHeapBlock* block, int firstLevel, int secondLevel);
// Files the block as free at the head of its class.
void zoscHeapInsertFree(zoscHeap* heap, zoscHeapBlock* block);
