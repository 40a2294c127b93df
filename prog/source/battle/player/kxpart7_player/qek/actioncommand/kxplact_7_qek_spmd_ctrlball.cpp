#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spmd_ctrlball.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

kxPlAct_7_QEK_SPMD_CtrlBall::kxPlAct_7_QEK_SPMD_CtrlBall(kxPlayer* owner, kxPlAct_SpecialMove* inner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {}

void kxPlAct_7_QEK_SPMD_CtrlBall::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (qek != nullptr) {
    if (useBallNum > 0) qek->SetBallsInUse(useBallNum);
    if (enableBallDraw != 0) qek->ballDrawEnabled = 1;
  }
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

void kxPlAct_7_QEK_SPMD_CtrlBall::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (qek != nullptr) {
    if (useBallNum > 0) qek->ClearBallsInUse();
    if (enableBallDraw != 0) qek->ballDrawEnabled = 0;
  }
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
}

bool kxPlAct_7_QEK_SPMD_CtrlBall::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Decorator::ReadParameters(element);
  kxSpmData::ReadInt(element, "UseBallNum", &useBallNum);
  kxSpmData::ReadBool(element, "EnableBallDraw", &enableBallDraw);
  return read;
}
