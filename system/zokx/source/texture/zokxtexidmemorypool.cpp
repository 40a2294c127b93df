#include "texture/zokxtexidmemorypool.h"

#include <new>

#include "memory/zokxmemory.h"

namespace {
// Bits 8 to 27 of an id hold the record index.
constexpr uint64_t kMaxRecords = 1u << 20;
}  // namespace

zokxTexIdMemoryPool::zokxTexIdMemoryPool(uint32_t blockSize) : blockSize_(blockSize ? blockSize : 1) { AddBlock(); }

zokxTexIdMemoryPool::~zokxTexIdMemoryPool() {
  PushHeap();
  for (zokxTexIdRecord* r = inUse_; r; r = r->next) zokxDelete(r->strings);
  while (blocks_) {
    Block* b = blocks_;
    blocks_ = b->next;
    zokxDelete(b);
  }
  PopHeap();
}

bool zokxTexIdMemoryPool::AddBlock() {
  const uint64_t first = uint64_t(blockCount_) * blockSize_;
  if (first >= kMaxRecords) return false;
  const uint32_t n = static_cast<uint32_t>(first + blockSize_ > kMaxRecords ? kMaxRecords - first : blockSize_);
  PushHeap();
  void* memory = zokxMemAlloc(sizeof(Block) + sizeof(zokxTexIdRecord) * n, kZokxAllocRaw, __FILE__, __LINE__);
  PopHeap();
  if (!memory) return false;
  auto* b = static_cast<Block*>(memory);
  b->records = reinterpret_cast<zokxTexIdRecord*>(b + 1);
  b->next = blocks_;
  blocks_ = b;
  // Chain the new records in id order in front of the free chain.
  for (uint32_t i = n; i-- > 0;) {
    zokxTexIdRecord* r = new (&b->records[i]) zokxTexIdRecord();
    r->index = static_cast<uint32_t>(first + i);
    // Record 0 of a multi-texture container would have id 0, which means
    // no texture: it is never handed out.
    if (r->index == 0) continue;
    r->next = free_;
    free_ = r;
  }
  ++blockCount_;
  return true;
}

zokxTexIdRecord* zokxTexIdMemoryPool::Take() {
  if (!free_ && !AddBlock()) return nullptr;
  zokxTexIdRecord* r = free_;
  free_ = r->next;
  r->prev = nullptr;
  r->next = inUse_;
  if (inUse_) inUse_->prev = r;
  inUse_ = r;
  return r;
}

void zokxTexIdMemoryPool::Give(zokxTexIdRecord* r) {
  if (r->prev)
    r->prev->next = r->next;
  else
    inUse_ = r->next;
  if (r->next) r->next->prev = r->prev;
  r->strings = nullptr;
  r->nameOffset = 0;
  r->refCount = 0;
  r->kind = 0;
  r->prev = nullptr;
  r->next = free_;
  free_ = r;
}
