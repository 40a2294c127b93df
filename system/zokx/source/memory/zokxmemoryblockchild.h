#pragma once
// Child heap: owns no memory. It has its own id and name but allocates from
// the mspace of a parent general heap, so that memory of one budget can be
// labelled by use.

#include <atomic>

#include "memory/zokxmemoryblock.h"

class zokxMemoryBlockChild final : public zokxMemoryBlock {
 public:
  explicit zokxMemoryBlockChild(const char* name);

  // Stores the id and the parent heap.
  void Attach(int id, zokxMemoryBlock* parent, bool flag) override;
  // Detaches: parent := null, id := -1.
  void Destroy() override;
  void* Allocate(size_t size, int kind, bool flag, const char* file, int line) override;
  void* AllocateZeroed(size_t elementSize, size_t count) override;
  void* Reallocate(void* memory, size_t size) override;
  void* AllocateAligned(size_t size, size_t alignment, int kind, bool flag, const char* file, int line) override;
  bool Free(void* memory) override;
  zokxMemoryBlock* GetParent() const { return parent_.load(std::memory_order_relaxed); }
  int GetId() const override;
  const char* GetName() const override;
  // True for any address in the parent's block.
  bool Contains(const void* memory) const override;

 private:
  zokxMspace* ParentMspace() const;

  std::atomic<zokxMemoryBlock*> parent_{nullptr};
  std::atomic<int> id_{-1};
  const char* name_;
};
