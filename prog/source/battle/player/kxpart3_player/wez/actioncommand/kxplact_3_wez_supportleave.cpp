#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_supportleave.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_SupportLeave, "kxPlAct_3_WEZ_SupportLeave", kxPlAct_SupportLeave);

namespace {

// The ground state of a character that has left: lying, out of the way.
constexpr int32_t kGoneGroundState = 2;

}  // namespace

kxPlAct_3_WEZ_SupportLeave::kxPlAct_3_WEZ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority) {
  using L = kxPlAct_3_WEZ_SupportLeave;
  stateManager.AddState(kStateLeaveSpm, this, &L::OnEnterLeaveSpm, nullptr);
  stateManager.AddStateEvent(kStateLeaveSpm, "Update", this, &L::UpdateLeaveSpm);
}

void kxPlAct_3_WEZ_SupportLeave::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  PlayAnm(kPrepareAnm);
  if (owner != nullptr) owner->SetVoiceEnabled(0);
  ChangeState(kStatePrepare);
}

void kxPlAct_3_WEZ_SupportLeave::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner == nullptr) return;
  owner->Disappear();
  owner->SetVoiceEnabled(1);
  owner->ResetHeight();
}

void kxPlAct_3_WEZ_SupportLeave::OnEnterJump(zokxString previousState) {
  (void)previousState;
  if (owner == nullptr) return;
  owner->SetGroundState(kxCharacterBase::kInAir);
  PlayAnm(kLeaveAnm);
}

int32_t kxPlAct_3_WEZ_SupportLeave::UpdateJump(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 1;
  owner->moveFraction = 0.0f;
  if (owner->IsAnmEnd()) ChangeState(kStateLeaveSpm);
  return 1;
}

void kxPlAct_3_WEZ_SupportLeave::OnEnterLeaveSpm(zokxString previousState) {
  (void)previousState;
  PlayAnm(kLeaveSpmAnm);
}

int32_t kxPlAct_3_WEZ_SupportLeave::UpdateLeaveSpm(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 1;
  // The battle world is z-up.
  if (owner->GetPositionRef().z <= kLeaveHeight && !owner->IsAnmEnd()) return 1;
  owner->SetGroundState(kGoneGroundState);
  manager->RequestFallAndApply();
  ChangeState(kxActStateDefault);
  return 1;
}
