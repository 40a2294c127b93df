#include "std/zokxstlallocator.h"

#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockmanager.h"

namespace {
// Heap 0 is never created. The table is asked for even then: whatever is
// built with an allocator is built after the table, so the table outlives it.
// Objects of static storage holding containers (the document manager's
// records and release queue) are destroyed at exit, and their releases look
// the table up (the table itself uses C-runtime memory, so making it here
// does not come back to this allocator).
zokxMemoryBlock* HeapOf(int id) {
  zokxMemoryBlockManager* table = GetMemoryBlockManager();
  if (id == 0) return nullptr;
  return table->GetHeap(id);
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
