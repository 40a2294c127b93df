#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_axismove.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_AxisMove, "kxPlAct_SPM_AxisMove", kxPlAct_SpecialMove);

kxPlAct_SPM_AxisMove::kxPlAct_SPM_AxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

kxPlAct_SPM_AxisMove::~kxPlAct_SPM_AxisMove() { kxDelete(sideStep); }

void kxPlAct_SPM_AxisMove::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (sideStep == nullptr) sideStep = kxNew<kxPlAct_AxisMove>(owner, manager, GetName(), priority);
  if (sideStep == nullptr) return;
  sideStep->startAnmId = sideStepStartAnimationId;
  sideStep->directionType = moveDirectionType;
  sideStep->Begin(previousId, previous);
}

void kxPlAct_SPM_AxisMove::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (sideStep != nullptr) sideStep->End(nextId, next);
}

bool kxPlAct_SPM_AxisMove::Ctrl() { return sideStep != nullptr ? sideStep->Ctrl() : true; }

bool kxPlAct_SPM_AxisMove::CtrlInterFrame() {
  if (sideStep != nullptr) sideStep->CtrlInterFrame();
  return true;
}

bool kxPlAct_SPM_AxisMove::IsExecutable(int32_t) {
  if (owner != nullptr && (owner->IsTimeStopped() || owner->IsDead())) return false;
  return EnemyConditionsHold() && OwnerConditionsHold();
}

bool kxPlAct_SPM_AxisMove::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "startAnmID", &sideStepStartAnimationId);
  kxSpmData::ReadInt(element, "moveDircType", &moveDirectionType);
  return true;
}
