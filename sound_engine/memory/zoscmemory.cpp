#include "memory/zoscmemory.h"

#include <optional>

#include "os/os.h"

namespace {

struct MemoryState {
  zoscHeap* pool = nullptr;
  zoscAllocatorCallbacks client;            // kept across runs
  std::optional<os::CriticalSection> lock;  // made by the start, closed by the stop
};

MemoryState& Memory() {
  static MemoryState state;
  return state;
}

}  // namespace

zoscResult zoscMemoryStart(void* block, uint32_t blockSize, const zoscAllocatorCallbacks* callbacks) {
  MemoryState& memory = Memory();
  memory.lock.emplace();
  memory.pool = nullptr;
  if (block != nullptr && blockSize != 0) {
    zoscHeapInit(block, blockSize);
    memory.pool = static_cast<zoscHeap*>(block);
    return kZoscOk;
  }
  if (callbacks != nullptr) memory.client = *callbacks;
  if (memory.client.allocate == nullptr || memory.client.allocateAligned == nullptr || memory.client.free == nullptr) {
    return kZoscOutOfMemory;
  }
  return kZoscOk;
}

void zoscMemoryStop() {
  Memory().pool = nullptr;
  Memory().lock.reset();
}

zoscHeap* zoscMemoryPool() { return Memory().pool; }

void* zoscAlloc(size_t size) {
  MemoryState& memory = Memory();
  if (memory.pool == nullptr) {
    return memory.client.allocate != nullptr ? memory.client.allocate(size) : nullptr;
  }
  memory.lock->Lock();
  void* result = zoscHeapAllocate(memory.pool, size);
  memory.lock->Unlock();
  return result;
}

void* zoscAllocAligned(size_t alignment, size_t size) {
  MemoryState& memory = Memory();
  if (memory.pool == nullptr) {
    return memory.client.allocateAligned != nullptr ? memory.client.allocateAligned(alignment, size) : nullptr;
  }
  memory.lock->Lock();
  void* result = zoscHeapAllocateAligned(memory.pool, size, alignment);
  memory.lock->Unlock();
  return result;
}

void zoscFree(void* block) {
  if (block == nullptr) return;
  MemoryState& memory = Memory();
  if (memory.pool == nullptr) {
    if (memory.client.free != nullptr) memory.client.free(block);
    return;
  }
  memory.lock->Lock();
  zoscHeapRelease(memory.pool, block);
  memory.lock->Unlock();
}

uint32_t zoscMemoryFreeBytes() {
  MemoryState& memory = Memory();
  if (memory.pool == nullptr) return 0;
  uint32_t free = 0;
  memory.lock->Lock();
  zoscHeapGetFreeBytes(memory.pool, &free);
  memory.lock->Unlock();
  return free;
}
