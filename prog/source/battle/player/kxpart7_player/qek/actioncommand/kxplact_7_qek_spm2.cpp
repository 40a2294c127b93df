#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm2.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QEK_SPM2, "kxPlAct_7_QEK_SPM2", kxPlAct_SpecialMove_Horseback);

kxPlAct_7_QEK_SPM2::kxPlAct_7_QEK_SPM2(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove_Horseback(owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {}

bool kxPlAct_7_QEK_SPM2::IsExecutable(int32_t buttonKind) {
  if (qek == nullptr || qek->GetReadyBallCount() <= 0) return false;
  if (qek->itemStock.GetCount(kxPlayer_7_QEK::kCorpseKind) <= 0) return false;
  return kxPlAct_SpecialMove_Horseback::IsExecutable(buttonKind);
}

void kxPlAct_7_QEK_SPM2::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  SetStartAnimationId(qek != nullptr && qek->IsScanTargetRunning() != 0 ? scanBallSetAnmId : startAnmId);
  kxPlAct_SpecialMove_Horseback::Begin(previousId, previous);
}

bool kxPlAct_7_QEK_SPM2::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kxPlayer_7_QEK::kEventSkillMade && qek != nullptr)
    qek->StartScan(GetButton(), qek->GetLastSkillObjectId());
  return kxPlAct_SpecialMove_Horseback::OnMotionEvent(kind, parameter);
}

bool kxPlAct_7_QEK_SPM2::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Horseback::ReadParameters(element);
  kxSpmData::ReadAnimationId(element, "startAnmID", &startAnmId);
  kxSpmData::ReadAnimationId(element, "scanBallSetAnmID", &scanBallSetAnmId);
  return read;
}
