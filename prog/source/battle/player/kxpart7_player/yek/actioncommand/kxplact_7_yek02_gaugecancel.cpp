#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_gaugecancel.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

kxPlAct_7_YEK02_GaugeCancel::kxPlAct_7_YEK02_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_GaugeCancell(owner, manager, name, priority), player(kxPppOf(owner)) {}

namespace {
constexpr int32_t kPppGcActNut = 1;
}  // namespace

void kxPlAct_7_YEK02_GaugeCancel::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GaugeCancell::Begin(previousId, previous);
  kxStand_V_VVV* companion = kxPppCompanionOf(player);
  if (companion == nullptr) return;
  if (companion->IsStandState("Atk")) {
    companion->ReturnToRest(0);
  } else if (companion->IsStandState("SpecialMove")) {
    companion->motionFollow = 1;
    companion->actionOn = 1;
    companion->follow = 1;
    companion->ReturnToRest(0);
  }
  companion->ChangeAction(kPppGcActNut, 0);
  companion->follow = 1;
  companion->motionFollow = 1;
}
