#include "std/zokxstlallocator.h"

#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockmanager.h"

namespace {
// Heap 0 is never created; answering it here also keeps the manager's own
// construction (whose table uses C-runtime memory) from looking itself up.
zokxMemoryBlock* HeapOf(int id) {
  if (id == 0) return nullptr;
  return GetMemoryBlockManager()->GetHeap(id);
}

// Where the element stores of every container are tagged.
constexpr int kContainerLine = 98;
}  // namespace

zokxStlAllocator::zokxStlAllocator() : heap_(HeapOf(CurrentHeapId())) {}

zokxStlAllocator::zokxStlAllocator(int heapId) : heap_(HeapOf(heapId)) {}

void zokxStlAllocator::PushHeap() { PushHeapId(GetHeapId()); }

void zokxStlAllocator::PopHeap() { PopHeapId(); }

int zokxStlAllocator::GetHeapId() const { return heap_ != nullptr ? heap_->GetId() : 0; }

void* zokxContainerAllocate(const zokxStlAllocator& owner, size_t bytes, size_t alignment) {
  PushHeapId(owner.GetHeapId());
  void* memory = zokxNewAlignedInHeap(alignment, bytes, owner.GetHeap(), __FILE__, kContainerLine);
  PopHeapId();
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void zokxContainerRelease(const zokxStlAllocator& owner, void* memory) {
  PushHeapId(owner.GetHeapId());
  zokxDeleteAligned(memory);
  PopHeapId();
}
