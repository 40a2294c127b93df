#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_hha_owner.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP_HHA_Owner, "kxPlAct_P_PPP_HHA_Owner", kxPlAct_P_PPP_SPM_Owner);

namespace {
constexpr uint32_t kPppCancelHha = 0x80000u;
}  // namespace

void kxPlAct_P_PPP_HHA_Owner::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxStand_V_VVV* companion = kxPppCompanionOf(player)) {
    companion->motionFollow = 1;
    companion->actionOn = 1;
    companion->ResetPosition(0);
  }
  kxPlAct_P_PPP_SPM_Owner::Begin(previousId, previous);
}

bool kxPlAct_P_PPP_HHA_Owner::IsExecutable(int32_t button) { return IsExecutableWith(kPppCancelHha, button); }
