#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_battlebegin.h"

#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_T_TTT_BattleBegin, "kxPlAct_T_TTT_BattleBegin", kxPlAct_BattleBegin);

kxPlAct_T_TTT_BattleBegin::kxPlAct_T_TTT_BattleBegin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_BattleBegin(owner, manager, name, priority) {}

void kxPlAct_T_TTT_BattleBegin::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  const bool standard = kxZekStandardIntro();
  introAnm = standard ? 581 : 583;
  loopAnm = standard ? 582 : 584;
  kxPlAct_BattleBegin::Begin(previousId, previous);
}

const char* kxPlAct_T_TTT_BattleBegin::GetLetteringFormat() const {
  return introAnm == 583 ? "%s_FRAME_BTL_START_%dP_ZEK" : "%s_FRAME_BTL_START_%dP";
}
