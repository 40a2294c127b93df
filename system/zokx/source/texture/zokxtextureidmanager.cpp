#include "texture/zokxtextureidmanager.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "texture/zokxtexidmemorypool.h"
#include "zokxhash.h"

namespace {
zokxTextureIdManager* g_manager = nullptr;

constexpr size_t kMaxBaseName = 64;
constexpr size_t kMaxPath = 128;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsMarker(char c) { return c == '#' || c == '@'; }
}  // namespace

// A (path, name) pair after the suffix rule.
struct zokxTextureIdManager::Key {
  const char* path = "";
  const char* name = "";
  uint32_t subIndex = 0;
  bool multi = false;  // a "#" suffix
  bool valid = true;
  char nameBuf[kMaxBaseName];
  char pathBuf[kMaxPath];

  Key(const char* p, const char* n) {
    path = p ? p : "";
    name = n ? n : "";
    const size_t len = std::strlen(name);
    if (len < 5) return;
    // The suffix: "_", a marker and up to three digits.
    size_t digits = 0;
    for (size_t d = 3; d >= 1; --d) {
      if (d == 3 && len <= 5) continue;
      const size_t u = len - d - 2;
      if (name[u] != '_' || !IsMarker(name[u + 1])) continue;
      bool all = true;
      for (size_t i = 0; i < d; ++i) all = all && IsDigit(name[u + 2 + i]);
      if (all) {
        digits = d;
        break;
      }
    }
    if (!digits) return;
    const size_t under = len - digits - 2;
    const char marker = name[under + 1];
    uint32_t number = 0;
    for (size_t i = 0; i < digits; ++i) number = number * 10 + uint32_t(name[under + 2 + i] - '0');
    if (under >= kMaxBaseName) {
      valid = false;
      return;
    }
    std::memcpy(nameBuf, name, under);
    nameBuf[under] = '\0';
    name = nameBuf;

    size_t levels = marker == '@' ? number : 0;
    const size_t plen = std::strlen(path);
    if (plen >= 4 && std::memcmp(path + plen - 4, ".zot", 4) == 0) ++levels;
    if (levels) {
      // Cut at the separator `levels` separators from the end; a path with
      // fewer separators loses everything.
      size_t cut = 0;
      size_t seen = 0;
      for (size_t i = plen; i-- > 0;) {
        if (path[i] == '/' || path[i] == '\\') {
          if (++seen == levels) {
            cut = i;
            break;
          }
        }
      }
      if (cut >= kMaxPath) {
        valid = false;
        return;
      }
      std::memcpy(pathBuf, path, cut);
      pathBuf[cut] = '\0';
      path = pathBuf;
    }
    if (marker == '#') {
      subIndex = number & 0xFF;
      multi = true;
    }
  }
};

void zokxTextureIdManager::Create(uint32_t blockSize) {
  if (!g_manager) g_manager = ZOKX_NEW zokxTextureIdManager(blockSize);
}

void zokxTextureIdManager::Destroy() {
  if (!g_manager) return;
  PushHeapId(g_manager->GetHeapId());
  zokxDestroy(g_manager);
  PopHeapId();
  g_manager = nullptr;
}

zokxTextureIdManager* zokxTextureIdManager::Get() { return g_manager; }

zokxTextureIdManager::zokxTextureIdManager(uint32_t blockSize)
    : byHash_(zokxStdAllocator<std::pair<const uint16_t, zokxTexIdRecord*>>(GetHeapId())) {
  PushHeap();
  pool_ = ZOKX_NEW zokxTexIdMemoryPool(blockSize);
  PopHeap();
  lock_.Enable();
}

zokxTextureIdManager::~zokxTextureIdManager() {
  lock_.Disable();
  PushHeap();
  byHash_.clear();
  zokxDestroy(pool_);
  PopHeap();
}

zokxTexIdRecord* zokxTextureIdManager::Lookup(const Key& key) const {
  const uint16_t hash = static_cast<uint16_t>(ChunkNameHash(key.name));
  auto range = byHash_.equal_range(hash);
  for (auto it = range.first; it != range.second; ++it) {
    zokxTexIdRecord* r = it->second;
    if (std::strcmp(r->Name(), key.name) == 0 && std::strcmp(r->Path(), key.path) == 0) return r;
  }
  return nullptr;
}

namespace {
uint32_t MakeId(const zokxTexIdRecord* r, uint32_t subIndex) {
  return (r->index << 8) | (r->kind == 2 ? kZokxTextureIdSingle : 0u) | subIndex;
}
}  // namespace

uint32_t zokxTextureIdManager::Register(const char* path, const char* name, int32_t kind) {
  const Key key(path, name);
  if (!key.valid) return kZokxTextureIdFailed;
  if (kind == 2 && key.multi) kind = 3;
  PushHeap();
  lock_.Lock();
  zokxTexIdRecord* r = Lookup(key);
  if (!r) {
    const size_t plen = std::strlen(key.path), nlen = std::strlen(key.name);
    auto* strings = static_cast<char*>(zokxMemAlloc(plen + nlen + 2, kZokxAllocRaw, __FILE__, __LINE__));
    r = strings ? pool_->Take() : nullptr;
    if (!r) {
      zokxDelete(strings);
      lock_.Unlock();
      PopHeap();
      return kZokxTextureIdFailed;
    }
    std::memcpy(strings, key.path, plen + 1);
    std::memcpy(strings + plen + 1, key.name, nlen + 1);
    r->strings = strings;
    r->nameOffset = static_cast<uint16_t>(plen + 1);
    r->kind = kind == 3 ? 3 : 2;
    r->refCount = 0;
    byHash_.emplace(static_cast<uint16_t>(ChunkNameHash(key.name)), r);
  }
  if (r->refCount < UINT16_MAX) ++r->refCount;
  const uint32_t id = MakeId(r, key.subIndex);
  lock_.Unlock();
  PopHeap();
  return id;
}

uint32_t zokxTextureIdManager::Find(const char* path, const char* name) {
  const Key key(path, name);
  if (!key.valid) return 0;
  // Register and Release change the map from the load threads.
  lock_.Lock();
  const zokxTexIdRecord* r = Lookup(key);
  const uint32_t id = r ? MakeId(r, key.subIndex) : 0;
  lock_.Unlock();
  return id;
}

uint32_t zokxTextureIdManager::GetReferenceCount(const char* path, const char* name) {
  const Key key(path, name);
  if (!key.valid) return 0;
  lock_.Lock();
  const zokxTexIdRecord* r = Lookup(key);
  const uint32_t n = r ? r->refCount : 0;
  lock_.Unlock();
  return n;
}

void zokxTextureIdManager::Release(const char* path, const char* name) {
  const Key key(path, name);
  if (!key.valid) return;
  PushHeap();
  lock_.Lock();
  zokxTexIdRecord* r = Lookup(key);
  if (r && r->refCount && --r->refCount == 0) {
    const uint16_t hash = static_cast<uint16_t>(ChunkNameHash(key.name));
    auto range = byHash_.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second == r) {
        byHash_.erase(it);
        break;
      }
    }
    zokxDelete(r->strings);
    pool_->Give(r);
  }
  lock_.Unlock();
  PopHeap();
}
