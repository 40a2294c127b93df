#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_yux_spmd_finishspm.h"

#include "battle/player/kxpart5_player/yux/kxplayer_5_yux.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_YUX_SPMD_FinishSPM, "kxPlAct_5_YUX_SPMD_FinishSPM", kxPlAct_SpecialMove_Decorator);

kxPlAct_5_YUX_SPMD_FinishSPM::kxPlAct_5_YUX_SPMD_FinishSPM(kxPlAct_SpecialMove* inner, kxPlayer_5_YUX* fighter,
                                                           kxPlayerActionManager* manager, const char* name,
                                                           int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, fighter, manager, name, priority), yux(fighter) {}

void kxPlAct_5_YUX_SPMD_FinishSPM::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (yux != nullptr) yux->NoteFinish();
}

bool kxPlAct_5_YUX_SPMD_FinishSPM::IsExecutable(int32_t button) {
  if (yux == nullptr || !yux->CanFinish()) return false;
  return CallInnerIsExecutable(button);
}
