#include <gtest/gtest.h>

#include <string>

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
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
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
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
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_revive.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_rise.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_rush.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_rushspeedcompare_lose.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_smashdown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_snailsdown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_snailsdownland.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_stun.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_todown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_tumble.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_wallcrash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_easybeat.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_frontstepdash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugecancell.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguardatk.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_follower.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_hha_start.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp_prepare.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_land.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalmove.h"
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
#include "battle/player/kxplayer/action/actioncommand/kxplact_situationfinish_loser.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsaxismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsfall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsnut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsrun.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_axismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_chargeattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hijump.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingbutton.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingvariableloop.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_jmp_prepare.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_justguard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_cancelanm.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_commandderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_conditionalkeepon.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_connect.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_contactexit.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_counterattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_crisismode_executability.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_direction.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_dirhoming.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_disablecancelfrom.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_enestatusanmchange.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_executability_timestop.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_getactid.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hhastart.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hitderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hitgroupset.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_holddelay.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_invalidatedirectattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_jumpdir_executability.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_jumpdir_setting.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_messagederived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_replacecomboweightid.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_reverseposend.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_setexecuteflag.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_setnotexecuteflag.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillendderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillfirelimit.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillhitderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skilllimit.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillremoveendspm.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_slomo.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_specificactioncanceldisable.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_startanmselect.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_styleactionmark.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_timestopped.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_touchderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_triggerkey.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_triggerskill.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_stepdash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_supportappeal.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"
#include "battle/player/kxstatemanager.h"

