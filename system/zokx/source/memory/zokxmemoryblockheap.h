#pragma once
// General heap: reserves and commits its whole size from the operating system
// when created and sub-allocates it with a zokxMspace built inside the block.

#include <atomic>

#include "memory/zokxmemoryblock.h"

class zokxMemoryBlockHeap final : public zokxMemoryBlock {
 public:
  // The name is borrowed: the heap keeps the caller's pointer.
  explicit zokxMemoryBlockHeap(const char* name);
  ~zokxMemoryBlockHeap() override;

  // Reserves `size` bytes and builds the mspace in them. When the system
  // refuses the pages or the size is too small for an mspace (992 bytes or
  // less), the heap stays uncreated (id -1) and allocates nothing.
  void Create(int id, uint64_t size, bool locked) override;
  void Destroy() override;
  void* Allocate(size_t size, int kind, bool flag, const char* file, int line) override;
  void* AllocateZeroed(size_t elementSize, size_t count) override;
  void* Reallocate(void* memory, size_t size) override;
  void* AllocateAligned(size_t size, size_t alignment, int kind, bool flag, const char* file, int line) override;
  bool Free(void* memory) override;
  uint64_t GetSize() const override;
  void* GetBase() const override;
  int GetId() const override;
  const char* GetName() const override;
  bool Contains(const void* memory) const override;
  zokxMspace* GetBackingAllocator() const override;
  // The address space the heap reserved, or would have, when its pages
  // were refused (0 before Create).
  uint64_t GetReservedSize() const { return reserved_; }

 private:
  void Release();

  std::atomic<int> id_{-1};
  std::atomic<zokxMspace*> mspace_{nullptr};
  char* base_ = nullptr;
  const char* name_;
  uint64_t extent_ = 0;
  uint64_t reserved_ = 0;
};
