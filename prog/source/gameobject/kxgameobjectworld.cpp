#include "gameobject/kxgameobjectworld.h"

#include "kxkernelmemory.h"
#include "math/kxboundingvolume.h"

KX_IMPLEMENT_TYPEINFO(kxWorldStageObject, "kxWorldStageObject", kxGameActor);
KX_IMPLEMENT_TYPEINFO(kxWeakPointManager, "kxWeakPointManager", kxGameActor);

namespace {
void IgnoreHit(void*, kxCollisionContact*) {}
}  // namespace

kxWorldStageObject::kxWorldStageObject(kxGameObjectContainerInterface& container) : kxGameActor(container) {}

kxWorldStageObject::~kxWorldStageObject() { kxDelete(shape_); }

bool kxWorldStageObject::Setup() {
  if (shape_ == nullptr) shape_ = kxNew<BVStage>(this, this, &IgnoreHit);
  if (shape_ == nullptr) {
    OnSetupFailed();
    return false;
  }
  shape_->ownerKind = kOwnerKind;
  shape_->priority = kPriority;
  kxCollisionGroupSet groups;
  groups.Set(kGroup);
  shape_->SetGroup(groups);
  shape_->SetMask(kxCollisionGroupSet());
  shape_->passBits = 0;
  shape_->Register();
  if (shape_->GetHandle() != -1) return true;
  OnSetupFailed();
  return false;
}

kxWorldStageObject* kxGameObjectWorld::CreateStageObject() {
  kxWorldStageObject* object = kxNew<kxWorldStageObject>(*this);
  if (object == nullptr) return nullptr;
  object->Setup();
  AddCharacter(object);
  return object;
}

kxWeakPointManager* kxGameObjectWorld::CreateWeakPointManager() {
  kxWeakPointManager* object = kxNew<kxWeakPointManager>(*this);
  if (object != nullptr) AddCharacter(object);
  return object;
}

zokxVector3 kxGetZeroVector() { return zokxVector3(0.0f, 0.0f, 0.0f); }
