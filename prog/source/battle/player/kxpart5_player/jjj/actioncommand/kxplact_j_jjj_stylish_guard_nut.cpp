#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_stylish_guard_nut.h"

#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"
#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_J_JJJ_Stylish_Guard_Nut, "kxPlAct_J_JJJ_Stylish_Guard_Nut", kxPlAct_Stylish_Guard_Nut);

kxPlAct_J_JJJ_Stylish_Guard_Nut::kxPlAct_J_JJJ_Stylish_Guard_Nut(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                 const char* name, int32_t priority)
    : kxPlAct_Stylish_Guard_Nut(owner, manager, name, priority) {}

void kxPlAct_J_JJJ_Stylish_Guard_Nut::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Stylish_Guard_Nut::Begin(previousId, previous);
  kxPlayer_J_JJJ* fighter = IsKindOf<kxPlayer_J_JJJ>(owner);
  const kxStand_K_KKK* stand = kxReplayStandOf(fighter);
  if (stand != nullptr && stand->replaying != 0) fighter->StandOffAtOnce(1);
}
