#include "zokxfont2param.h"

#include <cstring>
#include <new>

#include "memory/zokxmemory.h"

namespace {
zokxFont2ParamManager* g_pool = nullptr;
}  // namespace

void zokxFont2Param::Reset() {
  kind = 0;
  glyph = nullptr;
  byteLength = 0;
  value = -1;
  std::memset(text, 0, sizeof text);
  std::memset(advances, 0, sizeof advances);
  alpha = 1.0f;
  rangeFirst = -1;
  rangeLast = -1;
  nameHash = 0;
}

zokxFont2ParamManager::zokxFont2ParamManager(uint32_t count) : heapId_(CurrentHeapId()), count_(0), free_(0) {
  if (count) {
    const size_t bytes = count * (sizeof(zokxFont2Param*) + sizeof(zokxFont2Param) + 1);
    buffer_ = static_cast<uint8_t*>(zokxMemAlloc(bytes, kZokxAllocRaw, __FILE__, __LINE__));
  }
  if (buffer_) {
    count_ = count;
    stack_ = reinterpret_cast<zokxFont2Param**>(buffer_);
    records_ = reinterpret_cast<zokxFont2Param*>(buffer_ + count * sizeof(zokxFont2Param*));
    inUse_ = reinterpret_cast<uint8_t*>(records_ + count);
    // Address order on the stack: the last record is handed out first.
    for (uint32_t i = 0; i < count; ++i) {
      stack_[i] = new (&records_[i]) zokxFont2Param();
      inUse_[i] = 0;
    }
    free_ = count;
  }
  lock_.Enable();
}

zokxFont2ParamManager::~zokxFont2ParamManager() {
  lock_.Disable();
  PushHeapId(heapId_);
  zokxDelete(buffer_);
  PopHeapId();
}

void zokxFont2ParamManager::Create(int32_t count) {
  if (g_pool) return;
  g_pool = ZOKX_NEW zokxFont2ParamManager(count > 0 ? static_cast<uint32_t>(count) : 0);
}

void zokxFont2ParamManager::Destroy() {
  if (!g_pool) return;
  PushHeapId(g_pool->heapId_);
  zokxDestroy(g_pool);
  PopHeapId();
  g_pool = nullptr;
}

zokxFont2ParamManager* zokxFont2ParamManager::Get() { return g_pool; }

bool zokxFont2ParamManager::Owns(const zokxFont2Param* record) const {
  const auto a = reinterpret_cast<uintptr_t>(record);
  const auto from = reinterpret_cast<uintptr_t>(records_);
  return records_ && a >= from && a < from + count_ * sizeof(zokxFont2Param) &&
         (a - from) % sizeof(zokxFont2Param) == 0;
}

zokxFont2Param* zokxFont2ParamManager::Allocate() {
  zokxFont2Param* r = nullptr;
  if (zokxFont2ParamManager* p = g_pool) {
    PushHeapId(p->heapId_);
    p->lock_.Lock();
    if (p->free_ >= 1) {
      r = p->stack_[--p->free_];
      p->inUse_[r - p->records_] = 1;
    }
    p->lock_.Unlock();
    PopHeapId();
  }
  if (!r) {
    void* memory = zokxMemAlloc(sizeof(zokxFont2Param), kZokxAllocObject, __FILE__, __LINE__);
    if (!memory) return nullptr;
    r = new (memory) zokxFont2Param();
  }
  r->Reset();
  return r;
}

void zokxFont2ParamManager::Release(zokxFont2Param* record) {
  if (!record) return;
  zokxFont2ParamManager* p = g_pool;
  if (p && p->Owns(record)) {
    PushHeapId(p->heapId_);
    p->lock_.Lock();
    uint8_t& used = p->inUse_[record - p->records_];
    if (used) {
      used = 0;
      p->stack_[p->free_++] = record;
    }
    p->lock_.Unlock();
    PopHeapId();
    return;
  }
  zokxDelete(record);
}
