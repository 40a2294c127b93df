#pragma once
// A fixed array of pointer slots allocated in the allocator's heap.

#include <cstdint>

#include "std/zokxstlallocator.h"

class zokxMemoryListOld : public zokxStlAllocator {
 public:
  // Allocates `count` null slots (none when count is 0).
  explicit zokxMemoryListOld(uint32_t count);
  ~zokxMemoryListOld() override;
  zokxMemoryListOld(const zokxMemoryListOld&) = delete;
  zokxMemoryListOld& operator=(const zokxMemoryListOld&) = delete;

  // Frees the block inside the allocator's heap (nothing when there is
  // none) and sets the count to 0.
  void Release();

  uint32_t GetCount() const { return count_; }
  void*& operator[](uint32_t index) { return slots_[index]; }
  void* operator[](uint32_t index) const { return slots_[index]; }

 private:
  void** slots_ = nullptr;
  uint32_t count_ = 0;
};
