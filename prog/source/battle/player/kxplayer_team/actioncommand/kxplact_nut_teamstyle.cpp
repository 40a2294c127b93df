#include "battle/player/kxplayer_team/actioncommand/kxplact_nut_teamstyle.h"

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer_team/actioncommand/kxteamactionsupport.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Nut_TeamStyle, "kxPlAct_Nut_TeamStyle", kxPlAct_Nut_Stand);

kxPlAct_Nut_TeamStyle::kxPlAct_Nut_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Nut_Stand(owner, manager, name, priority), team(kxTeamStyleOf(owner)) {}

bool kxPlAct_Nut_TeamStyle::Ctrl() {
  if (team != nullptr && team->cond31Ended != 0) {
    if (kxCharacter_Stand* s = team->GetStandCharacter()) {
      s->SetComeOutEnabled(1);
      const kxGameObjDraw* model = s->GetModel();
      // A companion the stun sent away comes back once it has worn off.
      if (model != nullptr && model->visible == 0) team->RestoreWithdrawnStand(1, 1);
    }
    team->cond31Ended = 0;
  }
  return kxPlAct_Nut_Stand::Ctrl();
}
