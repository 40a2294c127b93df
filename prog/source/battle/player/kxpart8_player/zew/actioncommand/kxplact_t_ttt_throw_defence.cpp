#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_throw_defence.h"

#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_T_TTT_Throw_Defence, "kxPlAct_T_TTT_Throw_Defence", kxPlAct_Throw_Defence);

kxPlAct_T_TTT_Throw_Defence::kxPlAct_T_TTT_Throw_Defence(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_Throw_Defence(owner, manager, name, priority) {}

void kxPlAct_T_TTT_Throw_Defence::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (owner != nullptr) {
    owner->SetDirectionOnDuelAxis(owner->GetFacing(), 1, 1);
    owner->UpdateFacing(0);
  }
  kxPlAct_Throw_Defence::Begin(previousId, previous);
}
