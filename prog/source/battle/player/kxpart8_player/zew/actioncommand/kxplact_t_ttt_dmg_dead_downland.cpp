#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_dmg_dead_downland.h"

#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_deadstates.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_T_TTT_Dmg_Dead_DownLand, "kxPlAct_T_TTT_Dmg_Dead_DownLand", kxPlAct_Dmg_Dead_DownLand);

kxPlAct_T_TTT_Dmg_Dead_DownLand::kxPlAct_T_TTT_Dmg_Dead_DownLand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                 const char* name, int32_t priority)
    : kxPlAct_Dmg_Dead_DownLand(owner, manager, name, priority), zek(IsKindOf<kxPlayer_T_TTT>(owner)) {
  anmId = kZekAnmDeadDownLand;
  kxZekAddDeadStates(this);
}

void kxPlAct_T_TTT_Dmg_Dead_DownLand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  anmId = kZekAnmDeadDownLand;
  owner->RandomizeInputSide();
  if (HasDamageRow()) {
    owner->GetMovement().forwardSpeed = SignedKnockback(RowHorizontalSpeed());
    owner->RestartFriction();
    if (!owner->StartAnm(kZekAnmDeadDownLand)) {
      manager->RequestFallOrFallback();
      return;
    }
    if ((owner->reactionWords.throwDirection != 0 && !HitHas(46)) || HitHas(44)) {
      owner->SetSubDirection(owner->GetFacingTarget());
    } else {
      FaceAlongDuelAxis(0, 1);
      owner->UpdateFacing(1);
    }
  }
  ApplyFallSetup();
  PlayAnm(kZekAnmDeadDownLand);
  owner->PlayLandingEffect(false);
  owner->PlaySoundAt(4143);
  RequestState(kZekDeadDown);
}

bool kxPlAct_T_TTT_Dmg_Dead_DownLand::Ctrl() {
  CtrlStateManager();
  return true;
}

void kxPlAct_T_TTT_Dmg_Dead_DownLand::OnEnterDeadLoop(zokxString) { kxZekEnterDeadLoop(*this); }
void kxPlAct_T_TTT_Dmg_Dead_DownLand::OnEnterDeadRise(zokxString) { kxZekEnterDeadRise(*this); }
void kxPlAct_T_TTT_Dmg_Dead_DownLand::OnEnterDeadLeave(zokxString) { PlayAnm(kZekAnmLeave); }
int32_t kxPlAct_T_TTT_Dmg_Dead_DownLand::UpdateDeadDown(int32_t) { return kxZekUpdateDeadDown(*this); }
int32_t kxPlAct_T_TTT_Dmg_Dead_DownLand::UpdateDeadLoop(int32_t) { return kxZekUpdateDeadLoop(*this); }
int32_t kxPlAct_T_TTT_Dmg_Dead_DownLand::UpdateDeadRise(int32_t) { return kxZekUpdateDeadRise(*this); }
int32_t kxPlAct_T_TTT_Dmg_Dead_DownLand::UpdateDeadLeave(int32_t) { return kxZekUpdateDeadLeave(*this); }
