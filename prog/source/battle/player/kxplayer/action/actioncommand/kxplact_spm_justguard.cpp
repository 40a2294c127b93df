#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_justguard.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_JustGuard, "kxPlAct_SPM_JustGuard", kxPlAct_SpecialMove);

kxPlAct_SPM_JustGuard::kxPlAct_SPM_JustGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {
  ignoreEndPosType = 1;
}

kxPlAct_SPM_JustGuard::~kxPlAct_SPM_JustGuard() { kxDelete(justGuard); }

bool kxPlAct_SPM_JustGuard::IsExecutable(int32_t) {
  if (owner == nullptr) return false;
  if (ignoreConsumption == 0) {
    const float threshold = csmGrdGaugeAmount > -1.0f ? csmGrdGaugeAmount : owner->GetTuning().justGrdConsumption;
    if (owner->GetGuardPowerRatio() < threshold) return false;
  }
  if (owner->IsTimeStopped() || owner->IsDead()) return false;
  return EnemyConditionsHold() && OwnerConditionsHold();
}

void kxPlAct_SPM_JustGuard::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (justGuard == nullptr) {
    justGuard = kxNew<kxPlAct_Just_Guard>(owner, manager, GetName(), priority);
    // The move's data shapes its just guard: gauge use, slide, pose start.
    justGuard->changesGuardGauge = ignoreConsumption == 0 ? 1 : 0;
    justGuard->slideFrames = moveCount;
    justGuard->slideSpeed = moveSpeed;
    if (justGuardStartAnimationId != 0) justGuard->SetPoseAnmOverride(justGuardStartAnimationId);
    if (csmGrdGaugeAmount > -1.0f) justGuard->guardGaugeChange = csmGrdGaugeAmount;
  }
  if (owner != nullptr) owner->ResetCameraShakes();
  if (justGuard != nullptr) justGuard->Begin(previousId, previous);
}

void kxPlAct_SPM_JustGuard::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (justGuard != nullptr) justGuard->End(nextId, next);
}

bool kxPlAct_SPM_JustGuard::Ctrl() { return justGuard != nullptr ? justGuard->Ctrl() : true; }

bool kxPlAct_SPM_JustGuard::CtrlInterFrame() {
  if (justGuard != nullptr) justGuard->CtrlInterFrame();
  return true;
}

bool kxPlAct_SPM_JustGuard::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "ignoreConsumption", &ignoreConsumption);
  kxSpmData::ReadFloat(element, "moveSpeed", &moveSpeed);
  kxSpmData::ReadInt(element, "moveCount", &moveCount);
  int32_t useStart = 0;
  kxSpmData::ReadBool(element, "bUseStartAnmID", &useStart);
  if (useStart != 0) kxSpmData::ReadAnimationId(element, "startAnmID", &justGuardStartAnimationId);
  kxSpmData::ReadFloat(element, "csmGrdGaugeAmount", &csmGrdGaugeAmount);
  return true;
}
