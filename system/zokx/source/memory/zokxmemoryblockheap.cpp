#include "memory/zokxmemoryblockheap.h"

#include <algorithm>
#include <cstdint>

#include "kxdebugprintf.h"
#include "memory/zokxmspace.h"
#include "os/os.h"

zokxMemoryBlockHeap::zokxMemoryBlockHeap(const char* name) : name_(name) {}

zokxMemoryBlockHeap::~zokxMemoryBlockHeap() { Release(); }

void zokxMemoryBlockHeap::Create(int id, uint64_t size, bool locked) {
  if (mspace_.load(std::memory_order_relaxed) != nullptr) return;
  if (size > SIZE_MAX) return;
  reserved_ = size;
  void* base = os::ReservePages(static_cast<size_t>(size));
  if (base == nullptr) {  // the heap stays uncreated
    kxDebugPrintf("ブロック(%s,size=%d)の生成に失敗\n", name_, static_cast<int>(size));
    return;
  }
  zokxMspace* msp = zokxMspaceCreate(base, static_cast<size_t>(size), locked);
  if (msp == nullptr) {
    os::ReleasePages(base, static_cast<size_t>(size));
    return;
  }
  base_ = static_cast<char*>(base);
  extent_ = zokxMspaceSystemBytes(msp);
  mspace_.store(msp, std::memory_order_release);
  id_.store(id, std::memory_order_release);
}

void zokxMemoryBlockHeap::Release() {
  zokxMspace* msp = mspace_.load(std::memory_order_relaxed);
  if (msp == nullptr) return;
  if (zokxMspaceDestroy(msp) != 0) return;
  os::ReleasePages(base_, static_cast<size_t>(reserved_));
  id_.store(-1, std::memory_order_relaxed);
  mspace_.store(nullptr, std::memory_order_relaxed);
  base_ = nullptr;
  extent_ = 0;
  reserved_ = 0;
}

void zokxMemoryBlockHeap::Destroy() { Release(); }

void* zokxMemoryBlockHeap::Allocate(size_t size, int, bool, const char*, int) {
  zokxMspace* msp = mspace_.load(std::memory_order_acquire);
  return msp != nullptr ? zokxMspaceMalloc(msp, size) : nullptr;
}

void* zokxMemoryBlockHeap::AllocateZeroed(size_t elementSize, size_t count) {
  zokxMspace* msp = mspace_.load(std::memory_order_acquire);
  return msp != nullptr ? zokxMspaceCalloc(msp, count, elementSize) : nullptr;
}

void* zokxMemoryBlockHeap::Reallocate(void* memory, size_t size) {
  zokxMspace* msp = mspace_.load(std::memory_order_acquire);
  if (msp == nullptr) return nullptr;
  if (memory != nullptr && !Contains(memory)) return nullptr;
  return zokxMspaceRealloc(msp, memory, size);
}

void* zokxMemoryBlockHeap::AllocateAligned(size_t size, size_t alignment, int, bool, const char*, int) {
  zokxMspace* msp = mspace_.load(std::memory_order_acquire);
  return msp != nullptr ? zokxMspaceMemalign(msp, std::max<size_t>(16, alignment), size) : nullptr;
}

bool zokxMemoryBlockHeap::Free(void* memory) {
  if (!Contains(memory)) return false;
  zokxMspaceFree(mspace_.load(std::memory_order_acquire), memory);
  return true;
}

uint64_t zokxMemoryBlockHeap::GetSize() const { return extent_; }

void* zokxMemoryBlockHeap::GetBase() const { return base_; }

int zokxMemoryBlockHeap::GetId() const { return id_.load(std::memory_order_relaxed); }

const char* zokxMemoryBlockHeap::GetName() const { return name_; }

bool zokxMemoryBlockHeap::Contains(const void* memory) const {
  if (mspace_.load(std::memory_order_acquire) == nullptr) return false;
  const char* p = static_cast<const char*>(memory);
  return p >= base_ && static_cast<uint64_t>(p - base_) < extent_;
}

zokxMspace* zokxMemoryBlockHeap::GetBackingAllocator() const { return mspace_.load(std::memory_order_acquire); }
