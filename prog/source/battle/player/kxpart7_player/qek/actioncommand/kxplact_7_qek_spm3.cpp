#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm3.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QEK_SPM3, "kxPlAct_7_QEK_SPM3", kxPlAct_SpecialMove_Horseback);

kxPlAct_7_QEK_SPM3::kxPlAct_7_QEK_SPM3(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove_Horseback(owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {}

bool kxPlAct_7_QEK_SPM3::IsExecutable(int32_t buttonKind) {
  if (qek == nullptr || qek->GetReadyBallCount() <= 0) return false;
  return kxPlAct_SpecialMove_Horseback::IsExecutable(buttonKind);
}

void kxPlAct_7_QEK_SPM3::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Horseback::Begin(previousId, previous);
  released = 0;
  thrownSkillId = -1;
}

void kxPlAct_7_QEK_SPM3::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (qek != nullptr) qek->SendTwistUp(thrownSkillId);
  kxPlAct_SpecialMove_Horseback::End(nextId, next);
}

bool kxPlAct_7_QEK_SPM3::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (owner != nullptr && kind == kxPlayer_7_QEK::kEventSkillMade) thrownSkillId = owner->GetLastSkillObjectId();
  if (owner != nullptr && manager != nullptr && kind == kxPlayer_7_QEK::kEventCaught && owner->IsSupportFighter()) {
    zokxVector3 at;
    if (!owner->GetCoordPosition(&at, "l hand")) owner->GetPosition(&at);
    kxUiSoundEffectParam param;
    param.position[0] = at.x;
    param.position[1] = at.y;
    param.position[2] = at.z;
    kxUiSoundEffectManager::Spawn(kxPlayer_7_QEK::kCatchLettering, param);
    manager->RequestAction(kxPlayer_7_QEK::kActCatch, 0);
  }
  return kxPlAct_SpecialMove_Horseback::OnMotionEvent(kind, parameter);
}

bool kxPlAct_7_QEK_SPM3::Ctrl() {
  if (owner == nullptr || manager == nullptr || qek == nullptr) return true;
  if (released != 0) {
    if (owner->IsAnmEnd()) manager->RequestFallOrFallback();
    return true;
  }
  const int32_t f = manager->GetFrameCounter().wholeFrames;
  if (f < cancelFrame) return true;
  if (f >= maxFrame) {
    qek->SendTwistUp(thrownSkillId);
    manager->RequestFallOrFallback();
    return true;
  }
  bool held = true;
  if (const kxCpuSequencer* cpu = GetOwnerCpu())
    held = cpu->IsWithinKeepTime(f) != 0;
  else if (!owner->IsSupportFighter())
    held = IsButtonHeld();
  if (!held && thrownSkillId != -1) {
    released = 1;
    qek->SendTwistUp(thrownSkillId);
  }
  return true;
}

bool kxPlAct_7_QEK_SPM3::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Horseback::ReadParameters(element);
  kxSpmData::ReadInt(element, "cancelFrame", &cancelFrame);
  kxSpmData::ReadInt(element, "maxFrame", &maxFrame);
  return read;
}
