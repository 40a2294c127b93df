#include "memory/zoscheap.h"

#include <bit>
#include <cstring>

namespace {

constexpr uint64_t kHeapGranule = 64;
// A surplus at least this large is split off as a block of its own.
constexpr uint64_t kHeapSplitSurplus = 128;

int HeapHighestBit(uint64_t value) { return 63 - std::countl_zero(value); }

uint8_t* HeapPayload(zoscHeapBlock* block) { return reinterpret_cast<uint8_t*>(block) + kZoscHeapHeaderSize; }

zoscHeapBlock* HeapBlockOf(void* payload) {
  return reinterpret_cast<zoscHeapBlock*>(static_cast<uint8_t*>(payload) - kZoscHeapHeaderSize);
}

uintptr_t HeapAlignUp(uintptr_t value, uintptr_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

// Rounds a request to the granule and then to the width of its second-level
// class, in 64 bits so that the largest requests cannot wrap.
uint64_t HeapRoundRequest(uint64_t size) {
  uint64_t rounded = (size + kHeapGranule - 1) & ~(kHeapGranule - 1);
  if (rounded < kHeapGranule) rounded = kHeapGranule;
  const uint64_t step = uint64_t{1} << (HeapHighestBit(rounded) - 5);
  return (rounded + step - 1) & ~(step - 1);
}

// Splits the payload beyond `keep` bytes off as a free block when the surplus
// is large enough.
void HeapSplitTail(zoscHeap* heap, zoscHeapBlock* block, uint64_t keep) {
  if (block->size < keep + kHeapSplitSurplus) return;
  auto* rest = reinterpret_cast<zoscHeapBlock*>(HeapPayload(block) + keep);
  std::memset(rest, 0, sizeof(*rest));
  rest->size = block->size - keep - kZoscHeapHeaderSize;
  rest->nextPhysical = block->nextPhysical;
  rest->previousPhysical = block;
  if (rest->nextPhysical != nullptr) rest->nextPhysical->previousPhysical = rest;
  block->nextPhysical = rest;
  block->size = keep;
  zoscHeapInsertFree(heap, rest);
}

void HeapMarkInUse(zoscHeapBlock* block) {
  block->state = kZoscHeapBlockInUse;
  block->nextFree = nullptr;
  block->previousFree = nullptr;
}

bool HeapOwnsPayload(const zoscHeap* heap, const void* payload) {
  if (heap->initialBlock == nullptr) return false;
  const auto address = reinterpret_cast<uintptr_t>(payload);
  const auto first = reinterpret_cast<uintptr_t>(heap->initialBlock) + kZoscHeapHeaderSize;
  const auto end = reinterpret_cast<uintptr_t>(heap->initialBlock) + heap->heapSize;
  return address >= first && address < end && (address - first) % kHeapGranule == 0;
}

}  // namespace

void zoscHeapClear(zoscHeap* heap) { std::memset(heap, 0, sizeof(*heap)); }

uint32_t zoscHeapInitWithBlock(zoscHeap* heap, void* firstBlock, size_t size) {
  zoscHeapClear(heap);
  size &= ~static_cast<size_t>(kHeapGranule - 1);
  if (size > 0xFFFFFFC0u) size = 0xFFFFFFC0u;
  if (firstBlock == nullptr || size < kZoscHeapHeaderSize + kHeapGranule) return 0;
  auto* block = static_cast<zoscHeapBlock*>(firstBlock);
  std::memset(block, 0, sizeof(*block));
  block->size = size - kZoscHeapHeaderSize;
  heap->initialBlock = block;
  heap->lowestBlock = block;
  heap->heapSize = static_cast<uint32_t>(size);
  zoscHeapInsertFree(heap, block);
  return 0;
}

uint32_t zoscHeapInit(void* block, size_t blockSize) {
  auto* heap = static_cast<zoscHeap*>(block);
  const auto start = reinterpret_cast<uintptr_t>(block);
  const uintptr_t first = HeapAlignUp(start, kHeapGranule) + kZoscHeapFirstBlockOffset;
  if (blockSize < sizeof(zoscHeap)) return 0;
  if (start + blockSize <= first) {
    zoscHeapClear(heap);
    return 0;
  }
  return zoscHeapInitWithBlock(heap, reinterpret_cast<void*>(first), start + blockSize - first);
}

void zoscHeapMapInsert(uint64_t size, int* firstLevel, int* secondLevel) {
  const int high = HeapHighestBit(size);
  *firstLevel = high - 5;
  *secondLevel = static_cast<int>((size >> (high - 5)) & 31);
}

uint64_t zoscHeapMapSearch(uint64_t size, int* firstLevel, int* secondLevel) {
  const uint64_t rounded = HeapRoundRequest(size);
  zoscHeapMapInsert(rounded, firstLevel, secondLevel);
  return rounded;
}

void zoscHeapInsertFree(zoscHeap* heap, zoscHeapBlock* block) {
  int f = 0;
  int s = 0;
  zoscHeapMapInsert(block->size, &f, &s);
  block->previousFree = nullptr;
  block->nextFree = heap->freeLists[f][s];
  if (block->nextFree != nullptr) block->nextFree->previousFree = block;
  heap->freeLists[f][s] = block;
  heap->firstLevelBitmap |= 1u << f;
  heap->secondLevelBitmaps[f] |= 1u << s;
  heap->freeBytes += static_cast<uint32_t>(block->size);
  block->state = kZoscHeapBlockFree;
}

void zoscHeapRemoveFree(zoscHeap* heap, zoscHeapBlock* block, int firstLevel, int secondLevel) {
  if (firstLevel < 0) zoscHeapMapInsert(block->size, &firstLevel, &secondLevel);
  if (block->previousFree != nullptr) {
    block->previousFree->nextFree = block->nextFree;
  } else {
    heap->freeLists[firstLevel][secondLevel] = block->nextFree;
  }
  if (block->nextFree != nullptr) block->nextFree->previousFree = block->previousFree;
  if (heap->freeLists[firstLevel][secondLevel] == nullptr) {
    heap->secondLevelBitmaps[firstLevel] &= ~(1u << secondLevel);
    if (heap->secondLevelBitmaps[firstLevel] == 0) heap->firstLevelBitmap &= ~(1u << firstLevel);
  }
  block->nextFree = nullptr;
  block->previousFree = nullptr;
  heap->freeBytes -= static_cast<uint32_t>(block->size);
}

zoscHeapBlock* zoscHeapFindFree(zoscHeap* heap, uint64_t size, uint64_t* roundedSize) {
  int f = 0;
  int s = 0;
  *roundedSize = zoscHeapMapSearch(size, &f, &s);
  if (f >= kZoscHeapFirstLevels) return nullptr;
  uint32_t seconds = heap->secondLevelBitmaps[f] & (~0u << s);
  if (seconds == 0) {
    const uint32_t firsts = f + 1 < 32 ? heap->firstLevelBitmap & (~0u << (f + 1)) : 0;
    if (firsts == 0) return nullptr;
    f = std::countr_zero(firsts);
    seconds = heap->secondLevelBitmaps[f];
  }
  s = std::countr_zero(seconds);
  zoscHeapBlock* block = heap->freeLists[f][s];
  zoscHeapRemoveFree(heap, block, f, s);
  return block;
}

void* zoscHeapAllocate(zoscHeap* heap, size_t size) {
  if (size == 0 || size > kZoscHeapMaxRequest) return nullptr;
  uint64_t rounded = 0;
  zoscHeapBlock* block = zoscHeapFindFree(heap, size, &rounded);
  if (block == nullptr) return nullptr;
  HeapSplitTail(heap, block, rounded);
  HeapMarkInUse(block);
  return HeapPayload(block);
}

void* zoscHeapAllocateAligned(zoscHeap* heap, size_t size, size_t alignment) {
  if (alignment <= kHeapGranule) return zoscHeapAllocate(heap, size);
  if (size == 0 || size > kZoscHeapMaxRequest || !std::has_single_bit(alignment)) return nullptr;
  uint64_t request = (uint64_t{size} + alignment - 1) & ~(uint64_t{alignment} - 1);
  uint64_t minimum = 0;
  zoscHeapBlock* block = nullptr;
  for (;;) {
    uint64_t rounded = 0;
    block = zoscHeapFindFree(heap, request, &rounded);
    if (block == nullptr) return nullptr;
    if (minimum == 0) minimum = rounded;
    const auto address = reinterpret_cast<uintptr_t>(HeapPayload(block));
    if (address % alignment == 0) break;
    uint64_t front = alignment - address % alignment;
    while (front < kHeapSplitSurplus) front += alignment;
    if (block->size >= minimum + front) {
      // The front bytes become a free block of their own; the aligned rest
      // carries on.
      auto* rest = reinterpret_cast<zoscHeapBlock*>(HeapPayload(block) + front - kZoscHeapHeaderSize);
      std::memset(rest, 0, sizeof(*rest));
      rest->size = block->size - front;
      rest->nextPhysical = block->nextPhysical;
      rest->previousPhysical = block;
      if (rest->nextPhysical != nullptr) rest->nextPhysical->previousPhysical = rest;
      block->nextPhysical = rest;
      block->size = front - kZoscHeapHeaderSize;
      zoscHeapInsertFree(heap, block);
      block = rest;
      break;
    }
    zoscHeapInsertFree(heap, block);
    request += alignment;
    if (request > kZoscHeapMaxRequest) return nullptr;
  }
  HeapSplitTail(heap, block, minimum);
  HeapMarkInUse(block);
  return HeapPayload(block);
}

void zoscHeapRelease(zoscHeap* heap, void* payload) {
  if (payload == nullptr || !HeapOwnsPayload(heap, payload)) return;
  zoscHeapBlock* block = HeapBlockOf(payload);
  if (block->state != kZoscHeapBlockInUse) return;
  zoscHeapBlock* previous = block->previousPhysical;
  if (previous != nullptr && previous->state == kZoscHeapBlockFree &&
      HeapPayload(previous) + previous->size == reinterpret_cast<uint8_t*>(block)) {
    zoscHeapRemoveFree(heap, previous, -1, -1);
    previous->size += kZoscHeapHeaderSize + block->size;
    previous->nextPhysical = block->nextPhysical;
    if (previous->nextPhysical != nullptr) previous->nextPhysical->previousPhysical = previous;
    block->state = kZoscHeapBlockBuilding;
    block = previous;
  }
  zoscHeapBlock* next = block->nextPhysical;
  if (next != nullptr && next->state == kZoscHeapBlockFree &&
      HeapPayload(block) + block->size == reinterpret_cast<uint8_t*>(next)) {
    zoscHeapRemoveFree(heap, next, -1, -1);
    block->size += kZoscHeapHeaderSize + next->size;
    block->nextPhysical = next->nextPhysical;
    if (block->nextPhysical != nullptr) block->nextPhysical->previousPhysical = block;
    next->state = kZoscHeapBlockBuilding;
  }
  zoscHeapInsertFree(heap, block);
}

uint32_t zoscHeapGetFreeBytes(const zoscHeap* heap, uint32_t* out) {
  *out = heap->freeBytes;
  return 0;
}
