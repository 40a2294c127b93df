#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_battleend.h"

#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"

kxPlAct_5_VOZ_BattleEnd::kxPlAct_5_VOZ_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_BattleEnd(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {}

void kxPlAct_5_VOZ_BattleEnd::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (voz != nullptr && voz->IsStyleOn()) {
    const int32_t flip = voz->GetModelFlip();
    voz->StyleOff(false);
    voz->SetModelFlip(flip);
  }
  kxPlAct_BattleEnd::Begin(previousId, previous);
}
