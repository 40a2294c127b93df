#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_spm01.h"

#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_T_TTT_SPM01, "kxPlAct_T_TTT_SPM01", kxPlAct_SpecialMove);

kxPlAct_T_TTT_SPM01::kxPlAct_T_TTT_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), zek(IsKindOf<kxPlayer_T_TTT>(owner)) {}

void kxPlAct_T_TTT_SPM01::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (zek != nullptr) zek->PlaySpm01Voice();
}
