#include "battle/player/kxplayer_team/actioncommand/kxplact_spmd_executability_member.h"

#include "battle/player/kxplayer_team/actioncommand/kxteamactionsupport.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Executability_Member, "kxPlAct_SPMD_Executability_Member",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_Executability_Member::kxPlAct_SPMD_Executability_Member(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                     kxPlayerActionManager* manager, const char* name,
                                                                     int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_Executability_Member::IsExecutable(int32_t button) {
  const kxPlayer_TeamStyle* team = kxTeamStyleOf(owner);
  if (team == nullptr || !team->IsMemberSpmExecutable()) return false;
  return kxPlAct_SpecialMove_Decorator::IsExecutable(button);
}
