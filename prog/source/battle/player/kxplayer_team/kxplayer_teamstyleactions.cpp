// The team style's action table and its decorator key. The table replaces
// the Stand style's: the actions it does not name (the crouching neutral,
// the down landing, the spinning blow, the throws, the guard stance, stand
// rush, the taunt and the two refusals) keep the common classes.
#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_downland.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugecancell.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandspecialmoves.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_ghha_f_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_ghha_l_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_ghha_s_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_just_guard_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_land_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_nut_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_quick_stand_on_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_spmd_executability_member.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_style_memberchange.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_stylish_guard_teamstyle.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"
#include "kxkernelmemory.h"

void kxPlayer_TeamStyle::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  AddAction<kxPlAct_Nut_TeamStyle>(1, "Nut", 1);
  AddAction<kxPlAct_Land_TeamStyle>(12, "Land", 2);
  AddAction<kxPlAct_GaugeCancell>(141, "GaugeCancel", 6);
  AddAction<kxPlAct_Just_Guard_TeamStyle>(136, "JustGuard", 4);
  AddAction<kxPlAct_Stylish_Guard_TeamStyle>(138, "StylishGuard", 6);
  AddAction<kxPlAct_Quick_Stand_On_TeamStyle>(140, "QuickStand", 6);
  // 124 inside its gauge decorator with its ground command, 125 and 126.
  kxPlayerActionManager& manager = GetActionManager();
  RegisterSuperAttackActions(*this, kxNew<kxPlAct_GHHA_S_TeamStyle>(this, &manager, "GHHA_Start", 6),
                             kxNew<kxPlAct_GHHA_L_TeamStyle>(this, &manager, "GHHA_Leader", 6),
                             kxNew<kxPlAct_GHHA_F_TeamStyle>(this, &manager, "GHHA_Follow", 7));
  AddAction<kxPlAct_Style_MemberChange>(112, "Style", 6);
}

void kxPlayer_TeamStyle::RegisterDefaultMoveActions() {
  AddAction<kxPlAct_Nut_TeamStyle>(1, "Nut", 1);
  AddAction<kxPlAct_Run>(3, "Run", 2);
  AddAction<kxPlAct_AxisMove>(7, "AxisMove", 2);
  AddAction<kxPlAct_Fall>(11, "Fall", 1);
  AddAction<kxPlAct_Dmg_Down>(20, "Dmg_Down", 7);
  AddAction<kxPlAct_Dmg_DownLand>(19, "Dmg_DownLand", 7);
}

kxPlAct_SpecialMove* kxPlayer_TeamStyle::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner,
                                                            const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "memberExecutability")
    return kxNew<kxPlAct_SPMD_Executability_Member>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}
