// The model code's build of the ZOD index: the index block comes from the
// current engine heap (raw blocks), as every allocation of a model chunk.
#include "renderbridge/zokxzod.h"

#include "memory/zokxmemory.h"

namespace {
void* AllocateInHeap(size_t bytes) { return zokxMemAlloc(bytes, kZokxAllocRaw, __FILE__, __LINE__); }
void ReleaseInHeap(void* memory) { zokxDelete(memory); }
}  // namespace

bool zokxZod::Build(uint8_t* block, uint32_t size) { return BuildWith(block, size, &AllocateInHeap, &ReleaseInHeap); }
