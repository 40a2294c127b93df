#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_crouch_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Nut_Crouch_Stand, "kxPlAct_Nut_Crouch_Stand", kxPlAct_Nut_Crouch);

kxPlAct_Nut_Crouch_Stand::kxPlAct_Nut_Crouch_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_Nut_Crouch(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_Nut_Crouch_Stand::OnEnterNut(zokxString previousState) {
  const bool fromTurn = previousState == kxActStateTurn;
  kxPlAct_Nut_Crouch::OnEnterNut(previousState);
  if (fromTurn) kxRefaceStand(kxStandOf(style));
}

int32_t kxPlAct_Nut_Crouch_Stand::UpdateNut(int32_t argument) {
  kxCharacter_Stand* stand = kxStandOf(style);
  if (stand != nullptr && stand->IsAnmEnd() && stand->IsStandState("Nut")) {
    const int32_t loop = kxStandIdleAnm(style, stand, crouchLoopAnm);
    const int32_t current = stand->GetCurrentAnmId();
    if (!IsCrouchStartAnm(current)) {
      // Down first, unless the Stand already crouches.
      if (current != loop) kxMirrorStandIdle(style, stand, crouchAnm);
    } else if (stand->HasAnm(loop)) {
      stand->SetAnm(loop, 1.0f, -1, 0, 0, 0, 0);
    }
  }
  return kxPlAct_Nut_Crouch::UpdateNut(argument);
}
