#include "memory/zokxmemory.h"

#include <algorithm>
#include <cstdlib>

#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockmanager.h"

const char kZokxUnknownFile[] = "unknown";

namespace {

// Entry 0 is the base (heap 0); `count` ids are pushed above it. Zero
// initialisation is the start state of every thread.
struct HeapIdStack {
  int32_t ids[kZokxHeapIdStackDepth + 1];
  int32_t count;
};

thread_local HeapIdStack tlsHeapIds __attribute__((tls_model("initial-exec")));

void* RuntimeAlloc(size_t size) { return std::malloc(size); }

void* RuntimeAllocAligned(size_t size, size_t alignment) {
  void* memory = nullptr;
  if (posix_memalign(&memory, std::max<size_t>(16, alignment), size) != 0) return nullptr;
  return memory;
}

// Release with no heap current. Memory inside a created heap never reaches
// the C runtime: the heap that contains it releases it.
void RuntimeRelease(void* memory) {
  if (zokxMemoryBlock* owner = GetMemoryBlockManager()->FindHeapContaining(memory)) {
    owner->Free(memory);
    return;
  }
  std::free(memory);
}

void* AllocIn(zokxMemoryBlock* heap, size_t size, int kind, bool flag, const char* file, int line) {
  if (heap == nullptr) return RuntimeAlloc(size);
  return heap->Allocate(size, kind, flag, file, line);
}

void* AllocAlignedIn(zokxMemoryBlock* heap, size_t size, size_t alignment, int kind, const char* file, int line) {
  if (heap == nullptr) return RuntimeAllocAligned(size, alignment);
  return heap->AllocateAligned(size, alignment, kind, true, file, line);
}

// A block goes back to whoever made it: memory released while another heap
// is current (or one made with no heap current) is not that heap's to free,
// so it goes to its own heap or to the C runtime instead of being lost.
void ReleaseIn(zokxMemoryBlock* heap, void* memory) {
  if (memory == nullptr) return;
  if (heap == nullptr || !heap->Free(memory)) RuntimeRelease(memory);
}

}  // namespace

void PushHeapId(int32_t id) {
  HeapIdStack& s = tlsHeapIds;
  if (s.count < kZokxHeapIdStackDepth) {
    ++s.count;
    s.ids[s.count] = id;
  }
}

void PopHeapId() {
  HeapIdStack& s = tlsHeapIds;
  if (s.count > 0) --s.count;
}

int32_t CurrentHeapId() {
  const HeapIdStack& s = tlsHeapIds;
  return s.ids[s.count];
}

int32_t HeapIdStackCount() { return tlsHeapIds.count; }

zokxMemoryBlock* CurrentHeap() {
  const int32_t id = CurrentHeapId();
  if (id == 0) return nullptr;  // heap 0 is never created
  return GetMemoryBlockManager()->GetHeap(id);
}

void* zokxNew(size_t size, const char* file, int line) {
  return AllocIn(CurrentHeap(), size, kZokxAllocObject, true, file, line);
}
void* zokxNewArray(size_t size, const char* file, int line) {
  return AllocIn(CurrentHeap(), size, kZokxAllocArray, true, file, line);
}
void* zokxMemAlloc(size_t size, int kind, const char* file, int line) {
  return AllocIn(CurrentHeap(), size, kind, true, file, line);
}
void* zokxMemAllocKind4(size_t size, const char* file, int line) {
  return AllocIn(CurrentHeap(), size, kZokxAllocRaw, true, file, line);
}
void* zokxAllocUntagged(size_t size) {
  return AllocIn(CurrentHeap(), size, kZokxAllocObject, true, kZokxUnknownFile, 0);
}
void* zokxAllocArrayUntagged(size_t size) {
  return AllocIn(CurrentHeap(), size, kZokxAllocArray, true, kZokxUnknownFile, 0);
}
void* zokxNewInHeap(size_t size, zokxMemoryBlock* heap, const char* file, int line) {
  return AllocIn(heap, size, kZokxAllocObject, true, file, line);
}
void* zokxNewArrayInHeap(size_t size, zokxMemoryBlock* heap, const char* file, int line) {
  return AllocIn(heap, size, kZokxAllocArray, true, file, line);
}
void* zokxMemAllocInHeap(size_t size, zokxMemoryBlock* heap, const char* file, int line) {
  return AllocIn(heap, size, kZokxAllocRaw, true, file, line);
}
void* zokxAllocInHeap(size_t size, zokxMemoryBlock* heap, bool flag, const char* file, int line) {
  return AllocIn(heap, size, kZokxAllocObject, flag, file, line);
}
void* zokxAllocAligned(size_t size, size_t alignment, int kind, const char* file, int line) {
  return AllocAlignedIn(CurrentHeap(), size, alignment, kind, file, line);
}
void* zokxNewAligned(size_t alignment, size_t size, const char* file, int line) {
  return AllocAlignedIn(CurrentHeap(), size, alignment, kZokxAllocAligned, file, line);
}
void* zokxNewAlignedInHeap(size_t alignment, size_t size, zokxMemoryBlock* heap, const char* file, int line) {
  return AllocAlignedIn(heap, size, alignment, kZokxAllocAligned, file, line);
}

void zokxDelete(void* memory) { ReleaseIn(CurrentHeap(), memory); }
void zokxDeleteInHeap(void* memory, zokxMemoryBlock* heap) { ReleaseIn(heap, memory); }
// The C runtime releases aligned blocks with free as well.
void zokxDeleteAligned(void* memory) { ReleaseIn(CurrentHeap(), memory); }
void zokxDeleteAlignedInHeap(void* memory, zokxMemoryBlock* heap) { ReleaseIn(heap, memory); }

void* operator new(size_t size, const char* file, int line) noexcept { return zokxNew(size, file, line); }
void* operator new[](size_t size, const char* file, int line) noexcept { return zokxNewArray(size, file, line); }
void operator delete(void* memory, const char*, int) noexcept { zokxDelete(memory); }
void operator delete[](void* memory, const char*, int) noexcept { zokxDelete(memory); }
