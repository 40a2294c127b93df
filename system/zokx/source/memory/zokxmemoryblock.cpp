#include "memory/zokxmemoryblock.h"

void zokxMemoryBlock::Attach(int, zokxMemoryBlock*, bool) {}
void zokxMemoryBlock::Create(int, uint64_t, bool) {}
void zokxMemoryBlock::Destroy() {}
void zokxMemoryBlock::Reset() {}
void* zokxMemoryBlock::Allocate(size_t, int, bool, const char*, int) { return nullptr; }
void* zokxMemoryBlock::AllocateZeroed(size_t, size_t) { return nullptr; }
void* zokxMemoryBlock::Reallocate(void*, size_t) { return nullptr; }
void* zokxMemoryBlock::AllocateAligned(size_t, size_t, int, bool, const char*, int) { return nullptr; }
bool zokxMemoryBlock::Free(void*) { return false; }
uint64_t zokxMemoryBlock::GetSize() const { return 0; }
uint64_t zokxMemoryBlock::GetUsedSize() const { return 0; }
uint64_t zokxMemoryBlock::GetFreeSize() const { return 0; }
void* zokxMemoryBlock::GetBase() const { return nullptr; }
zokxMspace* zokxMemoryBlock::GetBackingAllocator() const { return nullptr; }
