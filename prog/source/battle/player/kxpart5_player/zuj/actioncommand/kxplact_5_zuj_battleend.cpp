#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_battleend.h"

#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"

namespace {

void EndZovidadForBattleEnd(kxPlayer_5_ZUJ* zuj) {
  if (zuj == nullptr || !zuj->IsZovidad()) return;
  zuj->EndZovidad(0, 0);
  zuj->SetTimeMode(0, 1.0f, nullptr);
}

}  // namespace

kxPlAct_5_ZUJ_BattleEnd::kxPlAct_5_ZUJ_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_BattleEnd(owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

void kxPlAct_5_ZUJ_BattleEnd::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  EndZovidadForBattleEnd(zuj);
  kxPlAct_BattleEnd::Begin(previousId, previous);
}

kxPlAct_5_ZUJ_BattleWin::kxPlAct_5_ZUJ_BattleWin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_BattleWin(owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

void kxPlAct_5_ZUJ_BattleWin::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  EndZovidadForBattleEnd(zuj);
  kxPlAct_BattleWin::Begin(previousId, previous);
}
