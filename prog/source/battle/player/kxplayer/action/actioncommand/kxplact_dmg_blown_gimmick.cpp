#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_gimmick.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Blown_Gimmick, "kxPlAct_Dmg_Blown_Gimmick", kxPlAct_Dmg_Blown);

kxPlAct_Dmg_Blown_Gimmick::kxPlAct_Dmg_Blown_Gimmick(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_Dmg_Blown(owner, manager, name, priority) {}

void kxPlAct_Dmg_Blown_Gimmick::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (!StartBlown(previousId)) return;
  if (HitHas(34) && owner->GetDamage() != nullptr) {
    // Thrown along the hit: facing back against it, moving with it.
    const zokxVector3& d = owner->GetDamage()->GetCurrentHit().attackDirection;
    owner->SetDirection(zokxVector3(-d.x, -d.y, -d.z), true);
    owner->SetSubDirection(d);
  }
  if (previousId >= kPlActHhaFirst && previousId <= kPlActHhaLast) owner->UpdateFlags(0, 1u);
}

void kxPlAct_Dmg_Blown_Gimmick::End(int32_t nextId, kxPlayerActionCommand* next) {
  const bool along = HitHas(34);
  kxPlAct_Dmg_Blown::End(nextId, next);
  if (owner == nullptr || !along) return;
  FaceAlongDuelAxis(0, 1);
  owner->UpdateFacing(1);
}
