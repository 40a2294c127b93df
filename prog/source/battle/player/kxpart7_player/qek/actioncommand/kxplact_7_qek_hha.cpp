#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_hha.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"

kxPlAct_7_QEK_HHA::kxPlAct_7_QEK_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {}

void kxPlAct_7_QEK_HHA::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (qek != nullptr) qek->RemoveSideSkills();
}

bool kxPlAct_7_QEK_HHA::IsAirMove() {
  if (qek != nullptr && qek->IsBallFlying() != 0) return false;
  return kxPlAct_SpecialMove::IsAirMove();
}
