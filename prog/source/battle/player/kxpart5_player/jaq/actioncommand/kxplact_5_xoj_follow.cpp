#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_follow.h"

#include "battle/player/kxpart5_player/jaq/kxstand_5_xoj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

void kxXojFighterFollowsEnd(const kxStand_5_XOJ* stand, int32_t animationId, uint32_t condition) {
  kxPlayer_StandStyle* fighter = stand != nullptr ? IsKindOf<kxPlayer_StandStyle>(stand->GetOwner()) : nullptr;
  if (fighter == nullptr) return;
  // A fighter that has left its order for another action keeps that
  // action's animation and command list.
  if (IsKindOf<kxPlAct_SpecialMove>(fighter->GetActionManager().GetCurrentAction()) == nullptr) return;
  fighter->SetOwnerAnm(animationId, 1.0f, -1, 0, 0, condition, 0);
  fighter->GetActionManager().ResetCommandList(fighter->GetCurrentAnmId());
}
