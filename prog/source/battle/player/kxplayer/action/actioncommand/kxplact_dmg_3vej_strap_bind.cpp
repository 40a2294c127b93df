#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_3vej_strap_bind.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_3VEJ_Strap_Bind, "kxPlAct_Dmg_3VEJ_Strap_Bind", kxPlAct_Dmg_Bind);

namespace {

constexpr int32_t kReleaseEffect = 253;

// The strap's fighter: on the opposing side first, then on the bound
// fighter's own side.
kxPlayer_3_VEJ* FindStrapFighter(const kxPlayer* bound) {
  if (bound == nullptr) return nullptr;
  const int32_t side = bound->GetSide();
  if (kxPlayer_3_VEJ* f = IsKindOf<kxPlayer_3_VEJ>(kxGame::GetDuelPlayer(kxOtherSide(side)))) return f;
  return IsKindOf<kxPlayer_3_VEJ>(kxGame::GetDuelPlayer(side));
}

}  // namespace

kxPlAct_Dmg_3VEJ_Strap_Bind::kxPlAct_Dmg_3VEJ_Strap_Bind(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_Dmg_Bind(owner, manager, name, priority) {}

void kxPlAct_Dmg_3VEJ_Strap_Bind::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Dmg_Bind::Begin(previousId, previous);
  work3 = kDefaultFrames;
  work4 = 0;
  const kxPlayer_3_VEJ* strap = FindStrapFighter(owner);
  if (strap == nullptr) return;
  // A fighter of the strap's own side is held for the weakest level's
  // frames; an opponent for the current level's, and the top level throws
  // it down.
  if (strap->GetSide() == owner->GetSide()) {
    work3 = strap->GetStrapBindFrame(0);
  } else {
    work3 = strap->GetCurrentStrapBindFrame();
    work4 = strap->magnetLevel == 2 ? 1 : 0;
  }
}

bool kxPlAct_Dmg_3VEJ_Strap_Bind::Ctrl() {
  if (owner == nullptr) return true;
  UpdateHitEffect();
  if (work0 < 2147483646) ++work0;
  if (work0 < work3) return true;
  const bool air = owner->GetGroundState() == kxCharacterBase::kInAir;
  const kxPlayer_3_VEJ* strap = FindStrapFighter(owner);
  if (strap == nullptr) {
    manager->RequestAction(air ? kPlActDmgBlown : kPlActDmgCollapse, 0);
    return true;
  }
  owner->GetEffects()->PlayOnCoord(kReleaseEffect, "act_damage_3vej", "t0", nullptr, 1, 0, nullptr,
                                   strap->strapVariant);
  if (work4 != 0)
    manager->RequestAction(air ? kPlActDmgBlown : kPlActDmgCollapse, 0);
  else if (air)
    manager->RequestAction(kPlActRcvAir, 0);
  else
    manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_Dmg_3VEJ_Strap_Bind::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Dmg_Bind::End(nextId, next);
  if (owner != nullptr) owner->OnBindRelease();
}
