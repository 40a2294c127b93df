#include "battle/player/kxplayer_team/actioncommand/kxplact_land_teamstyle.h"

#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxplayer_team/actioncommand/kxteamactionsupport.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Land_TeamStyle, "kxPlAct_Land_TeamStyle", kxPlAct_Land_Stand);

kxPlAct_Land_TeamStyle::kxPlAct_Land_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Land_Stand(owner, manager, name, priority), team(kxTeamStyleOf(owner)) {}

void kxPlAct_Land_TeamStyle::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  const int32_t groundBefore = owner != nullptr ? owner->GetGroundState() : 0;
  kxPlAct_Land_Stand::Begin(previousId, previous);
  if (team == nullptr || team->GetGroundState() == groundBefore) return;
  kxCharacter_Member* member = IsKindOf<kxCharacter_Member>(team->GetStandCharacter());
  if (member == nullptr || member->GetGroundState() == team->GetGroundState()) return;
  if (member->IsLandingAllowed() == 0 || !member->CanLand()) return;
  // The member's own landing: on the ground, and its action hears it.
  member->SetGroundState(team->GetGroundState());
  member->SendActionEvent(9, 0);
}
