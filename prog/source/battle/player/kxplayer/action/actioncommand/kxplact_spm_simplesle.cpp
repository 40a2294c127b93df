#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_simpleSLE, "kxPlAct_SPM_simpleSLE", kxPlAct_SPM_SLE);

kxPlAct_SPM_simpleSLE::kxPlAct_SPM_simpleSLE(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_SPM_SLE(owner, manager, name, priority) {}

bool kxPlAct_SPM_simpleSLE::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "loopCheckTrigger", &loopCheckTrigger);
  return kxPlAct_SPM_SLE::ReadParameters(element);
}

// The start animation already runs from Begin.
void kxPlAct_SPM_simpleSLE::OnEnterSt(zokxString) {
  if (manager != nullptr) manager->ResetCommandList(GetStartAnimationId());
}

int32_t kxPlAct_SPM_simpleSLE::UpdateLp(int32_t argument) {
  bool held = IsButtonHeld();
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    const int32_t frames = manager != nullptr ? manager->GetFrameCounter().wholeFrames : 0;
    held = cpu->IsWithinKeepTime(frames) != 0 && CpuKeepsLoop();
  }
  if (loopCheckTrigger != 0 && owner != nullptr && owner->GetCurrentAnmId() == loopAnimationId && !held) {
    RequestState(kStateEnd);
    return 0;
  }
  return kxPlAct_SPM_SLE::UpdateLp(argument);
}

bool kxPlAct_SPM_simpleSLE::IsAirMove() {
  if (owner == nullptr || owner->GetCurrentAnmId() != endAnimationId) return false;
  return kxPlAct_SPM_SLE::IsAirMove();
}
