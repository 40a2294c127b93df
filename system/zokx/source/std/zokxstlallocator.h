#pragma once
// Allocator part of containers, strings and engine objects: it remembers the
// heap that was current when it was built (null meaning the C runtime).
//
// zokxStlAllocator is the non-template part (engine objects derive from it to
// own a heap); zokxStdAllocator<T> is the standard allocator built on it that
// the containers use. Every allocation and release of a container follows the
// rule of the owner's heap: push the allocator's heap id, allocate on that
// heap (or release under it), pop.

#include <cstddef>
#include <cstdint>
#include <new>

#include "memory/zokxmemory.h"

class zokxMemoryBlock;

class zokxStlAllocator {
 public:
  // Captures the heap of CurrentHeapId().
  zokxStlAllocator();
  // Takes the heap of `heapId` (null for 0, a negative id or an empty slot).
  explicit zokxStlAllocator(int heapId);
  zokxStlAllocator(const zokxStlAllocator&) = default;
  zokxStlAllocator& operator=(const zokxStlAllocator&) = default;
  virtual ~zokxStlAllocator() = default;

  // PushHeapId(GetHeapId()) / PopHeapId().
  virtual void PushHeap();
  virtual void PopHeap();

  // The heap's id, or 0 without a heap.
  int GetHeapId() const;
  zokxMemoryBlock* GetHeap() const { return heap_; }
  void SetSecondFlag() { secondFlag_ = 1; }
  uint8_t GetFlag() const { return flag_; }
  uint8_t GetSecondFlag() const { return secondFlag_; }

 protected:
  zokxMemoryBlock* heap_;
  uint8_t flag_ = 1;        // handed to zokxAllocInHeap by list node allocation
  uint8_t secondFlag_ = 0;  // set by SetSecondFlag; not read by the allocator
  uint32_t word_ = 0;
};

// Element stores of containers: allocated on the allocator's heap with its
// heap pushed; failure throws std::bad_alloc as the standard containers
// require.
void* zokxContainerAllocate(const zokxStlAllocator& owner, size_t bytes, size_t alignment);
void zokxContainerRelease(const zokxStlAllocator& owner, void* memory);

template <class T>
class zokxStdAllocator : public zokxStlAllocator {
 public:
  using value_type = T;
  using size_type = size_t;
  using difference_type = ptrdiff_t;
  // Moving or swapping a container moves its storage, which belongs to the
  // source's heap, so the heap travels with it. A copy keeps the source's
  // heap (select_on_container_copy_construction copies the allocator).
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using propagate_on_container_copy_assignment = std::false_type;
  using is_always_equal = std::false_type;

  template <class U>
  struct rebind {
    using other = zokxStdAllocator<U>;
  };

  zokxStdAllocator() = default;
  explicit zokxStdAllocator(int heapId) : zokxStlAllocator(heapId) {}
  zokxStdAllocator(const zokxStdAllocator&) = default;
  zokxStdAllocator& operator=(const zokxStdAllocator&) = default;
  template <class U>
  zokxStdAllocator(const zokxStdAllocator<U>& other) noexcept : zokxStlAllocator(other) {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(zokxContainerAllocate(*this, n * sizeof(T), alignof(T)));
  }
  void deallocate(T* p, size_t) noexcept { zokxContainerRelease(*this, p); }

  template <class U>
  bool operator==(const zokxStdAllocator<U>& other) const noexcept {
    return heap_ == other.GetHeap();
  }
};
