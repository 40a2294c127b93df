#include "math/kxcollisioncomponent.h"

#include <cstddef>
#include <vector>

#include "kxgameactor.h"

KX_IMPLEMENT_ROOT_TYPEINFO(Component, "Component");

namespace {

// The collision manager's table of registered components: a slot holds the
// component and whether it takes part in passes. Handles are slot numbers,
// handed out lowest free first, so they do not depend on addresses.
struct Slot {
  Component* component = nullptr;
  bool enabled = false;
};

struct Slots {
  std::vector<Slot> table = std::vector<Slot>(1024);
  int32_t used = 0;
};

Slots& GetSlots() {
  static Slots slots;
  return slots;
}

Slot* FindSlot(int32_t handle) {
  Slots& s = GetSlots();
  if (handle < 0 || static_cast<size_t>(handle) >= s.table.size()) return nullptr;
  return &s.table[static_cast<size_t>(handle)];
}

int32_t AddToSlots(Component* component) {
  Slots& s = GetSlots();
  for (size_t i = 0; i < s.table.size(); ++i) {
    if (s.table[i].component == nullptr) {
      s.table[i] = Slot{component, true};
      ++s.used;
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void RemoveFromSlots(int32_t handle, const Component* component) {
  Slot* slot = FindSlot(handle);
  if (slot == nullptr || slot->component != component) return;
  *slot = Slot{};
  --GetSlots().used;
}

}  // namespace

void kxCollisionCallback::Invoke(kxCollisionContact* contact) {
  if (userData_ != nullptr && function_ != nullptr) function_(userData_, contact);
}

Component::Component(kxGameActor* owner, void* userData, kxCollisionHitFn hit, int32_t shapeKind)
    : kxActorComponent(owner), shapeKind_(shapeKind) {
  PushHeap();
  callback_ = kxNew<kxCollisionCallback>(userData, hit);
  PopHeap();
}

Component::~Component() {
  PushHeap();
  Unregister();
  PopHeap();
  PushHeap();
  kxDelete(callback_);
  callback_ = nullptr;
  PopHeap();
}

void Component::Register() {
  PushHeap();
  if (handle_ == -1) handle_ = AddToSlots(this);
  PopHeap();
}

void Component::Unregister() {
  if (handle_ == -1) return;
  RemoveFromSlots(handle_, this);
  handle_ = -1;
}

void Component::Enable() {
  Slot* slot = FindSlot(handle_);
  if (slot == nullptr || slot->component != this) return;
  slot->enabled = true;
  OnEnable();
}

void Component::Disable() {
  Slot* slot = FindSlot(handle_);
  if (slot == nullptr || slot->component != this) return;
  slot->enabled = false;
  OnDisable();
}

bool Component::IsEnabled() const {
  const Slot* slot = FindSlot(handle_);
  return slot != nullptr && slot->component == this && slot->enabled;
}

const kxAabb& Component::GetCachedAABB() {
  if (shapeChanged_ != 0) {
    GetAABB(cachedBox_);
    shapeChanged_ = 0;
  }
  return cachedBox_;
}

int32_t Component::GetOwnerId() const {
  const kxGameActor* owner = GetOwner();
  return owner != nullptr ? static_cast<int32_t>(owner->GetId()) : -1;
}

void Component::DeliverContact(kxCollisionContact* contact) {
  if (callback_ != nullptr) callback_->Invoke(contact);
  OnContact(contact);
}

void Component::ResetSlots(int32_t slots) {
  Slots& s = GetSlots();
  for (Slot& slot : s.table) {
    if (slot.component != nullptr) slot.component->handle_ = -1;
  }
  s.table.assign(static_cast<size_t>(slots > 0 ? slots : 0), Slot{});
  s.used = 0;
}

int32_t Component::GetRegisteredCount() { return GetSlots().used; }
