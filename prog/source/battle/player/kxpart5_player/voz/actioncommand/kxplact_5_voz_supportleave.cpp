#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_supportleave.h"

#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_SupportLeave, "kxPlAct_5_VOZ_SupportLeave", kxPlAct_SupportLeave);

kxPlAct_5_VOZ_SupportLeave::kxPlAct_5_VOZ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {
  if (owner != nullptr) support = kxGame::GetDuelSupportChara(owner->GetSide());
  using L = kxPlAct_5_VOZ_SupportLeave;
  stateManager.AddState(kLeave, this, &L::OnEnterLeave, nullptr);
  stateManager.AddStateEvent(kLeave, "Update", this, &L::UpdateLeave);
}

void kxPlAct_5_VOZ_SupportLeave::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (support != nullptr && support->GetJumpAwayFlag() != 0) {
    PlayAnm(kPrepareAnm);
    ChangeState(kPrepare);
  } else {
    ChangeState(kLeave);
  }
}

void kxPlAct_5_VOZ_SupportLeave::OnEnterJump(zokxString previousState) {
  (void)previousState;
  if (owner != nullptr) owner->SetGroundState(kxCharacterBase::kInAir);
  PlayAnm(kJumpAnm);
}

void kxPlAct_5_VOZ_SupportLeave::OnEnterLeave(zokxString previousState) {
  (void)previousState;
  PlayAnm(kLeaveAnm);
}

int32_t kxPlAct_5_VOZ_SupportLeave::UpdateLeave(int32_t argument) {
  (void)argument;
  if (owner == nullptr || !owner->IsAnmEnd()) return 1;
  manager->RequestFallAndApply();
  if (voz != nullptr && voz->IsStyleOn()) voz->StyleOff(false);
  owner->Disappear();
  ChangeState(kxActStateDefault);
  return 1;
}
