#include "battle/player/kxpart1_player/jix/kxplayer_1_jix.h"

#include "battle/player/kxpart1_player/jix/actioncommand/kxplact_1_jix_spm14.h"
#include "battle/player/kxpart1_player/jix/actioncommand/kxplact_1_jix_spmd_hold.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_1_JIX, "kxPlayer_1_JIX", kxPlayer_RippleStyle);

namespace {

// The eighth special move's second combo weight.
constexpr int32_t kJixWeightedAction = 74;
constexpr int32_t kJixWeightIndex = 2;
constexpr float kJixWeight = 3.0f;

}  // namespace

kxPlayer_1_JIX::kxPlayer_1_JIX(kxCharacterManager& manager) : kxPlayer_RippleStyle(manager) {
  // Medium, heavy, the third normal move, the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 54, 6, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

void kxPlayer_1_JIX::RegisterActions(kxPlayer* opponent) {
  kxPlayer_RippleStyle::RegisterActions(opponent);
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight())
    weights->SetWeight(kJixWeightedAction, kJixWeightIndex, kJixWeight);
}

void kxPlayer_1_JIX::ResetMoveState() {
  kxPlayer_RippleStyle::ResetMoveState();
  rippleDefence = 0;
}

void kxPlayer_1_JIX::ScaleGuardDamage(float* value) {
  kxPlayer_RippleStyle::ScaleGuardDamage(value);
  if (value != nullptr && IsGuardGaugeProtected()) *value = 0.0f;
}

kxPlAct_SpecialMove* kxPlayer_1_JIX::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "1jix_rippleDefLpSpm") return kxNew<kxPlAct_1_JIX_SPM14>(this, &GetActionManager(), name, priority);
  return kxPlayer_RippleStyle::CreateSpecialMove(kind, name, priority);
}

kxPlAct_SpecialMove* kxPlayer_1_JIX::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_RippleStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "1jix_holdDeco") return kxNew<kxPlAct_1_JIX_SPMD_Hold>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}
