#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_dmg_throw.h"

#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_T_TTT_Dmg_Throw, "kxPlAct_T_TTT_Dmg_Throw", kxPlAct_Dmg_Throw);

kxPlAct_T_TTT_Dmg_Throw::kxPlAct_T_TTT_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_Dmg_Throw(owner, manager, name, priority) {}

bool kxPlAct_T_TTT_Dmg_Throw::IsEscapeInput(bool firstFrame) {
  (void)firstFrame;
  return true;
}
