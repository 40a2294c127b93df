#pragma once
// Stack heap: a 3 MiB linear allocator that hands out memory in order, in
// steps of 16 bytes, and never frees single blocks; Reset gives it all back.

#include <atomic>

#include "memory/zokxmemoryblock.h"
#include "renderbridge/zorxthread.h"

constexpr uint64_t kZokxStackHeapSize = 0x300000;  // 3 MiB

// The linear allocator of a stack heap. Its buffer is taken from the heap
// that is current when it is built (the C runtime for heaps the manager
// makes).
class zokxMemoryStackAllocator {
 public:
  zokxMemoryStackAllocator();
  ~zokxMemoryStackAllocator();
  zokxMemoryStackAllocator(const zokxMemoryStackAllocator&) = delete;
  zokxMemoryStackAllocator& operator=(const zokxMemoryStackAllocator&) = delete;

  // Null when the request does not fit in what is left; 0 bytes returns the
  // current top and consumes nothing.
  void* Allocate(size_t size);
  void Reset() { used_.store(0, std::memory_order_relaxed); }
  bool Contains(const void* memory) const;
  uint64_t GetUsedSize() const { return used_.load(std::memory_order_relaxed); }
  bool HasBuffer() const { return buffer_ != nullptr; }

 private:
  zokxMemoryBlock* heap_;
  char* buffer_ = nullptr;
  // Written under the stack heap's lock, read by the size queries without it.
  std::atomic<uint64_t> used_{0};
};

class zokxMemoryBlockStack final : public zokxMemoryBlock {
 public:
  explicit zokxMemoryBlockStack(const char* name);
  ~zokxMemoryBlockStack() override;

  // Builds the 3 MiB stack allocator; the size is ignored.
  void Create(int id, uint64_t size, bool locked) override;
  // Deletes the stack allocator; the id stays.
  void Destroy() override;
  void Reset() override;
  void* Allocate(size_t size, int kind, bool flag, const char* file, int line) override;
  // Bump allocation of elementSize bytes (count is not used), not cleared.
  void* AllocateZeroed(size_t elementSize, size_t count) override;
  // Every block is 16-aligned; larger alignments are not honoured.
  void* AllocateAligned(size_t size, size_t alignment, int kind, bool flag, const char* file, int line) override;
  // Releases nothing; true when the stack holds the memory.
  bool Free(void* memory) override;
  uint64_t GetSize() const override;
  uint64_t GetUsedSize() const override;
  uint64_t GetFreeSize() const override;
  int GetId() const override;
  const char* GetName() const override;
  bool Contains(const void* memory) const override;

 private:
  void* Bump(size_t size);

  // The heap that was current when the stack heap was built: its allocator
  // object and buffer live there.
  zokxMemoryBlock* home_;
  std::atomic<zokxMemoryStackAllocator*> stack_{nullptr};
  std::atomic<int> id_{-1};
  const char* name_;
  struct zorxRecursiveLock lock_;  // held around every bump
};
