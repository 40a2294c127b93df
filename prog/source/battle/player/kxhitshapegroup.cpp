#include "battle/player/kxhitshapegroup.h"

#include "battle/player/damageparam/kxdamageparam.h"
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

void kxHitShapeGroup::Reset() {
  spec.Reset();
  name.clear();
}

void kxHitShapeGroup::GetFlags(const kxDamageSpec& spec, kxFlagSet128* out) {
  if (out == nullptr) return;
  const uint32_t low = static_cast<uint32_t>(spec.attributePreset);
  const uint32_t high = static_cast<uint32_t>(spec.reserved4);
  kxFlagSet128 flags;
  if ((low | high) != 0) flags = GetAttackKindAttributesOf(low);
  if (!spec.attributes.IsEmpty()) kxFlagSet128::Or(flags, spec.attributes, &flags);
  *out = flags;
}

bool kxHitShapeGroup::MatchesFlags(const kxFlagSet128& attributes, const kxDamageParamRow* row) {
  return row != nullptr && (attributes.Test(kxDamageAttr::Throw) || row->reactionKind == 7);
}

bool kxHitShapeGroup::IsKind19(const kxFlagSet128& attributes, const kxDamageParamRow* row) {
  (void)attributes;
  return row != nullptr && row->reactionKind == 19;
}

bool kxHitShapeGroup::IsKind17(const kxFlagSet128& attributes, const kxDamageParamRow* row) {
  (void)attributes;
  return row != nullptr && row->reactionKind == 17;
}
