#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_groundcrash.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_GroundCrash, "kxPlAct_Dmg_GroundCrash", kxPlAct_Damage);

namespace {

constexpr int32_t kAnmBound = 236;
constexpr int32_t kLandSound = 4143;
constexpr float kCrashFriction = 0.05f;

}  // namespace

kxPlAct_Dmg_GroundCrash::kxPlAct_Dmg_GroundCrash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = kAnmBound;
}

bool kxPlAct_Dmg_GroundCrash::CanStart(int32_t) { return owner != nullptr && owner->HasAnm(kAnmBound); }

void kxPlAct_Dmg_GroundCrash::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  ReadKeepFrame();
  if (previousId != kPlActDmgSmashDown && HitHas(44)) {
    TurnAwayFromOpponent();
    owner->UpdateFacing(1);
  }
  if (!PlayOrFallBack(anmId)) return;
  owner->PlayLandingEffect(false);
  owner->PlaySoundAt(kLandSound);
  ApplyFallSetup();
  ApplyKeepFrame(previousId);
  UpdateHitFlags();
}

bool kxPlAct_Dmg_GroundCrash::Ctrl() {
  if (owner == nullptr) return true;
  owner->SetFrictionOverride(kCrashFriction);
  if (owner->IsAnmEnd()) {
    SetDownKindFromFlags();
    manager->RequestAction(kPlActDmgDownLand, 0);
  }
  return true;
}

bool kxPlAct_Dmg_GroundCrash::CtrlInterFrame() {
  if (owner != nullptr) owner->SetFrictionOverride(kCrashFriction);
  return kxPlAct_Damage::CtrlInterFrame();
}
