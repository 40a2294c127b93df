#include "base/rxmemory.h"

#include "base/rxmemorypool.h"

#include <bit>
#include <cstdlib>

namespace {
void* DefaultAllocate(std::size_t size, std::size_t alignment) {
  rxMemoryPool& pool = rxMemoryPool::GetInstance();
  if (pool.IsActive()) return pool.Allocate(size, alignment);
  return rxSystemAlloc(size, alignment);
}

bool DefaultFree(void* block) {
  if (!rxMemoryPool::GetInstance().Release(block)) rxSystemFree(block);
  return true;
}

void* SystemAllocate(std::size_t size, std::size_t alignment) { return rxSystemAlloc(size, alignment); }

bool SystemFree(void* block) {
  rxSystemFree(block);
  return true;
}

bool AnswerTrue() { return true; }
}  // namespace

const rxMemoryInterface rxDefaultMemory = {DefaultAllocate, DefaultFree, AnswerTrue};
const rxMemoryInterface rxSystemMemory = {SystemAllocate, SystemFree, AnswerTrue};

std::size_t rxNormalizeAlignment(std::size_t alignment) {
  if (alignment <= 16) return 16;
  if (alignment >= 8192) return 8192;
  return std::bit_floor(alignment);
}

void* rxMemAlloc(std::size_t size, std::size_t alignment) {
  if (size == 0) return nullptr;
  return rxDefaultMemory.Allocate(size, rxNormalizeAlignment(alignment));
}

void* rxMemAlloc(std::size_t size) { return rxMemAlloc(size, 16); }

void rxMemFree(void* block) {
  if (block) rxDefaultMemory.Free(block);
}

void* rxSystemAlloc(std::size_t size, std::size_t alignment) {
  if (alignment < sizeof(void*) || !std::has_single_bit(alignment)) alignment = rxNormalizeAlignment(alignment);
  void* p = nullptr;
  if (posix_memalign(&p, alignment, size == 0 ? 1 : size) != 0) return nullptr;
  return p;
}

void rxSystemFree(void* block) { std::free(block); }
