#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_h.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_l.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_m.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_backstepdash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battleend.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlewin.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_catch.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_catchnext.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_3vej_strap_bind.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_5woj_string_bind.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_air.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_basic.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_bind.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_bind_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_binds.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_gimmick.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_spin.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_up.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_collapse.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_downland.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_downland.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_freeze.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_groundcrash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_guardbreak.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_lock.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_rise.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_rush.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_rushspeedcompare_lose.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_smashdown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_stun.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_todown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_tumble.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_wallcrash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_frontstepdash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_follower.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugecancell.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguardatk.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp_prepare.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_land.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_none.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_provoke.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_rcv_air.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_rcv_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_run_stop.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare_draw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare_finish.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_jmp_prepare.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_situationfinish_loser.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_supportappeal.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_supportreversal.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_cancel.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_defence.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattackair.h"
#include "memory/zokxmemory.h"

namespace {

template <class T>
void Place(kxPlayerActionCommand** slot, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
           int32_t priority) {
  *slot = ZOKX_NEW T(owner, manager, name, priority);
}

}  // namespace

bool kxPlayerActionManager::BuildDefaultActions() {
  if (owner_ == nullptr) return false;
  DeleteAllActions();
  // Created in this order; the ids left empty are filled by fighters, styles
  // and the special-move data.
  Place<kxPlAct_None>(&actions_[0], owner_, this, "None", 1);
  Place<kxPlAct_Nut>(&actions_[1], owner_, this, "Nut", 1);
  Place<kxPlAct_Nut_Crouch>(&actions_[2], owner_, this, "Nut_Crouch", 1);
  Place<kxPlAct_Catch>(&actions_[13], owner_, this, "Catch", 1);
  Place<kxPlAct_CatchNext>(&actions_[14], owner_, this, "CatchNext", 1);
  Place<kxPlAct_Run>(&actions_[3], owner_, this, "Run", 2);
  Place<kxPlAct_Run_Stop>(&actions_[4], owner_, this, "Run_Stop", 2);
  Place<kxPlAct_FrontStepDash>(&actions_[5], owner_, this, "FrontStepDash", 3);
  Place<kxPlAct_BackStepDash>(&actions_[6], owner_, this, "BackStepDash", 3);
  Place<kxPlAct_AxisMove>(&actions_[7], owner_, this, "AxisMove", 3);
  Place<kxPlAct_Jmp_Prepare>(&actions_[10], owner_, this, "Jmp_Prepare", 3);
  Place<kxPlAct_Jmp>(&actions_[9], owner_, this, "Jmp", 5);
  Place<kxPlAct_Fall>(&actions_[11], owner_, this, "Fall", 3);
  Place<kxPlAct_Land>(&actions_[12], owner_, this, "Land", 2);
  Place<kxPlAct_SPM_Jmp_Prepare>(&actions_[15], owner_, this, "SPM_Jmp_Prepare", 6);
  Place<kxPlAct_Dmg_Basic>(&actions_[16], owner_, this, "Dmg_Basic", 7);
  Place<kxPlAct_Dmg_Air>(&actions_[17], owner_, this, "Dmg_Air", 7);
  Place<kxPlAct_Dmg_Throw>(&actions_[18], owner_, this, "Dmg_Throw", 7);
  Place<kxPlAct_Dmg_DownLand>(&actions_[19], owner_, this, "Dmg_DownLand", 7);
  Place<kxPlAct_Dmg_Down>(&actions_[20], owner_, this, "Dmg_Down", 7);
  Place<kxPlAct_Dmg_ToDown>(&actions_[21], owner_, this, "Dmg_ToDown", 7);
  Place<kxPlAct_Dmg_Collapse>(&actions_[22], owner_, this, "Dmg_Collapse", 7);
  Place<kxPlAct_Dmg_Tumble>(&actions_[23], owner_, this, "Dmg_Tumble", 7);
  Place<kxPlAct_Dmg_GroundCrash>(&actions_[25], owner_, this, "Dmg_GroundCrash", 7);
  Place<kxPlAct_Dmg_Rise>(&actions_[26], owner_, this, "Dmg_Rise", 7);
  Place<kxPlAct_Dmg_Blown>(&actions_[27], owner_, this, "Dmg_Blown", 7);
  Place<kxPlAct_Dmg_Blown_Up>(&actions_[28], owner_, this, "Dmg_Blown_Up", 7);
  Place<kxPlAct_Dmg_Blown_Spin>(&actions_[29], owner_, this, "Dmg_Blown_Spin", 7);
  Place<kxPlAct_Dmg_Blown_Gimmick>(&actions_[30], owner_, this, "Dmg_Blown_Gimmick", 7);
  Place<kxPlAct_Dmg_WallCrash>(&actions_[32], owner_, this, "Dmg_WallCrash", 7);
  Place<kxPlAct_Dmg_SmashDown>(&actions_[33], owner_, this, "Dmg_SmashDown", 7);
  Place<kxPlAct_Dmg_Blown_Binds>(&actions_[31], owner_, this, "Dmg_Blown_Binds", 7);
  Place<kxPlAct_Dmg_Rush>(&actions_[34], owner_, this, "Dmg_Rush", 7);
  Place<kxPlAct_Dmg_Bind>(&actions_[35], owner_, this, "Dmg_Bind", 7);
  Place<kxPlAct_Dmg_Lock>(&actions_[38], owner_, this, "Dmg_Lock", 7);
  Place<kxPlAct_Dmg_Freeze>(&actions_[40], owner_, this, "Dmg_Freeze", 7);
  Place<kxPlAct_Dmg_3VEJ_Strap_Bind>(&actions_[41], owner_, this, "Dmg_3VEJ_Strap_Bind", 7);
  Place<kxPlAct_Dmg_5WOJ_String_Bind>(&actions_[42], owner_, this, "Dmg_5WOJ_String_Bind", 7);
  Place<kxPlAct_Dmg_Bind_Down>(&actions_[43], owner_, this, "Dmg_Bind_Down", 7);
  Place<kxPlAct_Rcv_Air>(&actions_[44], owner_, this, "Rcv_Air", 3);
  Place<kxPlAct_Rcv_Down>(&actions_[45], owner_, this, "Rcv_Down", 3);
  Place<kxPlAct_Dmg_Stun>(&actions_[46], owner_, this, "Dmg_Stun", 7);
  Place<kxPlAct_Dmg_GuardBreak>(&actions_[47], owner_, this, "Dmg_GuardBreak", 7);
  Place<kxPlAct_Dmg_RushSpeedCompare_Lose>(&actions_[48], owner_, this, "Dmg_RushSpeedCompare_Lose", 7);
  Place<kxPlAct_Attack_L>(&actions_[49], owner_, this, "Attack_L", 6);
  Place<kxPlAct_Attack_M>(&actions_[50], owner_, this, "Attack_M", 6);
  Place<kxPlAct_Attack_H>(&actions_[51], owner_, this, "Attack_H", 6);
  Place<kxPlAct_Nut>(&actions_[113], owner_, this, "Nut", 6);
  Place<kxPlAct_GHHA_Start>(&actions_[124], owner_, this, "GHHA_Start", 6);
  Place<kxPlAct_GHHA_Leader>(&actions_[125], owner_, this, "GHHA_Leader", 6);
  Place<kxPlAct_GHHA_Follower>(&actions_[126], owner_, this, "GHHA_Follower", 7);
  Place<kxPlAct_Throw>(&actions_[127], owner_, this, "Throw", 6);
  Place<kxPlAct_Throw_Cancel>(&actions_[128], owner_, this, "Throw_Cancel", 6);
  Place<kxPlAct_Throw_Defence>(&actions_[129], owner_, this, "Throw_Defence", 6);
  Place<kxPlAct_RushSpeedCompare>(&actions_[130], owner_, this, "RushSpeedCompare", 8);
  Place<kxPlAct_RushSpeedCompare_Finish>(&actions_[131], owner_, this, "RushSpeedCompare_Finish", 8);
  Place<kxPlAct_RushSpeedCompare_Draw>(&actions_[132], owner_, this, "RushSpeedCompare_Draw", 8);
  Place<kxPlAct_Guard_Nut>(&actions_[133], owner_, this, "Guard_Nut", 3);
  Place<kxPlAct_Guard>(&actions_[134], owner_, this, "Guard", 4);
  Place<kxPlAct_Nut>(&actions_[135], owner_, this, "Nut", 4);
  Place<kxPlAct_Just_Guard>(&actions_[136], owner_, this, "Just_Guard", 4);
  Place<kxPlAct_Stylish_Guard_Nut>(&actions_[137], owner_, this, "Stylish_Guard_Nut", 6);
  Place<kxPlAct_Stylish_Guard>(&actions_[138], owner_, this, "Stylish_Guard", 6);
  Place<kxPlAct_GaugeCancell>(&actions_[141], owner_, this, "GaugeCancell", 6);
  Place<kxPlAct_GaugeGuardAtk>(&actions_[142], owner_, this, "GaugeGuardAtk", 6);
  Place<kxPlAct_Dmg_Dead>(&actions_[152], owner_, this, "Dmg_Dead", 8);
  Place<kxPlAct_Dmg_Dead_Blown>(&actions_[153], owner_, this, "Dmg_Dead_Blown", 8);
  Place<kxPlAct_Dmg_Dead_Down>(&actions_[154], owner_, this, "Dmg_Dead_Down", 8);
  Place<kxPlAct_Dmg_Dead_DownLand>(&actions_[155], owner_, this, "Dmg_Dead_DownLand", 8);
  Place<kxPlAct_None>(&actions_[143], owner_, this, "None", 8);
  Place<kxPlAct_Provoke>(&actions_[144], owner_, this, "Provoke", 6);
  Place<kxPlAct_BattleWin>(&actions_[145], owner_, this, "BattleWin", 8);
  Place<kxPlAct_BattleBegin>(&actions_[146], owner_, this, "BattleBegin", 8);
  Place<kxPlAct_BattleEnd>(&actions_[147], owner_, this, "BattleEnd", 8);
  Place<kxPlAct_UnableAttack>(&actions_[149], owner_, this, "UnableAttack", 6);
  Place<kxPlAct_UnableAttackAir>(&actions_[150], owner_, this, "UnableAttackAir", 6);
  Place<kxPlAct_SituationFinish_Loser>(&actions_[151], owner_, this, "SituationFinish_Loser", 8);
  Place<kxPlAct_SupportEntry>(&actions_[157], owner_, this, "SupportEntry", 6);
  Place<kxPlAct_SupportReversal>(&actions_[158], owner_, this, "SupportReversal", 6);
  Place<kxPlAct_SupportAppeal>(&actions_[159], owner_, this, "SupportAppeal", 6);
  Place<kxPlAct_SupportLeave>(&actions_[160], owner_, this, "SupportLeave", 6);
  return true;
}
