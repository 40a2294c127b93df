#include "memory/zokxmemoryblockstack.h"

#include "memory/zokxmemory.h"

zokxMemoryStackAllocator::zokxMemoryStackAllocator()
    : heap_(CurrentHeap()),
      buffer_(static_cast<char*>(zokxNewAlignedInHeap(16, kZokxStackHeapSize, heap_, __FILE__, __LINE__))) {}

zokxMemoryStackAllocator::~zokxMemoryStackAllocator() {
  if (buffer_ != nullptr) zokxDeleteAlignedInHeap(buffer_, heap_);
}

void* zokxMemoryStackAllocator::Allocate(size_t size) {
  if (buffer_ == nullptr) return nullptr;
  if (size > kZokxStackHeapSize) return nullptr;
  const uint64_t rounded = (static_cast<uint64_t>(size) + 15) & ~uint64_t{15};
  const uint64_t used = used_.load(std::memory_order_relaxed);
  if (used + rounded > kZokxStackHeapSize) return nullptr;
  used_.store(used + rounded, std::memory_order_relaxed);
  return buffer_ + used;
}

bool zokxMemoryStackAllocator::Contains(const void* memory) const {
  return buffer_ != nullptr && static_cast<uint64_t>(static_cast<const char*>(memory) - buffer_) < kZokxStackHeapSize;
}

namespace {
int IdOf(const zokxMemoryBlock* heap) { return heap != nullptr ? heap->GetId() : 0; }
}  // namespace

zokxMemoryBlockStack::zokxMemoryBlockStack(const char* name) : home_(CurrentHeap()), name_(name) {
  zorxInitRecursiveLock(&lock_);
}

zokxMemoryBlockStack::~zokxMemoryBlockStack() {
  Destroy();
  zorxDestroyLock(&lock_);
}

void zokxMemoryBlockStack::Create(int id, uint64_t, bool) {
  if (stack_.load(std::memory_order_relaxed) == nullptr) {
    // The allocator object and its buffer live in the captured heap.
    PushHeapId(IdOf(home_));
    void* memory = zokxNewInHeap(sizeof(zokxMemoryStackAllocator), home_, __FILE__, __LINE__);
    if (memory != nullptr) stack_.store(new (memory) zokxMemoryStackAllocator());
    PopHeapId();
  }
  id_.store(id, std::memory_order_relaxed);
}

void zokxMemoryBlockStack::Destroy() {
  // Detach first, so that the buffer no longer counts as this heap's memory
  // when it goes back to the heap it came from.
  zokxMemoryStackAllocator* stack = stack_.exchange(nullptr);
  if (stack == nullptr) return;
  PushHeapId(IdOf(home_));
  zokxDestroy(stack);
  PopHeapId();
}

void zokxMemoryBlockStack::Reset() {
  if (zokxMemoryStackAllocator* stack = stack_.load()) stack->Reset();
}

void* zokxMemoryBlockStack::Bump(size_t size) {
  zorxRecursiveLock(&lock_);
  zokxMemoryStackAllocator* stack = stack_.load(std::memory_order_relaxed);
  void* memory = stack != nullptr ? stack->Allocate(size) : nullptr;
  zorxRecursiveUnlock(&lock_);
  return memory;
}

void* zokxMemoryBlockStack::Allocate(size_t size, int, bool, const char*, int) { return Bump(size); }

void* zokxMemoryBlockStack::AllocateZeroed(size_t elementSize, size_t) { return Bump(elementSize); }

void* zokxMemoryBlockStack::AllocateAligned(size_t size, size_t, int, bool, const char*, int) { return Bump(size); }

bool zokxMemoryBlockStack::Free(void* memory) { return Contains(memory); }

uint64_t zokxMemoryBlockStack::GetSize() const { return kZokxStackHeapSize; }

uint64_t zokxMemoryBlockStack::GetUsedSize() const {
  zokxMemoryStackAllocator* stack = stack_.load();
  return stack != nullptr ? stack->GetUsedSize() : 0;
}

uint64_t zokxMemoryBlockStack::GetFreeSize() const { return kZokxStackHeapSize - GetUsedSize(); }

int zokxMemoryBlockStack::GetId() const { return id_.load(std::memory_order_relaxed); }

const char* zokxMemoryBlockStack::GetName() const { return name_; }

bool zokxMemoryBlockStack::Contains(const void* memory) const {
  zokxMemoryStackAllocator* stack = stack_.load();
  return stack != nullptr && stack->Contains(memory);
}
