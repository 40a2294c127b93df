#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Nut_Stand, "kxPlAct_Nut_Stand", kxPlAct_Nut);

kxPlAct_Nut_Stand::kxPlAct_Nut_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Nut(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_Nut_Stand::OnEnterNut(zokxString previousState) {
  const bool fromTurn = previousState == kxActStateTurn;
  kxPlAct_Nut::OnEnterNut(previousState);
  if (fromTurn) kxRefaceStand(kxStandOf(style));
}

int32_t kxPlAct_Nut_Stand::UpdateNut(int32_t argument) {
  kxCharacter_Stand* stand = kxStandOf(style);
  if (stand != nullptr && stand->IsAnmEnd() && stand->IsStandState("Nut")) kxMirrorStandIdle(style, stand, loopAnm);
  return kxPlAct_Nut::UpdateNut(argument);
}

void kxPlAct_Nut_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (stateManager.IsState(kxActStateTurn)) kxRefaceStand(kxStandOf(style));
  kxPlAct_Nut::End(nextId, next);
}
