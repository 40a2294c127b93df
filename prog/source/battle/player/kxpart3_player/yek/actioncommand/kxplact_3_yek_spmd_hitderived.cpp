#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spmd_hitderived.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_SPMD_HitDerived, "kxPlAct_3_YEK_SPMD_HitDerived", kxPlAct_SpecialMove);

kxPlAct_3_YEK_SPMD_HitDerived::kxPlAct_3_YEK_SPMD_HitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SPMD_HitDerived(inner, owner, manager, name, priority) {}

bool kxPlAct_3_YEK_SPMD_HitDerived::OnMotionEvent(int32_t kind, int32_t parameter) {
  const kxPlayer* linked = owner != nullptr ? owner->GetLinkedPlayer() : nullptr;
  if (linked != nullptr && linked->GetCharaId() == kLinkedCharaId)
    return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  return kxPlAct_SPMD_HitDerived::OnMotionEvent(kind, parameter);
}
