#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_holddelay.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmbutton.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_HoldDelay, "kxPlAct_SPMD_HoldDelay", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_HoldDelay::kxPlAct_SPMD_HoldDelay(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                               kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_HoldDelay::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "DelayedActID", &DelayedActID);
  kxSpmData::ReadActionId(element, "ForcedActID", &ForcedActID);
  kxSpmData::ReadActionId(element, "QuitActID", &QuitActID);
  kxSpmData::ReadInt(element, "minDelay", &minDelay);
  kxSpmData::ReadInt(element, "maxDelay", &maxDelay);
  int32_t quitButton = 0;
  if (kxSpmData::ReadInt(element, "QuitActButton", &quitButton)) QuitActButton = kxSpmButtonKindOfId(quitButton);
  kxSpmData::ReadBool(element, "leverKeep", &leverKeep);
  return true;
}

namespace {
constexpr int32_t kLeverNeutral = 16;
}  // namespace

void kxPlAct_SPMD_HoldDelay::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  released = 0;
  const kxPlayerInput* input = GetInputSource();
  if (leverKeep != 0 && input != nullptr) leverDirection = input->GetDirection();
}

bool kxPlAct_SPMD_HoldDelay::DecideRelease(int32_t frames) const {
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) return cpu->IsWithinKeepTime(frames) == 0;
  const kxPlayerInput* input = GetInputSource();
  if (input == nullptr) return true;
  if (leverKeep != 0) return leverDirection == kLeverNeutral || input->GetDirection() != leverDirection;
  return !input->TestButton(GetMoveButton());
}

bool kxPlAct_SPMD_HoldDelay::Ctrl() {
  if (manager == nullptr) return kxPlAct_SpecialMove_Decorator::Ctrl();
  const int32_t t = manager->GetFrameCounter().wholeFrames;
  if (t >= 0 && released == 0 && DecideRelease(t)) released = 1;
  const int32_t button = GetMoveButton();
  if (released != 0 && t >= minDelay) {
    RequestDelayed(button, true, false);
    return true;
  }
  if (maxDelay < 0 || t < maxDelay) {
    const kxCpuSequencer* cpu = GetOwnerCpu();
    kxPlayerInput* input = GetInputSource();
    const bool quit = cpu != nullptr
                          ? cpu->IsQuitTimeReached(t) != 0
                          : QuitActButton != 0 && input != nullptr && input->TestButtonAt(QuitActButton, 0, true);
    if (!quit) return kxPlAct_SpecialMove_Decorator::Ctrl();
    if (RequestQuit(button, true, false) && cpu == nullptr && input != nullptr) input->MarkUsed(0);
    return true;
  }
  RequestForced(button, true, false);
  return true;
}

bool kxPlAct_SPMD_HoldDelay::RequestDelayed(int32_t requestButton, bool force, bool cancelCheck) {
  return manager->RequestActionEx(DelayedActID, requestButton, force, cancelCheck, kDelayedKind, GetStartFrame());
}

bool kxPlAct_SPMD_HoldDelay::RequestForced(int32_t requestButton, bool force, bool cancelCheck) {
  const int32_t id = ForcedActID != 0 ? ForcedActID : DelayedActID;
  return manager->RequestActionEx(id, requestButton, force, cancelCheck, kForcedKind, GetStartFrame());
}

bool kxPlAct_SPMD_HoldDelay::RequestQuit(int32_t requestButton, bool force, bool cancelCheck) {
  if (QuitActID == 0) return manager->RequestFallOrFallback();
  return manager->RequestActionEx(QuitActID, requestButton, force, cancelCheck, kQuitKind, GetStartFrame());
}

kxPlayerInput* kxPlAct_SPMD_HoldDelay::GetInputSource() { return owner != nullptr ? &owner->GetInput() : nullptr; }

const kxPlayerInput* kxPlAct_SPMD_HoldDelay::GetInputSource() const {
  return owner != nullptr ? &static_cast<const kxPlayer*>(owner)->GetInput() : nullptr;
}
