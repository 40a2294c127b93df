#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_style_horseback.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Style_Horseback, "kxPlAct_7_YEK02_Style_Horseback", kxPlAct_Style_Horseback);
kxPlAct_7_YEK02_Style_Horseback::kxPlAct_7_YEK02_Style_Horseback(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                 const char* name, int32_t priority)
    : kxPlAct_Style_Horseback(owner, manager, name, priority), player(kxPppOf(owner)) {}

void kxPlAct_7_YEK02_Style_Horseback::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxStand_V_VVV* companion = kxPppCompanionOf(player)) companion->motionFollow = 0;
  kxPlAct_Style_Horseback::Begin(previousId, previous);
}

void kxPlAct_7_YEK02_Style_Horseback::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (kxStand_V_VVV* companion = kxPppCompanionOf(player)) companion->motionFollow = 1;
  kxPlAct_Style_Horseback::End(nextId, next);
}
