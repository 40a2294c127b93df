#include "gameobject/kxgameobjectworld.h"

#include "kxkernelmemory.h"
#include "math/kxcollisioncomponent.h"

KX_IMPLEMENT_TYPEINFO(kxWorldStageObject, "kxWorldStageObject", kxGameActor);
KX_IMPLEMENT_TYPEINFO(kxWeakPointManager, "kxWeakPointManager", kxGameActor);

namespace {
void IgnoreHit(Component*, Component*, void*) {}
}  // namespace

kxWorldStageObject::kxWorldStageObject(kxGameObjectContainerInterface& container) : kxGameActor(container) {}

kxWorldStageObject::~kxWorldStageObject() { kxDelete(shape_); }

bool kxWorldStageObject::Setup() {
  if (shape_ == nullptr) shape_ = kxNew<BVStage>(this, this, &IgnoreHit);
  if (shape_ == nullptr) {
    OnSetupFailed();
    return false;
  }
  shape_->reportedKind = kReportedKind;
  shape_->priority = kPriority;
  shape_->groups.Clear();
  shape_->groups.Set(kGroup);
  shape_->mask.Clear();
  shape_->setting = 0;
  shape_->Register();
  if (shape_->managerHandle != -1) return true;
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
