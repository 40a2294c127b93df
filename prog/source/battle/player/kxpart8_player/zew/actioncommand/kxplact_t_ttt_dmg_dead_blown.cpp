#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_dmg_dead_blown.h"

#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_deadstates.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_T_TTT_Dmg_Dead_Blown, "kxPlAct_T_TTT_Dmg_Dead_Blown", kxPlAct_Dmg_Dead_Blown);

kxPlAct_T_TTT_Dmg_Dead_Blown::kxPlAct_T_TTT_Dmg_Dead_Blown(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlAct_Dmg_Dead_Blown(owner, manager, name, priority) {}

void kxPlAct_T_TTT_Dmg_Dead_Blown::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  kxZekPlayKnockOutVoice(*owner);
  owner->OnDeathStep();
  work0 = SelectDeathAnm(603, 621, 597);
  work1 = work0 == 603 ? 642 : work0 == 621 ? 643 : 641;
  if (!StartBlown(previousId)) return;
  kxMoveRecord& m = owner->GetMovement();
  const bool raised = m.verticalSpeed < 15.0f;
  ClampDeadLaunch(&m.verticalSpeed, &m.forwardSpeed, owner->reactionWords.throwDirection != 0);
  if (raised) m.gravity = kFallGravity;
}
