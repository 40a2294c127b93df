#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_throw_stand.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Throw_Stand, "kxPlAct_7_YEK02_Throw_Stand", kxPlAct_Throw);
kxPlAct_7_YEK02_Throw_Stand::kxPlAct_7_YEK02_Throw_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_Throw(owner, manager, name, priority), player(kxPppOf(owner)) {}

namespace {
constexpr int32_t kPppActThrowCancel = 128;
}  // namespace

void kxPlAct_7_YEK02_Throw_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Throw::Begin(previousId, previous);
  kxPppHideIfUnanimated(player, backThrow != 0 ? kAnmBackGrab : kAnmForwardGrab, &companionHidden);
}

void kxPlAct_7_YEK02_Throw_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (nextId != kPppActThrowCancel) kxPppShowAgain(player, &companionHidden);
  companionHidden = 0;
  kxPlAct_Throw::End(nextId, next);
}
