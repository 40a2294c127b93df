// Engine memory: every record, table, ring and buffer of the sound engine
// comes from here. The source is either the engine's pool laid into a block
// the client hands over (every pool call under the memory lock), or the
// client's own three allocation functions (called without a lock; they must
// accept concurrent calls). The source is fixed from the core start to the
// shutdown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "core/zoscresult.h"
#include "memory/zoscheap.h"

// The client's allocator, used when no memory block is given.
struct zoscAllocatorCallbacks {
  void* (*allocate)(size_t size) = nullptr;
  void* (*allocateAligned)(size_t alignment, size_t size) = nullptr;
  void (*free)(void* block) = nullptr;
};

// Chooses the source for a run: the pool inside the block when it is given
// with a non-zero size, else the callbacks (null keeps the ones an earlier
// run installed). Fails with 0x80000004 when no pool is made and one of the
// three functions is missing.
zoscResult zoscMemoryStart(void* block, uint32_t blockSize, const zoscAllocatorCallbacks* callbacks);
// Forgets the pool without walking it; the block stays the client's.
void zoscMemoryStop();

void* zoscAlloc(size_t size);
void* zoscAllocAligned(size_t alignment, size_t size);
void zoscFree(void* block);

// The engine's pool while it serves the run, else null.
zoscHeap* zoscMemoryPool();
// Free bytes of the pool under the memory lock (0 with the client allocator).
uint32_t zoscMemoryFreeBytes();

// Makes an object in engine memory; null without memory.
template <typename T, typename... Args>
T* zoscNew(Args&&... args) {
  void* memory = zoscAlloc(sizeof(T));
  if (memory == nullptr) return nullptr;
  return new (memory) T(std::forward<Args>(args)...);
}

template <typename T>
void zoscDelete(T* object) {
  if (object == nullptr) return;
  object->~T();
  zoscFree(object);
}
