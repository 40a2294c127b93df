#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spmd_requireball.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

kxPlAct_7_QEK_SPMD_RequireBall::kxPlAct_7_QEK_SPMD_RequireBall(kxPlayer* owner, kxPlAct_SpecialMove* inner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {}

bool kxPlAct_7_QEK_SPMD_RequireBall::IsExecutable(int32_t button) {
  if (qek != nullptr && qek->GetReadyBallCount() < requireBallNum) return false;
  return kxPlAct_SpecialMove_Decorator::IsExecutable(button);
}

bool kxPlAct_7_QEK_SPMD_RequireBall::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Decorator::ReadParameters(element);
  kxSpmData::ReadInt(element, "RequireBallNum", &requireBallNum);
  return read;
}
