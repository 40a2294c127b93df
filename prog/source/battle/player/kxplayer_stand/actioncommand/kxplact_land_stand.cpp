#include "battle/player/kxplayer_stand/actioncommand/kxplact_land_stand.h"

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Land_Stand, "kxPlAct_Land_Stand", kxPlAct_Land);

kxPlAct_Land_Stand::kxPlAct_Land_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Land(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_Land_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Land::Begin(previousId, previous);
  landedFromAttack = IsKindOf<kxPlAct_Attack>(previous) != nullptr ? 1 : 0;
}

void kxPlAct_Land_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  // The parent's end clears the landing lag: read it first.
  const bool lag = hasStiffness != 0;
  kxPlAct_Land::End(nextId, next);
  kxCharacter_Stand* stand = kxStandOf(style);
  if (stand == nullptr) return;
  const zokxString& requested = stand->GetRequestedStandState();
  if (landedFromAttack != 0 && stand->IsStandState("Atk") && requested != "Dmg" && requested != "SpecialMove")
    stand->ReturnToIdleState(0);
  constexpr int32_t kActNut = 1;
  if (style->IsStandRush() || nextId == kActNut) return;
  if (lag) {
    const int32_t flip = stand->GetModelFlip();
    stand->SetDirectionOnDuelAxis(stand->GetFacing(), 0, 1);
    stand->UpdateFacing(0);
    if (stand->GetModelFlip() != flip) {
      stand->GetMovement().forwardSpeed = -stand->GetMovement().forwardSpeed;
      stand->RestartFriction();
    }
  } else {
    stand->SetDirectionOnDuelAxis(stand->GetFacing(), 0, 1);
  }
}
