#include "battle/player/kxplayer_stand/actioncommand/kxplact_gaugecancel_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

kxPlAct_GaugeCancel_Stand::kxPlAct_GaugeCancel_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_GaugeCancell(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_GaugeCancel_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GaugeCancell::Begin(previousId, previous);
  kxCharacter_Stand* stand = kxStandOf(style);
  if (stand == nullptr) return;
  if (stand->IsStandState("Atk")) {
    stand->ReturnToIdleState(0);
  } else if (stand->IsStandState("SpecialMove")) {
    stand->motionFollow = 1;
    stand->actionOn = 1;
    stand->follow = 1;
    stand->ReturnToIdleState(0);
  }
  stand->ChangeAction(1, 0);
  stand->follow = 1;
  stand->motionFollow = 1;
}
