#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_throw.h"

#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_J_JJJ_Throw, "kxPlAct_J_JJJ_Throw", kxPlAct_Throw_Stand);

kxPlAct_J_JJJ_Throw::kxPlAct_J_JJJ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Throw_Stand(owner, manager, name, priority) {}

void kxPlAct_J_JJJ_Throw::OnCatch() {
  kxPlAct_Throw_Stand::OnCatch();
  if (kxStand_K_KKK* stand = kxReplayStandOf(owner); stand != nullptr && stand->replaying != 0) stand->HideStand(1);
}
