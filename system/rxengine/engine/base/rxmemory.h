#pragma once
// Memory of the render engine: the memory interfaces, the alignment rule and
// the allocation entry points every engine container and object goes through.

#include <cstddef>
#include <cstdint>
#include <new>

// A table of three operations. Allocate returns a block or null, Free returns
// true, the third operation answers true.
struct rxMemoryInterface {
  void* (*Allocate)(std::size_t size, std::size_t alignment);
  bool (*Free)(void* block);
  bool (*Query)();
};

// Goes to the block pool while it is active, else to the C runtime.
extern const rxMemoryInterface rxDefaultMemory;
// Always the C runtime's aligned allocation and free.
extern const rxMemoryInterface rxSystemMemory;

// 16 or less gives 16, 8192 or more gives 8192, a power of two in between is
// kept, any other value is rounded down to the next lower power of two.
std::size_t rxNormalizeAlignment(std::size_t alignment);

// Returns null for size 0; otherwise allocates from rxDefaultMemory with the
// normalised alignment.
void* rxMemAlloc(std::size_t size, std::size_t alignment);
void* rxMemAlloc(std::size_t size);
// Does nothing for null.
void rxMemFree(void* block);

// The C runtime's aligned allocation and free, used where the pool must not be.
void* rxSystemAlloc(std::size_t size, std::size_t alignment);
void rxSystemFree(void* block);

// Adapter between a memory interface and the standard containers: allocation
// with an alignment, allocation with 16, and deallocation (the size is ignored).
struct rxAllocatorBase {
  const rxMemoryInterface* memory = &rxDefaultMemory;

  void* Allocate(std::size_t n, std::size_t alignment) const { return memory->Allocate(n, alignment); }
  void* Allocate(std::size_t n) const { return memory->Allocate(n, 16); }
  void Deallocate(void* p, std::size_t) const { memory->Free(p); }
};

// Standard-library allocator that forwards to a render-engine memory interface.
template <class T>
class rxAllocator {
 public:
  using value_type = T;

  rxAllocator() noexcept = default;
  explicit rxAllocator(const rxMemoryInterface* memory) noexcept { m_base.memory = memory; }
  template <class U>
  rxAllocator(const rxAllocator<U>& other) noexcept {
    m_base.memory = other.Memory();
  }

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t align = alignof(T) > 16 ? alignof(T) : 16;
    void* p = m_base.Allocate(n * sizeof(T) == 0 ? 1 : n * sizeof(T), align);
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) noexcept { m_base.Deallocate(p, n * sizeof(T)); }

  const rxMemoryInterface* Memory() const noexcept { return m_base.memory; }

  template <class U>
  bool operator==(const rxAllocator<U>& other) const noexcept {
    return m_base.memory == other.Memory();
  }

 private:
  rxAllocatorBase m_base;
};

// Objects of the render engine created on rxDefaultMemory. Returns null when
// memory is exhausted.
template <class T, class... Args>
T* rxNew(Args&&... args) {
  void* p = rxMemAlloc(sizeof(T), alignof(T) > 16 ? alignof(T) : 16);
  if (!p) return nullptr;
  return new (p) T(static_cast<Args&&>(args)...);
}

template <class T>
void rxDelete(T* object) {
  if (!object) return;
  object->~T();
  rxMemFree(object);
}
