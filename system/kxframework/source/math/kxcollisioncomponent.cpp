#include "math/kxcollisioncomponent.h"

#include "kxgameactor.h"
#include "math/kxcollisionmanager.h"

KX_IMPLEMENT_ROOT_TYPEINFO(Component, "Component");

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
  kxCollisionManager* manager = kxGetCollisionManager();
  PushHeap();
  if (handle_ == -1 && manager != nullptr) handle_ = manager->Add(this);
  PopHeap();
}

void Component::Unregister() {
  if (handle_ == -1) return;
  kxCollisionManager* manager = kxGetCollisionManager();
  if (manager != nullptr && manager->GetComponent(handle_) == this) manager->Remove(handle_);
  handle_ = -1;
}

void Component::Enable() {
  kxCollisionManager* manager = kxGetCollisionManager();
  if (handle_ == -1 || manager == nullptr || manager->GetComponent(handle_) != this) return;
  manager->Enable(handle_);
  OnEnable();
}

void Component::Disable() {
  kxCollisionManager* manager = kxGetCollisionManager();
  if (handle_ == -1 || manager == nullptr || manager->GetComponent(handle_) != this) return;
  manager->Disable(handle_);
  OnDisable();
}

bool Component::IsEnabled() const {
  const kxCollisionManager* manager = kxGetCollisionManager();
  return handle_ != -1 && manager != nullptr && manager->GetComponent(handle_) == this && manager->IsEnabled(handle_);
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
  // The callback may delete this component: OnContact follows only while the
  // slot read before the callback still holds it.
  const int32_t handle = handle_;
  const kxCollisionManager* manager = kxGetCollisionManager();
  if (callback_ != nullptr) callback_->Invoke(contact);
  if (handle != -1 && (manager == nullptr || manager->PeekComponent(handle) != this)) return;
  OnContact(contact);
}
