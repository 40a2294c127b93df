#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingvariableloop.h"

#include <cstring>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_HittingVariableLoop, "kxPlAct_SPM_HittingVariableLoop", kxPlAct_SPM_HittingButton);

namespace {
constexpr const char* kStateStart = "St";
constexpr const char* kStateLoop = "Lp";
constexpr const char* kStateEnd = "Ed";
}  // namespace

kxPlAct_SPM_HittingVariableLoop::kxPlAct_SPM_HittingVariableLoop(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                 const char* name, int32_t priority)
    : kxPlAct_SPM_HittingButton(owner, manager, name, priority) {
  using Self = kxPlAct_SPM_HittingVariableLoop;
  stateManager.AddState(kStateStart, this, &Self::OnEnterSt, &Self::OnLeaveSt);
  stateManager.AddStateEvent(kStateStart, "Update", this, &Self::UpdateSt);
  stateManager.AddState(kStateLoop, this, &Self::OnEnterLp, &Self::OnLeaveLp);
  stateManager.AddStateEvent(kStateLoop, "Update", this, &Self::UpdateLp);
  stateManager.AddState(kStateEnd, this, &Self::OnEnterEd, &Self::OnLeaveEd);
  stateManager.AddStateEvent(kStateEnd, "Update", this, &Self::UpdateEd);
}

void kxPlAct_SPM_HittingVariableLoop::SetAnimations(int32_t start, int32_t loop, int32_t end) {
  SetStartAnimationId(start);
  SetLoopAnimation(loop);
  SetEndAnimation(end);
}

void kxPlAct_SPM_HittingVariableLoop::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPM_HittingButton::Begin(previousId, previous);
  loopCount = 0;
  RequestState(kStateStart);
}

bool kxPlAct_SPM_HittingVariableLoop::Ctrl() {
  UpdateMashRate();
  CtrlStateManager();
  return true;
}

void kxPlAct_SPM_HittingVariableLoop::StartPhase(int32_t animationId) {
  PlayAnm(animationId, -1, GetAnimationFlags());
  if (manager != nullptr) manager->ResetCommandList(animationId);
}

void kxPlAct_SPM_HittingVariableLoop::OnEnterSt(zokxString) {
  StartPhase(GetStartAnimationId());
  active = 1;
}

void kxPlAct_SPM_HittingVariableLoop::OnEnterLp(zokxString) { StartPhase(loopAnimationId); }

void kxPlAct_SPM_HittingVariableLoop::OnEnterEd(zokxString) {
  StartPhase(endAnimationId);
  active = 0;
}

int32_t kxPlAct_SPM_HittingVariableLoop::UpdateSt(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(kStateLoop);
  return 0;
}

int32_t kxPlAct_SPM_HittingVariableLoop::UpdateLp(int32_t) {
  if (owner == nullptr || !owner->IsAnmEnd()) return 0;
  const bool levelHolds = requiredLevel < 0 || level >= requiredLevel;
  const bool keep = loopCount < minLoops || (levelHolds && loopCount < maxLoops);
  if (!keep) {
    RequestState(kStateEnd);
    return 0;
  }
  StartPhase(loopAnimationId);
  ++loopCount;
  return 0;
}

int32_t kxPlAct_SPM_HittingVariableLoop::UpdateEd(int32_t) {
  if (IsAirMove() && manager != nullptr) manager->RequestFallOrFallback();
  return 0;
}

bool kxPlAct_SPM_HittingVariableLoop::ReadParameters(const cmnXmlElement* element) {
  if (!kxPlAct_SpecialMove::ReadParameters(element)) return false;
  kxSpmData::ReadAnimationId(element, "loopAnmID", &loopAnimationId);
  kxSpmData::ReadAnimationId(element, "endAnmID", &endAnimationId);
  if (const char* type = kxSpmData::FindText(element, "hittingType")) {
    if (std::strcmp(type, "0") == 0) hittingType = 0;
    if (std::strcmp(type, "1") == 0) hittingType = 1;
    if (std::strcmp(type, "2") == 0) hittingType = 2;
  }
  float hits = 0.0f;
  if (kxSpmData::ReadFloat(element, "levelHittingCntPerSec", &hits)) AddLevel(hits, kAllTables, 0);
  kxSpmData::ReadInt(element, "minLpCnt", &minLoops);
  kxSpmData::ReadInt(element, "maxLpCnt", &maxLoops);
  return true;
}
