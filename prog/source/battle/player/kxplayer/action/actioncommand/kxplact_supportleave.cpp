#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SupportLeave, "kxPlAct_SupportLeave", kxPlayerActionCommand);

namespace {

// The ground state of a character that has left: lying, out of the way.
constexpr int32_t kGoneGroundState = 2;

}  // namespace

kxPlAct_SupportLeave::kxPlAct_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {
  using L = kxPlAct_SupportLeave;
  stateManager.AddState(kPrepare, this, &L::OnEnterPrepare, &L::OnLeavePrepare);
  stateManager.AddStateEvent(kPrepare, "Update", this, &L::UpdatePrepare);
  stateManager.AddState(kJump, this, &L::OnEnterJump, &L::OnLeaveJump);
  stateManager.AddStateEvent(kJump, "Update", this, &L::UpdateJump);
}

void kxPlAct_SupportLeave::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  PlayAnm(kPrepareAnm);
  ChangeState(kPrepare);
}

void kxPlAct_SupportLeave::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner != nullptr) owner->ResetHeight();
}

bool kxPlAct_SupportLeave::CtrlInterFrame() {
  if (owner != nullptr && stateManager.IsState(kJump)) owner->moveFraction = 0.0f;
  return true;
}

bool kxPlAct_SupportLeave::Ctrl() {
  CtrlStateManager();
  return true;
}

int32_t kxPlAct_SupportLeave::UpdatePrepare(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) ChangeState(kJump);
  return 1;
}

void kxPlAct_SupportLeave::OnEnterJump(zokxString) {
  if (owner == nullptr) return;
  owner->SetGroundState(kxCharacterBase::kInAir);
  PlayAnm(kLeaveAnm);
}

int32_t kxPlAct_SupportLeave::UpdateJump(int32_t) {
  if (owner == nullptr) return 1;
  owner->moveFraction = 0.0f;
  if (owner->GetMovement().verticalSpeed > 0.0f || !owner->IsAnmEnd()) return 1;
  owner->SetGroundState(kGoneGroundState);
  manager->RequestFallAndApply();
  owner->Disappear();
  ChangeState(kxActStateDefault);
  return 1;
}
