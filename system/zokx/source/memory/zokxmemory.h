#pragma once
// Current heap and tagged allocation.
//
// Every thread keeps a small stack of heap ids. Entry 0 is the base and holds
// heap 0, which is never created: while it is current, memory comes from the
// C runtime. Owners push their own heap id around everything they allocate or
// release, so a block is always released while the heap that made it is
// current.
//
// Every allocation carries a kind and the source file and line of the call.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

class zokxMemoryBlock;

// ---- Per-thread heap-id stack (no lock; acts on the calling thread only) ----

// Capacity of the stack above the base entry: pushes beyond it are ignored.
constexpr int kZokxHeapIdStackDepth = 63;

// Pushes `id` when fewer than 63 ids are pushed; otherwise does nothing.
void PushHeapId(int32_t id);
// Removes the top id; the base entry (heap 0) is never popped.
void PopHeapId();
// The id at the top of the calling thread's stack (0 when nothing is pushed).
int32_t CurrentHeapId();
// How many ids are pushed above the base entry.
int32_t HeapIdStackCount();
// The heap of CurrentHeapId(), or null (C runtime).
zokxMemoryBlock* CurrentHeap();

// Pushes a heap id for the lifetime of a scope.
class zokxScopedHeapId {
 public:
  explicit zokxScopedHeapId(int32_t id) { PushHeapId(id); }
  ~zokxScopedHeapId() { PopHeapId(); }
  zokxScopedHeapId(const zokxScopedHeapId&) = delete;
  zokxScopedHeapId& operator=(const zokxScopedHeapId&) = delete;
};

// ---- Allocation kinds (passed to the heaps, which record nothing of them) ----
constexpr int kZokxAllocObject = 0;   // single object, untagged container storage
constexpr int kZokxAllocArray = 2;    // array
constexpr int kZokxAllocRaw = 4;      // raw block of bytes
constexpr int kZokxAllocAligned = 5;  // aligned block (container and string stores)

// File tag of untagged calls.
extern const char kZokxUnknownFile[];  // "unknown"

// ---- Allocation (current heap, or an explicit heap; C runtime without one) ----
// An exhausted or uncreated heap returns null; there is no fallback.
void* zokxNew(size_t size, const char* file, int line);
void* zokxNewArray(size_t size, const char* file, int line);
void* zokxMemAlloc(size_t size, int kind, const char* file, int line);
void* zokxMemAllocKind4(size_t size, const char* file, int line);
void* zokxAllocUntagged(size_t size);
void* zokxAllocArrayUntagged(size_t size);
void* zokxNewInHeap(size_t size, zokxMemoryBlock* heap, const char* file, int line);
void* zokxNewArrayInHeap(size_t size, zokxMemoryBlock* heap, const char* file, int line);
void* zokxMemAllocInHeap(size_t size, zokxMemoryBlock* heap, const char* file, int line);
void* zokxAllocInHeap(size_t size, zokxMemoryBlock* heap, bool flag, const char* file, int line);
// Aligned forms: alignment below 16 is raised to 16.
void* zokxAllocAligned(size_t size, size_t alignment, int kind, const char* file, int line);
void* zokxNewAligned(size_t alignment, size_t size, const char* file, int line);
void* zokxNewAlignedInHeap(size_t alignment, size_t size, zokxMemoryBlock* heap, const char* file, int line);

// ---- Release ----
// Null is ignored. With a heap, the heap releases the memory only when it
// contains it (a block of another heap is left allocated). Without a heap,
// memory that lies inside a created heap is released by that heap, never by
// the C runtime; anything else goes back to the C runtime.
void zokxDelete(void* memory);
void zokxDeleteInHeap(void* memory, zokxMemoryBlock* heap);
void zokxDeleteAligned(void* memory);
void zokxDeleteAlignedInHeap(void* memory, zokxMemoryBlock* heap);

// ---- Object creation with a source tag ----
// `new (__FILE__, __LINE__) T(...)` allocates with zokxNew / zokxNewArray.
// These forms never throw: when the heap is exhausted the expression yields
// null and no constructor runs. Objects made this way are destroyed with
// zokxDestroy (single objects only).
void* operator new(size_t size, const char* file, int line) noexcept;
void* operator new[](size_t size, const char* file, int line) noexcept;
void operator delete(void* memory, const char* file, int line) noexcept;
void operator delete[](void* memory, const char* file, int line) noexcept;

#define ZOKX_NEW new (__FILE__, __LINE__)

// Runs the destructor and releases the memory with zokxDelete (under the
// current heap). Null is ignored. Works through a base pointer when the
// destructor is virtual.
template <class T>
void zokxDestroy(T* object) {
  if (object == nullptr) return;
  void* memory;
  if constexpr (std::is_polymorphic_v<T>) {
    memory = const_cast<void*>(dynamic_cast<const volatile void*>(object));
  } else {
    memory = const_cast<void*>(static_cast<const volatile void*>(object));
  }
  object->~T();
  zokxDelete(memory);
}
