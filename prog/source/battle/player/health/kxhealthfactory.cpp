#include "battle/player/health/kxhealthfactory.h"

#include "kxkernelmemory.h"

namespace {

kxHealthFactory* g_factory = nullptr;

}  // namespace

kxHealthFactory* kxHealthFactory::Create() {
  if (g_factory == nullptr) g_factory = kxNew<kxHealthFactory>();
  return g_factory;
}

void kxHealthFactory::Destroy() {
  if (g_factory == nullptr) return;
  g_factory->creators_.clear();
  kxDelete(g_factory);
  g_factory = nullptr;
}

kxHealthFactory* kxHealthFactory::Get() { return g_factory; }

void kxHealthFactory::Register(int32_t id, Creator creator) { creators_[id] = creator; }

kxHealthFactory::Creator kxHealthFactory::Find(int32_t id) const {
  auto it = creators_.find(id);
  return it != creators_.end() ? it->second : nullptr;
}
