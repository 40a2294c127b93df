#include "kxgameobject.h"

#include "kxgameactor.h"

namespace {
// Issued ids; one counter for the whole process.
uint32_t g_nextGameObjectId = 0;
}  // namespace

// Both nodes carry the name "Base"; the game object's registers first, so the
// name map holds it.
KX_IMPLEMENT_ROOT_TYPEINFO(kxGameObject, "Base");
KX_IMPLEMENT_TYPEINFO(kxGameActor, "Base", kxGameObject);

kxGameObject::kxGameObject(kxGameObjectContainerInterface& container)
    : id_(container.GetRegistry() != nullptr ? container.GetRegistry()->NewId() : 0u) {
  container.Add(this);
}

kxGameObject::~kxGameObject() = default;

kxGameObjectRegistry* kxGameObjectRegistry::Get() {
  static kxGameObjectRegistry registry;
  return &registry;
}

kxGameObjectRegistry::kxGameObjectRegistry() = default;

kxGameObjectRegistry::~kxGameObjectRegistry() {
  PushHeap();
  containers_.clear();
  PopHeap();
}

bool kxGameObjectRegistry::Exists(uint32_t id) const {
  for (kxGameObjectContainerInterface* container : containers_) {
    if (container->Has(id)) return true;
  }
  return false;
}

kxGameObject* kxGameObjectRegistry::Find(uint32_t id) const {
  for (kxGameObjectContainerInterface* container : containers_) {
    if (kxGameObject* object = container->GetObject(id)) return object;
  }
  return nullptr;
}

uint32_t kxGameObjectRegistry::NewId() {
  const uint32_t id = g_nextGameObjectId;
  g_nextGameObjectId = id >= 0xFFFFFFFEu ? 0u : id + 1u;
  return id;
}

void kxGameObjectRegistry::ResetIds() { g_nextGameObjectId = 0; }

void kxGameObjectRegistry::SetNextIdForTesting(uint32_t id) { g_nextGameObjectId = id; }

void kxGameObjectRegistry::Register(kxGameObjectContainerInterface* container) {
  PushHeap();
  containers_.push_back(container);
  containers_.unique();
  PopHeap();
}

void kxGameObjectRegistry::Unregister(kxGameObjectContainerInterface* container) {
  PushHeap();
  for (auto it = containers_.begin(); it != containers_.end(); ++it) {
    if (*it == container) {
      containers_.erase(it);
      break;
    }
  }
  PopHeap();
}

void kxGameObjectRegistry::UnregisterAll(kxGameObjectContainerInterface* container) {
  PushHeap();
  containers_.remove(container);
  PopHeap();
}
