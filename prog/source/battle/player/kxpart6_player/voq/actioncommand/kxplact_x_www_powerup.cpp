#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_powerup.h"

#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_X_WWW_PowerUp, "kxPlAct_X_WWW_PowerUp", kxPlAct_SpecialMove);

kxPlAct_X_WWW_PowerUp::kxPlAct_X_WWW_PowerUp(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), voq(IsKindOf<kxPlayer_X_WWW>(owner)) {}

void kxPlAct_X_WWW_PowerUp::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (voq != nullptr) voq->BeginPowerUp();
}

bool kxPlAct_X_WWW_PowerUp::CanStart(int32_t currentId) {
  (void)currentId;
  return voq == nullptr || !voq->IsPoweredUp();
}
