#include "memory/zokxmemoryblockchild.h"

#include <algorithm>

#include "memory/zokxmspace.h"

zokxMemoryBlockChild::zokxMemoryBlockChild(const char* name) : name_(name) {}

void zokxMemoryBlockChild::Attach(int id, zokxMemoryBlock* parent, bool) {
  parent_.store(parent, std::memory_order_relaxed);
  id_.store(id, std::memory_order_relaxed);
}

void zokxMemoryBlockChild::Destroy() {
  parent_.store(nullptr, std::memory_order_relaxed);
  id_.store(-1, std::memory_order_relaxed);
}

zokxMspace* zokxMemoryBlockChild::ParentMspace() const {
  zokxMemoryBlock* parent = parent_.load(std::memory_order_relaxed);
  return parent != nullptr ? parent->GetBackingAllocator() : nullptr;
}

void* zokxMemoryBlockChild::Allocate(size_t size, int, bool, const char*, int) {
  zokxMspace* msp = ParentMspace();
  return msp != nullptr ? zokxMspaceMalloc(msp, size) : nullptr;
}

void* zokxMemoryBlockChild::AllocateZeroed(size_t elementSize, size_t count) {
  zokxMspace* msp = ParentMspace();
  return msp != nullptr ? zokxMspaceCalloc(msp, count, elementSize) : nullptr;
}

void* zokxMemoryBlockChild::Reallocate(void* memory, size_t size) {
  zokxMspace* msp = ParentMspace();
  if (msp == nullptr) return nullptr;
  if (memory != nullptr && !Contains(memory)) return nullptr;
  return zokxMspaceRealloc(msp, memory, size);
}

void* zokxMemoryBlockChild::AllocateAligned(size_t size, size_t alignment, int, bool, const char*, int) {
  zokxMspace* msp = ParentMspace();
  return msp != nullptr ? zokxMspaceMemalign(msp, std::max<size_t>(16, alignment), size) : nullptr;
}

bool zokxMemoryBlockChild::Free(void* memory) {
  zokxMspace* msp = ParentMspace();
  if (msp == nullptr || !Contains(memory)) return false;
  zokxMspaceFree(msp, memory);
  return true;
}

int zokxMemoryBlockChild::GetId() const { return id_.load(std::memory_order_relaxed); }

const char* zokxMemoryBlockChild::GetName() const { return name_; }

bool zokxMemoryBlockChild::Contains(const void* memory) const {
  zokxMemoryBlock* parent = parent_.load(std::memory_order_relaxed);
  if (parent == nullptr) return false;
  const char* base = static_cast<const char*>(parent->GetBase());
  const char* p = static_cast<const char*>(memory);
  return base != nullptr && p >= base && static_cast<uint64_t>(p - base) < parent->GetSize();
}
