#include "battle/player/kxplayer_team/actioncommand/kxplact_style_memberchange.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_team/actioncommand/kxteamactionsupport.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Style_MemberChange, "kxPlAct_Style_MemberChange", kxPlAct_Style);

kxPlAct_Style_MemberChange::kxPlAct_Style_MemberChange(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_Style(owner, manager, name, priority), team(kxTeamStyleOf(owner)) {}

bool kxPlAct_Style_MemberChange::CanStart(int32_t currentId) {
  (void)currentId;
  return team != nullptr && team->IsOnGround() != 0 && !team->IsStandCallBlocked() && team->IsMemberSpmExecutable();
}

void kxPlAct_Style_MemberChange::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Style::Begin(previousId, previous);
  if (team != nullptr) team->ChangeMember(1);
}

bool kxPlAct_Style_MemberChange::Ctrl() { return kxRequestNeutralOnAnimationEnd(owner, manager); }
