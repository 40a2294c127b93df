#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_nut_crouch_stand.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Nut_Crouch_Stand, "kxPlAct_7_YEK02_Nut_Crouch_Stand", kxPlAct_Nut_Crouch);
kxPlAct_7_YEK02_Nut_Crouch_Stand::kxPlAct_7_YEK02_Nut_Crouch_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                   const char* name, int32_t priority)
    : kxPlAct_Nut_Crouch(owner, manager, name, priority), player(kxPppOf(owner)) {}

void kxPlAct_7_YEK02_Nut_Crouch_Stand::OnEnterNut(zokxString previousState) {
  const bool fromTurn = previousState == kxActStateTurn;
  kxPlAct_Nut_Crouch::OnEnterNut(previousState);
  if (fromTurn) kxPppTurnWithFighter(player);
}

int32_t kxPlAct_7_YEK02_Nut_Crouch_Stand::UpdateNut(int32_t argument) {
  if (kxStand_V_VVV* companion = kxPppCompanionOf(player)) {
    const int32_t loop = kxPppCompanionAnm(player, crouchLoopAnm);
    const int32_t current = companion->GetModel() != nullptr ? companion->GetCurrentAnmId() : 1;
    if (!IsCrouchStartAnm(current)) {
      if (current != companion->GetMappedAnmId(loop) && companion->HasAnm(crouchAnm))
        companion->SetAnm(crouchAnm, 1.0f, -1, 0, 0, 0, 0);
    } else if (companion->IsAnmEnd() && companion->HasAnm(loop)) {
      companion->SetAnm(loop, 1.0f, -1, 0, 0, 0, 0);
    }
  }
  return kxPlAct_Nut_Crouch::UpdateNut(argument);
}
