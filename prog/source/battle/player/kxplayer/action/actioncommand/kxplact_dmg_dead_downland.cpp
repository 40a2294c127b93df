#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_downland.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Dead_DownLand, "kxPlAct_Dmg_Dead_DownLand", kxPlAct_Damage);

namespace {

constexpr int32_t kLandSound = 4143;

}  // namespace

kxPlAct_Dmg_Dead_DownLand::kxPlAct_Dmg_Dead_DownLand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 598;
}

void kxPlAct_Dmg_Dead_DownLand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  owner->OnDeathStep();
  anmId = SelectDeathAnm(604, 622, 598);
  owner->RandomizeInputSide();
  if (HasDamageRow()) {
    owner->GetMovement().forwardSpeed = SignedKnockback(RowHorizontalSpeed());
    owner->RestartFriction();
    if (!PlayOrFallBack(anmId)) return;
    if ((owner->reactionWords.throwDirection != 0 && !HitHas(46)) || HitHas(44)) {
      owner->SetSubDirection(owner->GetFacingTarget());
    } else {
      FaceAlongDuelAxis(0, 1);
      owner->UpdateFacing(1);
    }
  }
  ApplyFallSetup();
  // The landing itself follows the special-finish rule alone.
  PlayAnm(SelectDeathAnm(-1, 622, 598));
  owner->PlayLandingEffect(false);
  owner->PlaySoundAt(kLandSound);
}

bool kxPlAct_Dmg_Dead_DownLand::Ctrl() {
  CtrlDeathEnd();
  return true;
}
