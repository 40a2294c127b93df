#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_ConsumptionGauge, "kxPlAct_SPMD_ConsumptionGauge", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_ConsumptionGauge::kxPlAct_SPMD_ConsumptionGauge(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

namespace {

constexpr int32_t kGaugeCost = 6;

}  // namespace

bool kxPlAct_SPMD_ConsumptionGauge::IsExecutable(int32_t button) {
  if (canExecuteWithNotEnoughGauge == 0 && owner != nullptr && owner->GetGauge() < startConsumption) return false;
  return CallInnerIsExecutable(button);
}

void kxPlAct_SPMD_ConsumptionGauge::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (checkOnly == 0 && owner != nullptr) owner->ChangeGauge(-startConsumption, kGaugeCost);
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_SPMD_ConsumptionGauge::Ctrl() {
  ConsumeKeep();
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

void kxPlAct_SPMD_ConsumptionGauge::ConsumeKeep() {
  if (keepConsumption > 0.0f && owner != nullptr) owner->ChangeGauge(-keepConsumption, kGaugeCost);
}

bool kxPlAct_SPMD_ConsumptionGauge::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadFloat(element, "startConsumption", &startConsumption);
  kxSpmData::ReadFloat(element, "keepConsumption", &keepConsumption);
  kxSpmData::ReadBool(element, "checkOnly", &checkOnly);
  kxSpmData::ReadBool(element, "canExecuteWithNotEnoughGauge", &canExecuteWithNotEnoughGauge);
  return true;
}
