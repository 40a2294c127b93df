#include "render/zokxparticleforcefieldcache.h"

#include "memory/zokxmemory.h"
#include "render/zokxparticleforcefieldlist.h"

zokxParticleForceFieldCache* zokxParticleForceFieldCache::Create(int32_t capacity) {
  auto* cache = ZOKX_NEW zokxParticleForceFieldCache();
  if (cache == nullptr) return nullptr;
  if (capacity > 0) {
    cache->items_ = static_cast<zokxParticleForceField**>(
        zokxNewArray(sizeof(zokxParticleForceField*) * static_cast<size_t>(capacity), __FILE__, __LINE__));
    if (cache->items_ != nullptr) cache->capacity_ = capacity;
  }
  cache->Clear();
  return cache;
}

zokxParticleForceFieldCache::~zokxParticleForceFieldCache() { Destroy(); }

void zokxParticleForceFieldCache::Destroy() {
  zokxDelete(items_);
  items_ = nullptr;
  capacity_ = 0;
  count_ = 0;
}

int32_t zokxParticleForceFieldCache::Collect(zokxParticleNodeList* list, uint32_t scope) {
  if (count_ >= capacity_) return 0;
  // Each field goes to its widest scope only.
  uint32_t excluded = 0;
  if (scope == kScopeEmitter)
    excluded = kScopeRoot | kScopeGlobal;
  else if (scope == kScopeRoot)
    excluded = kScopeGlobal;
  if (list == nullptr) return 1;
  for (zokxParticleNode* n = list->GetFirst(); n != nullptr && count_ < capacity_; n = n->GetNext()) {
    if (n->GetState() > zokxParticleNode::kRunning) continue;
    zokxParticleForceFieldQuery query;
    if (n->Query(query) == 0 || query.node == nullptr) continue;
    auto* field = static_cast<zokxParticleForceField*>(query.node);
    const uint32_t s = field->GetScope();
    if ((s & scope) == 0 || (s & excluded) != 0) continue;
    bool cached = false;
    for (int32_t i = 0; i < count_ && !cached; ++i) cached = items_[i] == field;
    if (!cached) items_[count_++] = field;
  }
  return 1;
}

zokxParticleForceField* zokxParticleForceFieldCache::Get(int32_t index) const {
  return index >= 0 && index < count_ ? items_[index] : nullptr;
}

int32_t zokxParticleForceFieldCache::Remove(const zokxParticleForceField* field) {
  for (int32_t i = 0; i < capacity_; ++i) {
    if (items_[i] != field || field == nullptr) continue;
    for (int32_t j = i; j + 1 < capacity_; ++j) items_[j] = items_[j + 1];
    items_[capacity_ - 1] = nullptr;
    --count_;
    return 1;
  }
  return 0;
}

void zokxParticleForceFieldCache::Clear() {
  for (int32_t i = 0; i < capacity_; ++i) items_[i] = nullptr;
  count_ = 0;
}
