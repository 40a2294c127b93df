#include "math/kxcollisioncomponent.h"

#include <cstddef>
#include <vector>

namespace {

kxTypeInfoNode g_componentType("Component", nullptr);
kxTypeInfoNode g_stageType("BVStage", &g_componentType);

struct Slots {
  std::vector<Component*> table = std::vector<Component*>(1024, nullptr);
  int32_t used = 0;
};

Slots& GetSlots() {
  static Slots slots;
  return slots;
}

}  // namespace

Component::Component(void* owner_, void* userData_, kxCollisionHitFn hit_, int32_t shapeKind_)
    : owner(owner_), userData(userData_), hit(hit_), shapeKind(shapeKind_) {}

Component::~Component() { Unregister(); }

kxTypeInfo* Component::GetTypeInfo() const { return &g_componentType; }
kxTypeInfo* BVStage::GetTypeInfo() const { return &g_stageType; }

void Component::Register() {
  if (managerHandle != -1) return;
  Slots& s = GetSlots();
  for (size_t i = 0; i < s.table.size(); ++i) {
    if (s.table[i] == nullptr) {
      s.table[i] = this;
      ++s.used;
      managerHandle = static_cast<int32_t>(i);
      return;
    }
  }
}

void Component::Unregister() {
  Slots& s = GetSlots();
  if (managerHandle < 0 || static_cast<size_t>(managerHandle) >= s.table.size()) return;
  if (s.table[managerHandle] == this) {
    s.table[managerHandle] = nullptr;
    --s.used;
  }
  managerHandle = -1;
}

void Component::ResetSlots(int32_t slots) {
  Slots& s = GetSlots();
  for (Component* c : s.table) {
    if (c != nullptr) c->managerHandle = -1;
  }
  s.table.assign(static_cast<size_t>(slots > 0 ? slots : 0), nullptr);
  s.used = 0;
}

int32_t Component::GetRegisteredCount() { return GetSlots().used; }
