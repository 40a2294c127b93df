#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_rise.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Rise, "kxPlAct_Dmg_Rise", kxPlAct_Damage);

namespace {

constexpr int32_t kAnmLoop = 636;

}  // namespace

kxPlAct_Dmg_Rise::kxPlAct_Dmg_Rise(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 230;
}

void kxPlAct_Dmg_Rise::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  ReadKeepFrame();
  if (!PlayOrFallBack(anmId)) return;
  FaceAlongDuelAxis(1, 1);
  LaunchByRow();
  owner->PlayDamageVoice();
  ApplyFallSetup();
  ApplyKeepFrame(previousId);
}

bool kxPlAct_Dmg_Rise::Ctrl() {
  if (owner == nullptr) return true;
  if (owner->GetCurrentAnmId() == anmId && owner->IsAnmEnd() && owner->HasAnm(kAnmLoop)) PlayAnm(kAnmLoop);
  if (owner->GetGroundState() != kxCharacterBase::kInAir) {
    owner->SetDownKind(1);
    manager->RequestAction(kPlActDmgDownLand, 0);
  }
  owner->SetFrictionOverride(0.0f);
  return true;
}

bool kxPlAct_Dmg_Rise::CtrlInterFrame() {
  if (owner != nullptr) owner->SetFrictionOverride(0.0f);
  return kxPlAct_Damage::CtrlInterFrame();
}
