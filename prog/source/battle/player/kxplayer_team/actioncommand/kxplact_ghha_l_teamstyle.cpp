#include "battle/player/kxplayer_team/actioncommand/kxplact_ghha_l_teamstyle.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_L_TeamStyle, "kxPlAct_GHHA_L_TeamStyle", kxPlAct_GHHA_L_Stand);

kxPlAct_GHHA_L_TeamStyle::kxPlAct_GHHA_L_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_GHHA_L_Stand(owner, manager, name, priority) {}

void kxPlAct_GHHA_L_TeamStyle::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_L_Stand::End(nextId, next);
  kxCharacter_Stand* companion = style != nullptr ? style->GetStandCharacter() : nullptr;
  if (companion != nullptr) companion->GetActionManager().RequestFallOrFallback();
}
