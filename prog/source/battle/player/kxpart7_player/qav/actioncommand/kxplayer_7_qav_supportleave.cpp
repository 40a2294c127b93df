#include "battle/player/kxpart7_player/qav/actioncommand/kxplayer_7_qav_supportleave.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_7_QAV_SupportLeave, "kxPlayer_7_QAV_SupportLeave", kxPlAct_SupportLeave);

namespace {

// The ground state of a character that has left: lying, out of the way.
constexpr int32_t kGoneGroundState = 2;

}  // namespace

kxPlayer_7_QAV_SupportLeave::kxPlayer_7_QAV_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority) {
  using L = kxPlayer_7_QAV_SupportLeave;
  stateManager.AddState(kEnd, this, &L::OnEnterEnd, &L::OnLeaveEnd);
  stateManager.AddStateEvent(kEnd, "Update", this, &L::UpdateEnd);
}

void kxPlayer_7_QAV_SupportLeave::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  // The common crouch for the jump, so that "Prepare" has an animation to
  // wait for (a looping one would hold the leave for ever).
  kxPlAct_SupportLeave::Begin(previousId, previous);
}

int32_t kxPlayer_7_QAV_SupportLeave::UpdatePrepare(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) ChangeState(kEnd);
  return 1;
}

void kxPlayer_7_QAV_SupportLeave::OnEnterEnd(zokxString) {
  endFrames = 0;
  PlayAnm(kEndAnm);
}

int32_t kxPlayer_7_QAV_SupportLeave::UpdateEnd(int32_t) {
  if (owner == nullptr) return 1;
  if (++endFrames <= kEndFrames - 1) return 1;
  owner->SetGroundState(kGoneGroundState);
  manager->RequestFallAndApply();
  owner->Disappear();
  ChangeState(kxActStateDefault);
  return 1;
}
