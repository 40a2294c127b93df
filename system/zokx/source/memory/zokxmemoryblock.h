#pragma once
// Abstract heap. A heap id is a small non-negative integer; the heap manager
// maps each id to one heap object. Three kinds exist: the general heap (its
// own pages, sub-allocated by a zokxMspace), the child heap (an id and name of
// its own on the memory of a parent general heap) and the stack heap (a 3 MiB
// linear allocator).
//
// The base class answers every query with "nothing": null pointers, 0 sizes,
// false. The kind, flag, file and line arguments of the allocation calls are
// accepted by every heap and used by none.

#include <cstddef>
#include <cstdint>

struct zokxMspace;

class zokxMemoryBlock {
 public:
  virtual ~zokxMemoryBlock() = default;

  virtual void Attach(int id, zokxMemoryBlock* parent, bool flag);
  virtual void Create(int id, uint64_t size, bool locked);
  virtual void Destroy();
  virtual void Reset();
  virtual void* Allocate(size_t size, int kind, bool flag, const char* file, int line);
  virtual void* AllocateZeroed(size_t elementSize, size_t count);
  virtual void* Reallocate(void* memory, size_t size);
  virtual void* AllocateAligned(size_t size, size_t alignment, int kind, bool flag, const char* file, int line);
  // Releases `memory` when this heap contains it; false (and nothing
  // released) otherwise.
  virtual bool Free(void* memory);
  virtual uint64_t GetSize() const;
  virtual uint64_t GetUsedSize() const;
  virtual uint64_t GetFreeSize() const;
  virtual void* GetBase() const;

  virtual int GetId() const = 0;
  virtual const char* GetName() const = 0;
  virtual bool Contains(const void* memory) const = 0;

  virtual zokxMspace* GetBackingAllocator() const;
};