namespace {

// Whether `target` is on the parent chain of `node` (a kind test on the
// registry entries alone).
bool IsKindOfNode(const kxTypeInfo* node, const kxTypeInfo* target) {
  for (; node != nullptr; node = node->parent)
    if (node == target) return true;
  return false;
}

struct Entry {
  const kxTypeInfo* node;
  const char* name;
};
#define ENTRY(cls) \
  { &cls::s_typeInfo, #cls }

// The common action classes entered by their own source files.
const Entry kEntries[] = {
    ENTRY(kxPlAct_Attack),
    ENTRY(kxPlAct_AxisMove),
    ENTRY(kxPlAct_BattleBegin),
    ENTRY(kxPlAct_BattleEnd),
    ENTRY(kxPlAct_BattleWin),
    ENTRY(kxPlAct_Catch),
    ENTRY(kxPlAct_CatchNext),
    ENTRY(kxPlAct_Damage),
    ENTRY(kxPlAct_EasyBeat),
    ENTRY(kxPlAct_Fall),
    ENTRY(kxPlAct_GaugeCancell),
    ENTRY(kxPlAct_Guard),
    ENTRY(kxPlAct_Guard_Nut),
    ENTRY(kxPlAct_Jmp),
    ENTRY(kxPlAct_Land),
    ENTRY(kxPlAct_Nut),
    ENTRY(kxPlAct_Provoke),
    ENTRY(kxPlAct_Rcv_Air),
    ENTRY(kxPlAct_Rcv_Down),
    ENTRY(kxPlAct_Run),
    ENTRY(kxPlAct_RushSpeedCompare),
    ENTRY(kxPlAct_RushSpeedCompare_Draw),
    ENTRY(kxPlAct_RushSpeedCompare_Finish),
    ENTRY(kxPlAct_Style),
    ENTRY(kxPlAct_Stylish_Guard),
    ENTRY(kxPlAct_Stylish_Guard_Nut),
    ENTRY(kxPlAct_SupportEntry),
    ENTRY(kxPlAct_SupportAppeal),
    ENTRY(kxPlAct_GaugeGuardAtk),
    ENTRY(kxPlAct_GHHA_Leader),
    ENTRY(kxPlAct_HHA_Start),
    ENTRY(kxPlAct_NormalAttack),
    ENTRY(kxPlAct_NormalMove),
    ENTRY(kxPlAct_SpecialMove),
    ENTRY(kxPlAct_Attack_H),
    ENTRY(kxPlAct_Attack_L),
    ENTRY(kxPlAct_Attack_M),
    ENTRY(kxPlAct_Run_Stop),
    ENTRY(kxPlAct_SnailsRun),
    ENTRY(kxPlAct_StepDash),
    ENTRY(kxPlAct_BackStepDash),
    ENTRY(kxPlAct_FrontStepDash),
    ENTRY(kxPlAct_Jmp_Prepare),
    ENTRY(kxPlAct_Just_Guard),
    ENTRY(kxPlAct_Nut_Crouch),
    ENTRY(kxPlAct_SnailsNut),
    ENTRY(kxPlAct_SnailsAxisMove),
    ENTRY(kxPlAct_SnailsFall),
    ENTRY(kxPlAct_Dmg_Air),
    ENTRY(kxPlAct_Dmg_Basic),
    ENTRY(kxPlAct_Dmg_Bind),
    ENTRY(kxPlAct_Dmg_Bind_Down),
    ENTRY(kxPlAct_Dmg_Blown),
    ENTRY(kxPlAct_Dmg_Collapse),
    ENTRY(kxPlAct_Dmg_Dead),
    ENTRY(kxPlAct_Dmg_Dead_Down),
    ENTRY(kxPlAct_Dmg_Dead_DownLand),
    ENTRY(kxPlAct_Dmg_Down),
    ENTRY(kxPlAct_Dmg_DownLand),
    ENTRY(kxPlAct_Dmg_Freeze),
    ENTRY(kxPlAct_Dmg_GroundCrash),
    ENTRY(kxPlAct_Dmg_GuardBreak),
    ENTRY(kxPlAct_Dmg_Lock),
    ENTRY(kxPlAct_Dmg_Revive),
    ENTRY(kxPlAct_Dmg_Rise),
    ENTRY(kxPlAct_Dmg_RushSpeedCompare_Lose),
    ENTRY(kxPlAct_Dmg_Stun),
    ENTRY(kxPlAct_Dmg_Throw),
    ENTRY(kxPlAct_Dmg_ToDown),
    ENTRY(kxPlAct_Dmg_Tumble),
    ENTRY(kxPlAct_GHHA_Follower),
    ENTRY(kxPlAct_SituationFinish_Loser),
    ENTRY(kxPlAct_Dmg_Rush),
    ENTRY(kxPlAct_Dmg_3VEJ_Strap_Bind),
    ENTRY(kxPlAct_Dmg_5WOJ_String_Bind),
    ENTRY(kxPlAct_Dmg_Blown_Binds),
    ENTRY(kxPlAct_Dmg_Blown_Gimmick),
    ENTRY(kxPlAct_Dmg_Blown_Spin),
    ENTRY(kxPlAct_Dmg_Blown_Up),
    ENTRY(kxPlAct_Dmg_Dead_Blown),
    ENTRY(kxPlAct_Dmg_SmashDown),
    ENTRY(kxPlAct_Dmg_WallCrash),
    ENTRY(kxPlAct_Dmg_SnailsDown),
    ENTRY(kxPlAct_Dmg_SnailsDownLand),
    ENTRY(kxPlAct_GaugeGuard),
    ENTRY(kxPlAct_GHHA_Start),
    ENTRY(kxPlAct_SpecialMove_Decorator),
    ENTRY(kxPlAct_SPMD_HitDerived),
    ENTRY(kxPlAct_SPMD_ReversePosEnd),
    ENTRY(kxPlAct_SPMD_TouchDerived),
    ENTRY(kxPlAct_SPM_AxisMove),
    ENTRY(kxPlAct_SPM_ChargeAttack),
    ENTRY(kxPlAct_SPM_HiJump),
    ENTRY(kxPlAct_SPM_HittingButton),
    ENTRY(kxPlAct_SPM_Jmp_Prepare),
    ENTRY(kxPlAct_SPM_JustGuard),
    ENTRY(kxPlAct_SPM_SLE),
    ENTRY(kxPlAct_SPM_HittingVariableLoop),
    ENTRY(kxPlAct_SPM_simpleSLE),
    ENTRY(kxPlAct_SPMD_CancelAnm),
    ENTRY(kxPlAct_SPMD_CommandDerived),
    ENTRY(kxPlAct_SPMD_ConditionalKeepOn),
    ENTRY(kxPlAct_SPMD_Connect),
    ENTRY(kxPlAct_SPMD_ConsumptionGauge),
    ENTRY(kxPlAct_SPMD_ContactExit),
    ENTRY(kxPlAct_SPMD_CrisisMode_Executability),
    ENTRY(kxPlAct_SPMD_Direction),
    ENTRY(kxPlAct_SPMD_DirHoming),
    ENTRY(kxPlAct_SPMD_DisableCancelFrom),
    ENTRY(kxPlAct_SPMD_EneStatusAnmChange),
    ENTRY(kxPlAct_SPMD_Executability_TimeStop),
    ENTRY(kxPlAct_SPMD_Fall),
    ENTRY(kxPlAct_SPMD_GetActId),
    ENTRY(kxPlAct_SPMD_HitGroupSet),
    ENTRY(kxPlAct_SPMD_HoldDelay),
    ENTRY(kxPlAct_SPMD_InvalidateDirectAttack),
    ENTRY(kxPlAct_SPMD_JumpDir_Executability),
    ENTRY(kxPlAct_SPMD_JumpDir_Setting),
    ENTRY(kxPlAct_SPMD_MessageDerived),
    ENTRY(kxPlAct_SPMD_ReplaceComboWeightID),
    ENTRY(kxPlAct_SPMD_SetExecuteFlag),
    ENTRY(kxPlAct_SPMD_SetNotExecuteFlag),
    ENTRY(kxPlAct_SPMD_SkillEndDerived),
    ENTRY(kxPlAct_SPMD_SkillFireLimit),
    ENTRY(kxPlAct_SPMD_SkillHitDerived),
    ENTRY(kxPlAct_SPMD_SkillLimit),
    ENTRY(kxPlAct_SPMD_SkillRemoveEndSPM),
    ENTRY(kxPlAct_SPMD_Slomo),
    ENTRY(kxPlAct_SPMD_SpecificActionCancelDisable),
    ENTRY(kxPlAct_SPMD_StartAnmSelect),
    ENTRY(kxPlAct_SPMD_StyleActionMark),
    ENTRY(kxPlAct_SPMD_TimeStopped),
    ENTRY(kxPlAct_SPMD_TriggerKey),
    ENTRY(kxPlAct_SPMD_TriggerSkill),
    ENTRY(kxPlAct_SPMD_HHAStart),
    ENTRY(kxPlAct_SPMD_CounterAttack),
};

TEST(ActionRegistry, EveryCommonClassIsEnteredUnderItsNameAsAnAction) {
  EXPECT_EQ(std::size(kEntries), 136u);
  for (const Entry& e : kEntries) {
    EXPECT_STREQ(e.node->name, e.name);
    EXPECT_TRUE(IsKindOfNode(e.node, &kxPlayerActionCommand::s_typeInfo)) << e.name;
  }
}

TEST(ActionRegistry, KindTests) {
  struct Case {
    const char* name;
    const kxTypeInfo* node;
    const kxTypeInfo* target;
    bool kind;
  } const cases[] = {
      {"heavy attack is an attack", &kxPlAct_Attack_H::s_typeInfo, &kxPlAct_Attack::s_typeInfo, true},
      {"special move is an attack", &kxPlAct_SpecialMove::s_typeInfo, &kxPlAct_Attack::s_typeInfo, true},
      {"hit-derived is a special move", &kxPlAct_SPMD_HitDerived::s_typeInfo, &kxPlAct_SpecialMove::s_typeInfo, true},
      {"hit-derived is no decorator", &kxPlAct_SPMD_HitDerived::s_typeInfo, &kxPlAct_SpecialMove_Decorator::s_typeInfo,
       false},
      {"reverse-position end is no decorator", &kxPlAct_SPMD_ReversePosEnd::s_typeInfo,
       &kxPlAct_SpecialMove_Decorator::s_typeInfo, false},
      {"touch-derived is no decorator", &kxPlAct_SPMD_TouchDerived::s_typeInfo,
       &kxPlAct_SpecialMove_Decorator::s_typeInfo, false},
      {"touch-derived is a special move", &kxPlAct_SPMD_TouchDerived::s_typeInfo, &kxPlAct_SpecialMove::s_typeInfo,
       true},
      {"heart-heat start is a decorator", &kxPlAct_SPMD_HHAStart::s_typeInfo,
       &kxPlAct_SpecialMove_Decorator::s_typeInfo, true},
      {"counter attack is a decorator", &kxPlAct_SPMD_CounterAttack::s_typeInfo,
       &kxPlAct_SpecialMove_Decorator::s_typeInfo, true},
      {"rush reaction is a basic reaction", &kxPlAct_Dmg_Rush::s_typeInfo, &kxPlAct_Dmg_Basic::s_typeInfo, true},
      {"follower is a reaction", &kxPlAct_GHHA_Follower::s_typeInfo, &kxPlAct_Damage::s_typeInfo, true},
      {"loser is a reaction", &kxPlAct_SituationFinish_Loser::s_typeInfo, &kxPlAct_Damage::s_typeInfo, true},
      {"neutral is no attack", &kxPlAct_Nut::s_typeInfo, &kxPlAct_Attack::s_typeInfo, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsKindOfNode(c.node, c.target), c.kind) << c.name;
  // Every other decorator class is a kind of the decorator base.
  const std::string prefix = "kxPlAct_SPMD_";
  for (const Entry& e : kEntries) {
    const std::string name = e.name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const bool entered = name != "kxPlAct_SPMD_HitDerived" && name != "kxPlAct_SPMD_ReversePosEnd" &&
                         name != "kxPlAct_SPMD_TouchDerived";
    EXPECT_EQ(IsKindOfNode(e.node, &kxPlAct_SpecialMove_Decorator::s_typeInfo), entered) << name;
  }
}

// The shared state names are compared by text: a state added under the
// action layer's name is found under a name built here, and case matters.
struct Door {
  void Enter(zokxString) {}
};

TEST(ActionStateNames, StatesAreFoundByTextAndCaseMatters) {
  Door door;
  kxStateManager states;
  states.AddState(kxActStateNut, &door, &Door::Enter, nullptr);
  states.AddState(kxActStateLoop, &door, &Door::Enter, nullptr);
  states.ChangeState(zokxString("nut"));
  EXPECT_TRUE(states.IsState(zokxString("nut")));
  states.ChangeState(zokxString("Loop"));
  EXPECT_TRUE(states.IsState(kxActStateLoop));
  EXPECT_FALSE(states.IsState(kxActStateLoopLower));
  EXPECT_EQ(states.RequestState(kxActStateLoopLower), 0);  // no such state
}

}  // namespace
