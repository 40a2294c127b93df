#include "battle/player/kxplayer_stand/actioncommand/kxplact_dmg_downland_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_DownLand_Stand, "kxPlAct_Dmg_DownLand_Stand", kxPlAct_Dmg_DownLand);

namespace {
// The down kind of a fighter lying on the floor.
constexpr int32_t kLying = 2;
}  // namespace

kxPlAct_Dmg_DownLand_Stand::kxPlAct_Dmg_DownLand_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_Dmg_DownLand(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_Dmg_DownLand_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Dmg_DownLand::Begin(previousId, previous);
  standTurnedOff = owner != nullptr && owner->GetDownKind() == kLying ? 1 : 0;
}

bool kxPlAct_Dmg_DownLand_Stand::Ctrl() {
  const bool result = kxPlAct_Dmg_DownLand::Ctrl();
  TurnStandOffWhenLying();
  return result;
}

void kxPlAct_Dmg_DownLand_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Dmg_DownLand::End(nextId, next);
  TurnStandOffWhenLying();
}

void kxPlAct_Dmg_DownLand_Stand::TurnStandOffWhenLying() {
  if (style == nullptr || standTurnedOff != 0 || !style->TurnsStandOffWhenDown()) return;
  if (style->GetDownKind() != kLying) return;
  style->StandOffAtOnce(0);
  standTurnedOff = 1;
}
