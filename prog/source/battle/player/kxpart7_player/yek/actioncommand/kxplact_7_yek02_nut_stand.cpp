#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_nut_stand.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Nut_Stand, "kxPlAct_7_YEK02_Nut_Stand", kxPlAct_Nut);
kxPlAct_7_YEK02_Nut_Stand::kxPlAct_7_YEK02_Nut_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_Nut(owner, manager, name, priority), player(kxPppOf(owner)) {}

namespace {
constexpr int32_t kPppNutIdleLoop = 42, kPppAnmStun = 247;
}  // namespace

void kxPlAct_7_YEK02_Nut_Stand::OnEnterNut(zokxString previousState) {
  const bool fromTurn = previousState == kxActStateTurn;
  kxPlAct_Nut::OnEnterNut(previousState);
  if (fromTurn) kxPppTurnWithFighter(player);
}

int32_t kxPlAct_7_YEK02_Nut_Stand::UpdateNut(int32_t argument) {
  if (kxStand_V_VVV* companion = kxPppCompanionOf(player)) {
    if (companion->IsAnmEnd() && companion->IsStandState("Nut")) {
      const int32_t idle = kxPppCompanionAnm(player, kPppNutIdleLoop);
      if (companion->HasAnm(idle)) companion->SetAnm(idle, 1.0f, -1, 0, 0, 0, 0);
    }
    if (player->GetModel() != nullptr && player->GetCurrentAnmId() == kPppAnmStun) kxPppSummonBack(player);
  }
  return kxPlAct_Nut::UpdateNut(argument);
}

void kxPlAct_7_YEK02_Nut_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (stateManager.IsState(kxActStateTurn)) kxPppRefaceCompanion(player);
  kxPlAct_Nut::End(nextId, next);
}
