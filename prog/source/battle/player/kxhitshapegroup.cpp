#include "battle/player/kxhitshapegroup.h"

#include "battle/player/kxgameobjattachset.h"
#include "kxkernelmemory.h"

namespace {

template <class Shape, class Set>
void FillSet(Set& set, kxGameActor* owner, const kxHitBoxParam& param, kxCollisionHitFn hit) {
  set.Setup(param.count, owner);
  for (int32_t i = 0; i < set.GetCount(); ++i) {
    Shape* shape = kxNew<Shape>(owner, static_cast<void*>(owner), hit);
    if (shape == nullptr) continue;
    shape->ownerKind = param.resultId;
    shape->priority = param.priority;
    shape->passBits = param.passBits;
    shape->SetGroup(param.groups);
    shape->SetMask(param.mask);
    shape->Register();
    set.AddShape(i, shape);
  }
}

}  // namespace

bool kxHitObbGroup::Build(kxGameObjAttachSet& set, kxGameActor* owner, const kxHitBoxParam& param,
                          kxCollisionHitFn hit) {
  FillSet<BVObb>(set, owner, param, hit);
  return true;
}

int32_t kxHitCapsuleGroup::Build(kxGameObjCapsuleSet& set, kxGameActor* owner, const kxHitBoxParam& param,
                                 kxCollisionHitFn hit) {
  FillSet<BVCapsule>(set, owner, param, hit);
  return 1;
}
