#include "battle/player/kxpart1_player/jix/actioncommand/kxplact_1_jix_spmd_hold.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_1_JIX_SPMD_Hold, "kxPlAct_1_JIX_SPMD_Hold", kxPlAct_SpecialMove_Decorator);

namespace {

constexpr float kJixHoldGauge = 1.0f;

}  // namespace

kxPlAct_1_JIX_SPMD_Hold::kxPlAct_1_JIX_SPMD_Hold(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                 kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_1_JIX_SPMD_Hold::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "notHoldActId", &followUpId);
  return true;
}

bool kxPlAct_1_JIX_SPMD_Hold::IsReleased() const {
  if (owner == nullptr) return true;
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    const int32_t frames = manager != nullptr ? manager->GetFrameCounter().wholeFrames : 0;
    if (cpu->IsWithinKeepTime(frames) == 0) return true;
  } else {
    const kxPlayerInput& input = owner->GetInput();
    const int32_t held = GetMoveButton();
    if (!input.TestButton(held) && !input.TestButtonAt(held, 0, false)) return true;
  }
  return !owner->HasGauge(kJixHoldGauge);
}

bool kxPlAct_1_JIX_SPMD_Hold::Ctrl() {
  kxPlAct_SpecialMove_Decorator::Ctrl();
  if (IsReleased() && manager != nullptr) manager->RequestAction(followUpId, 0);
  return true;
}
