#include "memory/zokxmemoryblockmanager.h"

#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockchild.h"
#include "memory/zokxmemoryblockheap.h"
#include "memory/zokxmemoryblockstack.h"

namespace {
// Heap objects live in C-runtime memory: every manager operation that makes
// or deletes them runs with heap 0 pushed.
struct HeapZero : zokxScopedHeapId {
  HeapZero() : zokxScopedHeapId(0) {}
};

constexpr size_t kProbeFirst = 0x1400000;  // 20 MiB
constexpr size_t kProbeStep = 10240;
}  // namespace

zokxMemoryBlockManager* GetMemoryBlockManager() {
  static zokxMemoryBlockManager manager;
  return &manager;
}

zokxMemoryBlockManager::zokxMemoryBlockManager() = default;

zokxMemoryBlockManager::~zokxMemoryBlockManager() {
  HeapZero zero;
  for (zokxMemoryBlock*& heap : slots_) {
    delete heap;
    heap = nullptr;
  }
}

void zokxMemoryBlockManager::SetHeapCount(int n) {
  HeapZero zero;
  slots_.assign(n > 0 ? static_cast<size_t>(n) : 0, nullptr);
}

bool zokxMemoryBlockManager::SlotFree(int id) const {
  return id >= 0 && static_cast<size_t>(id) < slots_.size() && slots_[static_cast<size_t>(id)] == nullptr;
}

void zokxMemoryBlockManager::CreateHeap(int id, const char* name, uint64_t size, bool locked) {
  if (!SlotFree(id)) return;
  HeapZero zero;
  zokxMemoryBlock* heap = new zokxMemoryBlockHeap(name);
  slots_[static_cast<size_t>(id)] = heap;
  heap->Create(id, size, locked);
}

void zokxMemoryBlockManager::CreateStackHeap(int id, const char* name, uint64_t size) {
  if (!SlotFree(id)) return;
  HeapZero zero;
  zokxMemoryBlock* heap = new zokxMemoryBlockStack(name);
  slots_[static_cast<size_t>(id)] = heap;
  heap->Create(id, size, true);
}

void zokxMemoryBlockManager::CreateChildHeap(int id, const char* name, zokxMemoryBlock* parent) {
  if (!SlotFree(id)) return;
  HeapZero zero;
  zokxMemoryBlock* heap = new zokxMemoryBlockChild(name);
  slots_[static_cast<size_t>(id)] = heap;
  heap->Attach(id, parent, true);
}

void zokxMemoryBlockManager::CreateChildHeap(int id, const char* name, zokxMemoryBlock* parent, uint64_t) {
  CreateChildHeap(id, name, parent);
}

void zokxMemoryBlockManager::DestroyHeap(int id) {
  zokxMemoryBlock* heap = GetHeap(id);
  if (heap == nullptr) return;
  HeapZero zero;
  // Children of this heap would point at a deleted object: detach them.
  for (zokxMemoryBlock* other : slots_) {
    auto* child = dynamic_cast<zokxMemoryBlockChild*>(other);
    if (child != nullptr && child->GetParent() == heap) child->Destroy();
  }
  heap->Destroy();
  delete heap;
  slots_[static_cast<size_t>(id)] = nullptr;
}

zokxMemoryBlock* zokxMemoryBlockManager::FindHeapContaining(const void* memory) const {
  // Heaps with memory of their own first; a child answers for its parent's
  // block only when the parent is not in the table.
  zokxMemoryBlock* child = nullptr;
  for (zokxMemoryBlock* heap : slots_) {
    if (heap == nullptr || !heap->Contains(memory)) continue;
    if (heap->GetBase() != nullptr || heap->GetSize() != 0) return heap;
    if (child == nullptr) child = heap;
  }
  return child;
}

uint64_t zokxMemoryBlockManager::GetTotalSize() const {
  uint64_t total = 0;
  for (zokxMemoryBlock* heap : slots_) {
    if (heap != nullptr) total += heap->GetSize();
  }
  return total;
}

uint64_t zokxMemoryBlockManager::GetTotalUsed() const {
  uint64_t total = 0;
  for (zokxMemoryBlock* heap : slots_) {
    if (heap != nullptr) total += heap->GetUsedSize();
  }
  return total;
}

void zokxMemoryBlockManager::ProbeLargestBlock() {
  for (size_t size = kProbeFirst; size > kProbeStep; size -= kProbeStep) {
    if (void* memory = zokxMemAlloc(size, kZokxAllocRaw, __FILE__, __LINE__)) {
      zokxDelete(memory);
      return;
    }
  }
}
