#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_battlewin.h"

#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"

void kxPlAct_7_YEK_BattleWin::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (auto* yek = IsKindOf<kxPlayer_7_YEK>(owner); yek != nullptr && yek->modeWord == 1) {
    yek->LeaveVIQModeKeepingFlip();
    yek->SetTimeMode(0, 1.0f, nullptr);
  }
  kxPlAct_BattleWin_Horseback::Begin(previousId, previous);
}
