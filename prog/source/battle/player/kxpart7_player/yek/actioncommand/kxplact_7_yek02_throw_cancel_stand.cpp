#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_throw_cancel_stand.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Throw_Cancel_Stand, "kxPlAct_7_YEK02_Throw_Cancel_Stand", kxPlAct_Throw_Cancel);
kxPlAct_7_YEK02_Throw_Cancel_Stand::kxPlAct_7_YEK02_Throw_Cancel_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                       const char* name, int32_t priority)
    : kxPlAct_Throw_Cancel(owner, manager, name, priority), player(kxPppOf(owner)) {}

namespace {
constexpr int32_t kPppActThrow = 127;
}  // namespace

void kxPlAct_7_YEK02_Throw_Cancel_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxStand_V_VVV* companion = kxPppCompanionOf(player)) {
    if (previousId == kPppActThrow && player->IsCompanionAppearRequestEnabled() != 0)
      companionHidden = 1;
    else
      kxPppHideIfUnanimated(player, anmId, &companionHidden);
    if (companion->IsStandState("Atk"))
      companion->ReturnToRest(0);
    else if (companion->IsStandState("SpecialMove"))
      companion->LeaveSpecialMove(0);
    companion->follow = 1;
    companion->motionFollow = 1;
  }
  kxPlAct_Throw_Cancel::Begin(previousId, previous);
}

void kxPlAct_7_YEK02_Throw_Cancel_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPppShowAgain(player, &companionHidden);
  kxPlAct_Throw_Cancel::End(nextId, next);
}
