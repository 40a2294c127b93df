#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_just_guard_stand.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Just_Guard_Stand, "kxPlAct_7_YEK02_Just_Guard_Stand", kxPlAct_Just_Guard);
kxPlAct_7_YEK02_Just_Guard_Stand::kxPlAct_7_YEK02_Just_Guard_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                   const char* name, int32_t priority)
    : kxPlAct_Just_Guard(owner, manager, name, priority), player(kxPppOf(owner)) {}

void kxPlAct_7_YEK02_Just_Guard_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Just_Guard::Begin(previousId, previous);
  kxPppHideIfUnanimated(player, stAnmId, &companionHidden);
}

void kxPlAct_7_YEK02_Just_Guard_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPppShowAgain(player, &companionHidden);
  kxPlAct_Just_Guard::End(nextId, next);
}
