#include "battle/player/kxplayer/action/actioncommand/kxplact_supportappeal.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SupportAppeal, "kxPlAct_SupportAppeal", kxPlayerActionCommand);

namespace {

const char* const kSt = "st";
const char* const kLp = "lp";
const char* const kEd = "ed";

}  // namespace

kxPlAct_SupportAppeal::kxPlAct_SupportAppeal(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {
  using A = kxPlAct_SupportAppeal;
  stateManager.AddState(kSt, this, &A::OnEnterSt, &A::OnLeaveSt);
  stateManager.AddStateEvent(kSt, "Update", this, &A::UpdateSt);
  stateManager.AddState(kLp, this, &A::OnEnterLp, &A::OnLeaveLp);
  stateManager.AddStateEvent(kLp, "Update", this, &A::UpdateLp);
  stateManager.AddState(kEd, this, &A::OnEnterEd, &A::OnLeaveEd);
  stateManager.AddStateEvent(kEd, "Update", this, &A::UpdateEd);
}

int32_t kxPlAct_SupportAppeal::ElapsedFrames() const { return manager->GetFrameCounter().wholeFrames + 2; }

void kxPlAct_SupportAppeal::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  loopUntilFrame = 0;
  PlayAnm(startAnmId);
  ChangeState(kSt);
}

bool kxPlAct_SupportAppeal::Ctrl() {
  CtrlStateManager();
  return true;
}

void kxPlAct_SupportAppeal::OnEnterSt(zokxString) { loopUntilFrame = kLoopUntil; }

int32_t kxPlAct_SupportAppeal::UpdateSt(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(owner->HasAnm(loopAnmId) ? kLp : kEd);
  return 1;
}

void kxPlAct_SupportAppeal::OnEnterLp(zokxString) { PlayAnm(loopAnmId); }

int32_t kxPlAct_SupportAppeal::UpdateLp(int32_t) {
  if (ElapsedFrames() > loopUntilFrame) RequestState(kEd);
  return 1;
}

void kxPlAct_SupportAppeal::OnEnterEd(zokxString) { PlayAnm(endAnmId); }

int32_t kxPlAct_SupportAppeal::UpdateEd(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 1;
}
