// The team fighter of id 93 (member ZEV of id 94, Stand QEW of id 95) as
// the battle makes it: through its factory slot from its generated files,
// facing the stand-in on the duel harness. Its partners and their
// switches, the trap and what ends it, the aging of the opponent through
// condition 53 and the gauge tick, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthfighterclass.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"
#include "battle/player/kxpart5_player/woj/kxstand_5_qew.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_throw_cancel.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_zev_spm5.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_throw_defence.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hitderived.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_dmg_downland.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_ghha_l.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_nut.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_throw.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_ghha_s.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spm1_loop.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_hhastart.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_quf.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_telvaduncommandderive.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_telvadunderived.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_supportappeal.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_supportleave.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_zev_spm2.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_zev_spmd_hitderived.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/supportchara/kxsupportchara.h"
#include "kxgameobject.h"
#include "battle/player/param/kxmotionevent.h"
#include "actionduel.h"
#include "cmn/kxhealthrequest.h"
#include "actionduel.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"
#include "battle/player/kxplayercombo.h"
#include "rosterduel.h"
#include "wojfighterbuilder.h"

namespace wojfighter {

using namespace testsupport;
using rosterduel::HasKey;
using rosterduel::StartFacingDuel;

constexpr int32_t kStandIn = 2;

// A move whose executability the case sets.
class FixedMove : public kxPlAct_SpecialMove {
 public:
  using kxPlAct_SpecialMove::kxPlAct_SpecialMove;
  bool IsExecutable(int32_t) override { return answer; }
  bool answer = true;
};
constexpr int32_t kActStyle = 112;

DuelFighterData WojFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kWojFighterId};
  data.standInId = kStandIn;
  // The skill objects of the generated skill files fly.
  data.skills = true;
  return data;
}

kxEventRecord Event(const char* name, std::vector<int32_t> args) {
  kxEventRecord e{};
  e.nameHash = kxEventNameHash(name);
  e.argCount = static_cast<uint32_t>(args.size());
  for (size_t i = 0; i < args.size(); ++i) e.args[i] = {0, static_cast<uint32_t>(args[i])};
  return e;
}

void Command(kxPlayer& p, const char* text) {
  kxMotionEventRecord e{};
  std::snprintf(e.text, sizeof e.text, "%s", text);
  p.ExecMotionCommand(&e, nullptr);
}

struct Directions {
  Directions() { kxBattleDirectionManager::Create(); }
  ~Directions() { kxBattleDirectionManager::Destroy(); }
};

class WojFighter : public ::testing::Test {
 protected:
  WojFighter() : data_(WojFighterData()), h_(60, &data_) {}
  kxPlayer_5_WOJ& Woj() { return static_cast<kxPlayer_5_WOJ&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  void Start(uint32_t seed) { StartFacingDuel(h_, kWojFighterId, kStandIn, seed, false); }
  void Steps(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) h_.Step();
  }
  bool EnemyAged() { return Enemy().GetHealthManager()->GetCount(kxPlayer_5_WOJ::kAgingCondition) > 0; }

  Directions directions_;
  rosterduel::HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(WojFighter, TheSlotMakesTheFighterWithItsMemberAndStand) {
  Start(3);
  kxPlayer_5_WOJ& woj = Woj();
  ASSERT_STREQ(woj.GetTypeInfo()->name, "kxPlayer_5_WOJ");
  ASSERT_NE(woj.GetZev(), nullptr);
  ASSERT_NE(woj.GetQew(), nullptr);
  EXPECT_EQ(woj.GetZev()->GetCharaId(), kZevMemberId);
  EXPECT_EQ(woj.GetQew()->GetCharaId(), kQewStandId);
  EXPECT_EQ(woj.GetZev()->GetOwner(), &woj);
  EXPECT_EQ(woj.GetPartnerMode(), 1);
  EXPECT_EQ(woj.GetStandCharacter(), woj.GetZev()) << "the member is the active partner";
  // The Stand's place beside its owner.
  EXPECT_EQ(woj.GetQew()->standOffsetDefault.current.x, 35.0f);
  EXPECT_EQ(woj.GetQew()->standOffsetDefault.current.y, 50.0f);
  EXPECT_FLOAT_EQ(woj.GetQew()->standOffsetDefault.currentScale, 1.1f);
  struct Case {
    int32_t index;
    kxCharacter_Stand* partner;
  } const cases[] = {{0, woj.GetZev()}, {1, woj.GetQew()}, {2, nullptr}, {-1, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(woj.GetPartnerByIndex(c.index), c.partner) << c.index;
}

TEST_F(WojFighter, SwitchesActOnceAnimatedAndAlwaysAtOnce) {
  Start(5);
  kxPlayer_5_WOJ& woj = Woj();
  // Animated: the second switch to the Stand does nothing.
  woj.SwitchToStand(1, 1);
  EXPECT_EQ(woj.GetPartnerMode(), 0);
  EXPECT_EQ(woj.GetStandCharacter(), woj.GetQew());
  EXPECT_EQ(woj.GetMemberCharacter(), woj.GetZev());
  const int32_t anm = woj.GetQew()->GetCurrentAnmId();
  woj.SwitchToStand(1, 1);
  EXPECT_EQ(woj.GetQew()->GetCurrentAnmId(), anm);
  uint32_t flags = 0;
  woj.GetConditionFlags(&flags);
  EXPECT_NE(flags & 0x800000u, 0u) << "Stand mode";
  EXPECT_NE(flags & 0x4000000u, 0u);
  // Back, then toggled.
  woj.SwitchToMember(0, 0);
  EXPECT_EQ(woj.GetPartnerMode(), 1);
  EXPECT_EQ(woj.GetStandCharacter(), woj.GetZev());
  woj.TogglePartner();
  EXPECT_EQ(woj.GetPartnerMode(), 0);
  woj.ChangeMember(1);
  EXPECT_EQ(woj.GetPartnerMode(), 1);
  // Member mode keeps the nine normal attack animations; the id map of the
  // Stand style applies otherwise.
  for (int32_t id : {255, 259, 263}) {
    int32_t out = -1;
    EXPECT_EQ(woj.MapStandAnimation(&out, id), 0);
    EXPECT_EQ(out, id);
  }
}

TEST_F(WojFighter, AKnockDownInStandModeBringsTheMemberBack) {
  Start(7);
  kxPlayer_5_WOJ& woj = Woj();
  struct Case {
    bool standMode;
    int32_t modeAfter;
  } const cases[] = {{false, 1}, {true, 1}};
  for (const Case& c : cases) {
    woj.SwitchToMember(0, 0);
    if (c.standMode) woj.SwitchToStand(0, 0);
    woj.agingLevel = 2;
    woj.DropItemOnKnockDown();
    EXPECT_EQ(woj.GetPartnerMode(), c.modeAfter) << c.standMode;
    EXPECT_EQ(woj.GetStandCharacter(), woj.GetZev()) << c.standMode;
    EXPECT_EQ(woj.agingLevel, 1) << "a knock-down lowers the aging";
  }
}

TEST_F(WojFighter, TheTrapHoldsTheStyleAndEndsByItsRules) {
  Start(9);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayerActionManager& actions = woj.GetActionManager();
  struct Case {
    const char* what;
    bool pulled;
    const char* event;  // null: the trap's own frame step
    int32_t eventWord;  // -1: the member's object id
    bool endsTrap;
  } const cases[] = {
      // The computer does not hold: the first step releases.
      {"computer release", false, nullptr, 0, true},
      {"caught first", true, nullptr, 0, true},
      {"time skip of its side", false, "BeginTimeSkipped", 0, true},
      {"time skip of the other side", false, "BeginTimeSkipped", 1, false},
      {"the member's object vanished", false, "SkillVanish", -1, true},
      {"another object vanished", false, "SkillVanish", 12345, false},
  };
  for (const Case& c : cases) {
    woj.StartTrap(-1, 3);
    EXPECT_TRUE(woj.IsTrapActive()) << c.what;
    EXPECT_EQ(actions.IsEnabled(kActStyle), 0) << c.what << ": no partner change while the trap holds";
    if (c.pulled) woj.MarkTrapPulled();
    if (c.event == nullptr) {
      woj.UpdateTrap();
    } else {
      const int32_t word = c.eventWord == -1 ? static_cast<int32_t>(woj.GetZev()->GetId()) : c.eventWord;
      const kxEventRecord e = Event(c.event, {word});
      woj.OnEvent(&e);
    }
    EXPECT_EQ(!woj.IsTrapActive(), c.endsTrap) << c.what;
    if (c.endsTrap) {
      EXPECT_EQ(woj.GetTrapSkillId(), -1) << c.what;
      EXPECT_EQ(actions.IsEnabled(kActStyle), 1) << c.what;
    }
    woj.ResetMoveState();
  }
}

TEST_F(WojFighter, AgingRisesWithConditionFiftyThreeAndDrainsByTheOpponentsActivity) {
  Start(11);
  kxPlayer_5_WOJ& woj = Woj();
  // A new round: level 1 and an empty gauge end the aging at the first tick.
  woj.ResetStatusForRound();
  EXPECT_EQ(woj.agingLevel, 1);
  woj.CtrlGauge();
  EXPECT_EQ(woj.agingLevel, 0);
  // The generated constants are the decrements of the three activities.
  EXPECT_FLOAT_EQ(woj.agingDecStepNormal, -kWojAgingSteps[0]);
  EXPECT_FLOAT_EQ(woj.agingDecStepActMassive, -kWojAgingSteps[2]);
  // The condition raises the level and fills the gauge.
  kxHealthRequest aging;
  aging.conditionId = kxPlayer_5_WOJ::kAgingCondition;
  Enemy().GetHealthManager()->Add(aging);
  Steps(2);
  EXPECT_TRUE(EnemyAged());
  EXPECT_EQ(woj.agingLevel, 1);
  EXPECT_GT(woj.agingGauge.GetValue(), 90.0f);
  // The drain per opponent activity: idle, moving, attacking.
  woj.agingDecStepNormal = -1.0f;
  woj.agingDecStepActMild = -2.0f;
  woj.agingDecStepActMassive = -4.0f;
  struct Case {
    int32_t enemyAction;
    float drained;
  } const cases[] = {{1, 1.0f}, {3, 2.0f}, {50, 4.0f}};
  for (const Case& c : cases) {
    woj.agingGauge.SetClamped(50.0f);
    Enemy().ChangeAction(c.enemyAction, 0);
    Enemy().GetActionManager().ApplyRequest();
    ASSERT_EQ(Enemy().GetActionManager().GetCurrentId(), c.enemyAction);
    woj.CtrlGauge();
    EXPECT_FLOAT_EQ(50.0f - woj.agingGauge.GetValue(), c.drained) << c.enemyAction;
  }
  // The top level: the motion command sets 3 and the condition keeps it.
  Command(woj, "AGING_LV_MAX");
  EXPECT_EQ(woj.agingLevel, 3);
  woj.RaiseAgingLevel();
  EXPECT_EQ(woj.agingLevel, 3);
  EXPECT_FLOAT_EQ(woj.agingGauge.GetValue(), 100.0f);
  // A knock-down at level 1 ends the aging and takes the condition off.
  woj.SetAgingLevel(1);
  woj.DropItemOnKnockDown();
  EXPECT_EQ(woj.agingLevel, 0);
  EXPECT_FLOAT_EQ(woj.agingGauge.GetValue(), 0.0f);
  EXPECT_FALSE(EnemyAged());
  // The meter's hook reads the level.
  int32_t level = -1;
  woj.SetAgingLevel(2);
  EXPECT_TRUE(kxHealthGetAgingLevel(&woj, &level));
  EXPECT_EQ(level, 2);
}

TEST_F(WojFighter, TheCommonActionsAreTheFightersOwnAndTheIdleTakesTheReleaseRequest) {
  Start(15);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayerActionManager& actions = woj.GetActionManager();
  struct Case {
    int32_t id;
    const char* className;
  } const cases[] = {{1, "kxPlAct_5_WOJ_Nut"},
                     {2, "kxPlAct_5_WOJ_Nut_Crouch"},
                     {12, "kxPlAct_5_WOJ_Land"},
                     {19, "kxPlAct_5_WOJ_Dmg_DownLand"},
                     {29, "kxPlAct_5_WOJ_Dmg_Blown_Spin"},
                     {127, "kxPlAct_5_WOJ_Throw"},
                     {128, "kxPlAct_5_WOJ_Throw_Cancel"},
                     {129, "kxPlAct_5_WOJ_Throw_Defence"},
                     {144, "kxPlAct_5_WOJ_Provoke"},
                     {112, "kxPlAct_Style_MemberChange"}};
  for (const Case& c : cases) {
    ASSERT_NE(actions.GetAction(c.id), nullptr) << c.id;
    EXPECT_STREQ(actions.GetAction(c.id)->GetTypeInfo()->name, c.className) << c.id;
  }
  EXPECT_EQ(IsKindOf<kxPlAct_5_WOJ_Throw_Cancel>(actions.GetAction(128))->anmId, 289);
  EXPECT_EQ(IsKindOf<kxPlAct_5_WOJ_Throw_Defence>(actions.GetAction(129))->anmId, 254);
  // An idle frame takes the partner's release request up, in either mode.
  for (int32_t mode : {1, 0}) {
    if (mode == 0) woj.SwitchToStand(0, 0);
    woj.partnerReleaseRequest = 1;
    Steps(4);
    EXPECT_EQ(actions.GetCurrentId(), 1);
    EXPECT_EQ(woj.partnerReleaseRequest, 0) << mode;
  }
}

TEST_F(WojFighter, WhileTheTrapHoldsTheMemberMovesWithItsTrapHoldSet) {
  Start(17);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV& zev = *woj.GetZev();
  const int32_t holds[11] = {601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 0};
  zev.SetMoveAnimations(holds);
  struct Case {
    int32_t base, held;
  } const cases[] = {{41, 601}, {47, 602}, {72, 603}, {73, 604}, {84, 605}, {86, 606},
                     {85, 607}, {87, 608}, {88, 609}, {90, 610}, {91, 91},  {50, 50}};
  woj.StartTrap(-1, 3);
  for (const Case& c : cases) EXPECT_EQ(zev.RemapAnimation(c.base), c.held) << c.base;
  woj.ResetMoveState();
  EXPECT_EQ(zev.RemapAnimation(41), 41) << "the plain set once the trap is over";
}

// The member's trap move: its skill object becomes the owner's trap, held
// with the move's button (a computer's with button 7).
TEST_F(WojFighter, TheTrapMoveRecordsItsObjectAsTheTrap) {
  Start(19);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV& zev = *woj.GetZev();
  kxPlAct_SpecialMove* move = zev.CreateSpecialMove("5zev_spm05", "spm_5", 6);
  ASSERT_NE(IsKindOf<kxPlAct_5_ZEV_SPM5>(move), nullptr);
  EXPECT_EQ(zev.CreateSpecialMove("5zev_spm0", "spm_5", 6), nullptr) << "whole names only";
  move->SetButton(6);
  zev.SetLastSkillObjectId(4321);
  EXPECT_TRUE(move->OnMotionEvent(0, 0));
  EXPECT_FALSE(woj.IsTrapActive()) << "only a made skill object starts it";
  EXPECT_TRUE(move->OnMotionEvent(18, 0));
  EXPECT_TRUE(woj.IsTrapActive());
  EXPECT_EQ(woj.GetTrapSkillId(), 4321);
  EXPECT_EQ(woj.trapHoldButton, woj.GetCpu() != nullptr ? kxPlayer_5_WOJ::kCpuTrapButton : 6);
  // The object is gone at the next step: the trap ends.
  woj.UpdateTrap();
  EXPECT_FALSE(woj.IsTrapActive());
  kxDelete(move);
}

TEST_F(WojFighter, TheComputerKeysNameThePartnerAndTheBindWait) {
  Start(13);
  kxPlayer_5_WOJ& woj = Woj();
  struct Case {
    int32_t mode;
    const char* on;
    const char* off;
  } const cases[] = {{1, "STYLE_ZEV", "STYLE_QEW"}, {0, "STYLE_QEW", "STYLE_ZEV"}};
  for (const Case& c : cases) {
    if (c.mode == 0)
      woj.SwitchToStand(0, 0);
    else
      woj.SwitchToMember(0, 0);
    zokxVector<uint32_t> keys;
    woj.EvalCpuCondition(&keys);
    EXPECT_TRUE(HasKey(keys, c.on));
    EXPECT_FALSE(HasKey(keys, c.off));
    EXPECT_TRUE(HasKey(keys, "TELVA_DR_WAIT")) << "the opponent is not bound";
  }
}

// The member's line: a string bone turned toward a target by a roll about
// its Z axis and a pitch about its turned X axis, the first hook set on the
// target, the links between straightened.
TEST(ZevHook, TheStringTurnsTowardTheTargetAndTheHookSitsOnIt) {
  struct Case {
    zokxVector3 offset;  // target minus the string bone, world
    float roll, pitch;
  } const cases[] = {
      {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},     // at the bone: no turn
      {{0.0f, -50.0f, 0.0f}, 0.0f, 0.0f},   // already along -Y
      {{50.0f, 0.0f, 0.0f}, 90.0f, 0.0f},   // a quarter turn about Z
      {{0.0f, 0.0f, -50.0f}, 0.0f, 90.0f},  // a quarter turn about X
      {{30.0f, -30.0f, 0.0f}, 45.0f, 0.0f},
  };
  for (const Case& c : cases) {
    zokxTransformNode root, string, link, hook01, hook02;
    zokxMatrix44 at;
    zokxMatrix44::Translation(at, zokxVector3(10.0f, 20.0f, 30.0f));
    root.SetMatrix(at);
    string.SetParent(&root);
    link.SetParent(&string);
    hook01.SetParent(&link);
    hook02.SetParent(&hook01);
    zokxMatrix44 bent;
    zokxMatrix44::RotationX(bent, 0.4f);
    link.SetMatrix(bent);
    zokxMatrix44 target;
    zokxMatrix44::Translation(target, zokxVector3(10.0f + c.offset.x, 20.0f + c.offset.y, 30.0f + c.offset.z));
    float roll = -1.0f, pitch = -1.0f;
    ASSERT_TRUE(kxPlayer_5_ZEV::AlignHookChain(&string, &hook01, &hook02, target, true, &roll, &pitch));
    EXPECT_NEAR(roll, c.roll, 0.01f) << c.offset.x << " " << c.offset.y << " " << c.offset.z;
    EXPECT_NEAR(pitch, c.pitch, 0.01f) << c.offset.x << " " << c.offset.y << " " << c.offset.z;
    hook02.UpdateWorldChain();
    const zokxVector3 hook = hook01.GetWorldMatrix().GetTranslation();
    EXPECT_NEAR(hook.x, target.GetTranslation().x, 1e-3f);
    EXPECT_NEAR(hook.y, target.GetTranslation().y, 1e-3f);
    EXPECT_NEAR(hook.z, target.GetTranslation().z, 1e-3f);
    EXPECT_TRUE(zokxMatrix44::NearlyEquals(link.local, zokxMatrix44())) << "the link straightened";
    // The string's -Y axis points at the target.
    const float length = std::sqrt(c.offset.x * c.offset.x + c.offset.y * c.offset.y + c.offset.z * c.offset.z);
    if (length > 0.0f) {
      const zokxVector3 y = string.GetWorldMatrix().GetAxisY();
      EXPECT_NEAR(-(y.x * c.offset.x + y.y * c.offset.y + y.z * c.offset.z) / length, 1.0f, 1e-3f);
    }
  }
  // A missing bone changes nothing.
  zokxTransformNode lone;
  EXPECT_FALSE(kxPlayer_5_ZEV::AlignHookChain(&lone, nullptr, &lone, zokxMatrix44(), true));
}

namespace {

void Apply(kxPlayer& p, int32_t id) {
  p.ChangeAction(id, 0);
  p.GetActionManager().ApplyRequest();
}

kxPlayerActionCommand* Innermost(kxPlayerActionCommand* action) {
  const auto* d = IsKindOf<kxPlAct_SpecialMove_Decorator>(action);
  return d != nullptr ? d->GetInnermost() : action;
}

int32_t PendingId(const kxPlayer& p) {
  const kxPlayerActionManager& m = p.GetActionManager();
  return m.IsPendingValid() != 0 ? m.GetPending().id : 0;
}

float Distance(const kxPlayer& a, const kxPlayer& b) {
  const zokxVector3 &p = a.GetPositionRef(), &q = b.GetPositionRef();
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}

// The opponent in the string bind (42), or in `id` with a bind pending.
void Bind(kxPlayer& opponent, bool held, int32_t pending = 0) {
  Apply(opponent, held || pending != 0 ? 42 : 1);
  if (pending != 0) opponent.ChangeAction(pending, 0);
}

}  // namespace

// The down landing follows the partner mode of each call: begun in Stand
// mode it runs the Stand style's start, which notes whether the fighter
// lies, also when the landing then ends in member mode; begun in member
// mode, the plain start.
TEST_F(WojFighter, TheDownLandingBeginsByTheModeOfItsCall) {
  Start(33);
  kxPlayer_5_WOJ& woj = Woj();
  auto* land = IsKindOf<kxPlAct_5_WOJ_Dmg_DownLand>(woj.GetActionManager().GetAction(19));
  ASSERT_NE(land, nullptr);
  struct Case {
    int32_t beginMode, endMode;
    bool standStart;
  } const cases[] = {{0, 1, true}, {0, 0, true}, {1, 1, false}, {1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "begun in " << c.beginMode << ", ended in " << c.endMode);
    woj.SwitchToStand(0, 0);
    if (c.beginMode == 1) woj.SwitchToMember(0, 0);
    constexpr int32_t kUnset = 7;
    land->standTurnedOff = kUnset;
    woj.SetDownKind(2);
    land->Begin(1, nullptr);
    EXPECT_EQ(land->standTurnedOff, c.standStart ? 1 : kUnset);
    if (c.endMode == 0)
      woj.SwitchToStand(0, 0);
    else
      woj.SwitchToMember(0, 0);
    land->End(1, nullptr);
    EXPECT_EQ(woj.GetPartnerMode(), c.endMode) << "the end leaves the partner as it is";
    woj.SetDownKind(0);
  }
}

// The throw's grab connects only when the linked player's latest hit came
// from the fighter itself; without a linked player it answers and waits.
TEST_F(WojFighter, TheThrowConnectsOnlyOnTheFightersOwnHit) {
  Start(35);
  kxPlayer_5_WOJ& woj = Woj();
  auto* grab = IsKindOf<kxPlAct_5_WOJ_Throw>(woj.GetActionManager().GetAction(127));
  ASSERT_NE(grab, nullptr);
  const int32_t own = static_cast<int32_t>(woj.GetObjectId());
  struct Case {
    bool linked;
    int32_t attacker;
    bool connects;
  } const cases[] = {{true, own, true}, {true, own + 1, false}, {false, own, false}};
  for (const Case& c : cases) {
    Apply(woj, 127);
    grab->phase = kxPlAct_Throw::kGrabbing;
    woj.SetPartnerObjectId(c.linked ? static_cast<int32_t>(Enemy().GetObjectId()) : -1);
    const_cast<kxDamageInfo&>(Enemy().GetDamage()->GetCurrentHit()).attackerObjectId = c.attacker;
    EXPECT_TRUE(grab->OnMotionEvent(0, 0));
    EXPECT_EQ(grab->phase == kxPlAct_Throw::kCaught, c.connects) << c.linked << " " << c.attacker;
    woj.SetPartnerObjectId(-1);
    Apply(woj, 1);
  }
}

// The idle action takes the partner's release request up also when the
// fighter has no partner at the moment.
TEST_F(WojFighter, AnIdleFrameWithoutAPartnerStillClearsTheReleaseRequest) {
  Start(37);
  kxPlayer_5_WOJ& woj = Woj();
  auto* idle = IsKindOf<kxPlAct_5_WOJ_Nut>(woj.GetActionManager().GetAction(1));
  ASSERT_NE(idle, nullptr);
  kxCharacter_Stand* partner = woj.GetStandCharacter();
  const int32_t partnerId = woj.memberId;
  woj.SetStandCharacter(nullptr, 0);
  woj.partnerReleaseRequest = 1;
  idle->UpdateNut(0);
  EXPECT_EQ(woj.partnerReleaseRequest, 0);
  woj.SetStandCharacter(partner, partnerId);
}

// A knock-down or a dismissal with the Stand out in Stand mode hands the
// fight over to the member but keeps it back, dismissed; the fighter's next
// idle frame brings it out again. A knock-down in member mode keeps the
// member beside the fighter.
TEST_F(WojFighter, TheMemberTakesOverKeptBackAndComesOutOnTheNextIdleFrame) {
  Start(39);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV* zev = woj.GetZev();
  struct Case {
    const char* what;
    bool standMode;
    bool knockDown;
    bool held;
  } const cases[] = {
      {"knock-down in Stand mode", true, true, true},
      {"dismissal in Stand mode", true, false, true},
      {"knock-down in member mode", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    woj.SwitchToMember(0, 0);
    Steps(4);
    if (c.standMode) {
      woj.SwitchToStand(0, 0);
      woj.GetQew()->SetComeOutEnabled(1);
    }
    if (c.knockDown)
      woj.DropItemOnKnockDown();
    else
      woj.StandOffAtOnce(1);
    EXPECT_EQ(woj.GetPartnerMode(), 1);
    EXPECT_EQ(woj.GetStandCharacter(), zev);
    EXPECT_EQ(woj.IsStandWithdrawn(), c.held);
    EXPECT_EQ(zev->IsStandState("NoDisp"), c.held);
    EXPECT_EQ(woj.GetQew()->comeOutEnabled, 0) << "the Stand keeps no hold of its own";
    Steps(4);
    EXPECT_EQ(woj.GetActionManager().GetCurrentId(), 1);
    EXPECT_FALSE(woj.IsStandWithdrawn());
    EXPECT_FALSE(zev->IsStandState("NoDisp"));
    EXPECT_EQ(woj.partnerReleaseRequest, 0);
  }
  // As a support character nothing switches.
  woj.SwitchToStand(0, 0);
  woj.isSupport = 1;
  woj.StandOffAtOnce(0);
  woj.isSupport = 0;
  EXPECT_EQ(woj.GetPartnerMode(), 0);
}

// While the trap is held in member mode: a real blow on the fighter breaks
// it also while the member keeps its move, a hit without a real-attack
// bit leaves it; a hit on a partner's body breaks it once the member
// flinches with it (a derive pending or the bind loop running). In Stand
// mode the Stand style's rule alone runs.
TEST_F(WojFighter, BlowsOnTheFighterOrItsPartnerBreakTheTrapByTheirRules) {
  Start(41);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV* zev = woj.GetZev();
  const int16_t row = GetDamageParamIndex("DAMAGE_ID_SMALL_UC");
  struct Case {
    const char* what;
    int32_t mode;
    bool onPartner;
    int32_t attribute;  // -1: none
    int32_t derivePending;
    bool breaks;
    bool memberFlinches;
  } const cases[] = {
      {"a middle blow", 1, false, 3, 0, true, false},
      {"a throw", 1, false, 5, 0, true, false},
      {"a hit with strength only", 1, false, 6, 0, false, false},
      {"a middle blow in Stand mode", 0, false, 3, 0, false, false},
      {"a partner hit with a derive pending", 1, true, -1, 1, true, true},
      {"a partner hit without", 1, true, -1, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    woj.SwitchToMember(0, 0);
    if (c.mode == 0) woj.SwitchToStand(0, 0);
    Apply(woj, 1);
    zev->ChangeStandState("SpecialMove");
    woj.StartTrap(-1, 3);
    woj.telvaDunDerivePending = c.derivePending;
    kxDamageInfo hit;
    hit.damageId = row;
    hit.spec.damageId = row;
    hit.attackerObjectId = static_cast<int32_t>(Enemy().GetId());
    hit.senderObjectId = hit.attackerObjectId;
    hit.attackerSide = 1;
    hit.hitResult = c.onPartner ? kxPlayerDamage::kCountered : kxPlayerDamage::kHit;
    if (c.attribute >= 0) hit.attributes.Set(c.attribute);
    if (c.onPartner)
      woj.ApplyCounteredResult(hit);
    else
      woj.ApplyAttackResult(hit);
    EXPECT_EQ(!woj.IsTrapActive(), c.breaks);
    if (c.mode == 1) {
      EXPECT_EQ(zev->IsStandState("DmgOwner"), c.memberFlinches);
    }
    woj.telvaDunDerivePending = 0;
    woj.ResetMoveState();
    woj.SetLife(woj.GetMaxLife(), 1);
  }
}

// The member's string bind hooks the opponent it hits, unless the
// opponent takes the hit its own way: in a combo of its own it receives
// the attack on its armour. Other hits hook nothing, and a set hit-count word
// without an item reaction changes nothing.
TEST_F(WojFighter, TheMembersStringBindHooksAnOpponentThatDoesNotTakeItItsOwnWay) {
  struct Case {
    const char* what;
    const char* damage;
    bool inCombo;  // the opponent's combo runs: its blow lands before
    int32_t armour;
    int32_t hitCount;
    bool hooks;
  } const cases[] = {
      {"a string bind", "DAMAGE_ID_5WOJ_STRING", false, 0, 0, true},
      {"a stagger", "DAMAGE_ID_SMALL_UC", false, 0, 0, false},
      {"a string bind in a combo", "DAMAGE_ID_5WOJ_STRING", true, 0, 0, true},
      {"a string bind in a combo on armour", "DAMAGE_ID_5WOJ_STRING", true, 1, 0, false},
      {"a string bind, hit-count word set", "DAMAGE_ID_5WOJ_STRING", false, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(47);
    kxPlayer_5_WOJ& woj = Woj();
    woj.SwitchToMember(0, 0);
    kxPlayer_5_ZEV& zev = *woj.GetZev();
    if (c.inCombo) {
      rosterduel::LandBlowInDamageSteps(Enemy(), woj, 10.0f);
      rosterduel::FinishDuelFrame();
      // The blow opened the opponent's combo.
      Enemy().GetCombo()->AddDirect(1);
      ASSERT_GT(Enemy().GetComboCount(), 0);
    }
    zev.hookOnEnemy = 0;
    Enemy().SetSuperArmor(c.armour);
    Enemy().SetHitCount(c.hitCount);
    rosterduel::LandBlowInDamageSteps(zev, Enemy(), 10.0f, c.damage);
    EXPECT_EQ(zev.hookOnEnemy, c.hooks ? 1 : 0);
    rosterduel::FinishDuelFrame();
    Enemy().SetSuperArmor(0);
    Enemy().SetHitCount(0);
  }
}

// As a support character hit in member mode: the member flinches with it;
// blown away, the member plays its flinch loop once more, walks back to its
// place and is active. A member that is not shown stays so.
TEST_F(WojFighter, AHitSupportCharacterTakesItsMemberAlong) {
  rosterduel::StartNumberedDuel(h_, kWojFighterId, kStandIn, 43, false, 0, kWojFighterId);
  kxSupportChara* support = h_.Duel().GetSupport(0);
  ASSERT_NE(support, nullptr);
  auto* body = IsKindOf<kxPlayer_5_WOJ>(support->GetFighter());
  ASSERT_NE(body, nullptr);
  kxPlayer_5_ZEV& zev = *body->GetZev();
  struct Case {
    const char* what;
    int32_t action;
    bool shown;
    bool flinches;
    bool walksBack;
  } const cases[] = {
      {"standing", 1, true, true, false},
      {"blown away", 27, true, true, true},
      {"member not shown", 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    body->SwitchToMember(0, 0);
    zev.ChangeStandState(c.shown ? "Nut" : "NoDisp");
    zev.returnAfterDamage = 0;
    zev.SetActive(0);
    Apply(*body, c.action);
    kxDamageInfo hit;
    hit.attackerObjectId = static_cast<int32_t>(Enemy().GetId());
    hit.hitResult = kxPlayerDamage::kHit;
    body->ApplySupportHitResult(hit);
    EXPECT_EQ(zev.IsStandState("DmgOwner"), c.flinches);
    EXPECT_EQ(zev.returnAfterDamage, c.walksBack ? 1 : 0);
    EXPECT_EQ(zev.IsActive(), c.walksBack ? 1 : 0);
  }
}

// The trap's end sends the member on: caught, it pulls (its seventh
// special move, action 73); let go or vanished, it lets its line go (its
// tenth, action 76) with its object gone. Nothing holds the button here,
// so the trap is let go at the first step.
TEST_F(WojFighter, TheTrapsEndSendsTheMemberIntoItsPullOrItsLetGo) {
  Start(45);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV* zev = woj.GetZev();
  struct Case {
    const char* what;
    bool pulled;
    int32_t memberAction;
  } const cases[] = {{"let go", false, 76}, {"caught first", true, 73}};
  // The member's trap object from its generated slot.
  const int32_t trapSkill = kxPlayer::LookupNamedId(zev->GetSkillTable(), kxPlayer::FindNameIndex(kZevTrapSlot));
  ASSERT_GE(trapSkill, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(*zev, 1);
    const zokxVector3 at = zev->GetPositionRef();
    ASSERT_EQ(zev->LaunchSkill(trapSkill, at, zokxVector3(1.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 1.0f)), 0);
    const int32_t object = zev->GetLastSkillObjectId();
    woj.StartTrap(object, 3);
    if (c.pulled) woj.MarkTrapPulled();
    woj.UpdateTrap();
    EXPECT_FALSE(woj.IsTrapActive());
    EXPECT_EQ(zev->GetActionManager().GetCurrentId(), c.memberAction);
    const kxGameObjectSkill* left = FindSkillObject(object);
    EXPECT_EQ(left != nullptr && left->active != 0, c.pulled) << "a trap let go goes with its object";
  }
  // In Stand mode the idle pose is the Stand style's: the Stand settles in
  // its own idle too.
  woj.SwitchToStand(0, 0);
  kxStand_5_QEW* qew = woj.GetQew();
  qew->SetAnm(535, 1.0f, -1, 0, 0, 0, 0);
  woj.StartBaseNeutralAnimation();
  EXPECT_NE(qew->GetCurrentAnmId(), 535);
}

// The special-move data of the fighter and of its member make their own
// classes, by the whole kind names only.
TEST_F(WojFighter, TheGeneratedMovesMakeTheFightersAndTheMembersClasses) {
  Start(21);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV& zev = *woj.GetZev();
  struct Case {
    bool member;
    int32_t id;
    const char* outer;
    const char* inner;
  } const cases[] = {
      {false, 68, "kxPlAct_5_WOJ_SPMD_Quf", "kxPlAct_SPMD_HitDerived"},
      {false, 70, "kxPlAct_5_WOJ_SPMD_TelvaDunDerived", "kxPlAct_5_WOJ_SPM1_Loop"},
      {false, 71, "kxPlAct_5_WOJ_SPMD_Quf", "kxPlAct_SPM_Owner_Stand"},
      {false, 114, "kxPlAct_5_WOJ_SPMD_HHAStart", "kxPlAct_SpecialMove"},
      {false, 124, "kxPlAct_SPMD_ConsumptionGauge", "kxPlAct_5_WOJ_GHHA_S"},
      {false, 125, "kxPlAct_5_WOJ_GHHA_L", "kxPlAct_5_WOJ_GHHA_L"},
      {true, 67, "kxPlAct_SPMD_Performer_Stand", "kxPlAct_5_ZEV_SPM1_Loop"},
      {true, 68, "kxPlAct_SPMD_Performer_Stand", "kxPlAct_5_ZEV_SPM2"},
      {true, 69, "kxPlAct_5_ZEV_SPMD_HitDerived", "kxPlAct_5_ZEV_SPMD_HitDerived"},
      {true, 71, "kxPlAct_SPMD_Performer_Stand", "kxPlAct_5_ZEV_SPM5"},
  };
  for (const Case& c : cases) {
    kxPlayerActionCommand* action = (c.member ? zev.GetActionManager() : woj.GetActionManager()).GetAction(c.id);
    ASSERT_NE(action, nullptr) << c.id;
    EXPECT_STREQ(action->GetTypeInfo()->name, c.outer) << c.id;
    EXPECT_STREQ(Innermost(action)->GetTypeInfo()->name, c.inner) << c.id;
  }
  // The launch's command derivation sits between its gate and the move.
  auto* gate = IsKindOf<kxPlAct_SpecialMove_Decorator>(woj.GetActionManager().GetAction(71));
  EXPECT_NE(IsKindOf<kxPlAct_5_WOJ_SPMD_TelvaDunCommandDerive>(gate->GetInner()), nullptr);
  // The parameters of the data.
  EXPECT_EQ(IsKindOf<kxPlAct_5_WOJ_SPM1_Loop>(Innermost(woj.GetActionManager().GetAction(70)))->endActId, 69);
  EXPECT_EQ(IsKindOf<kxPlAct_5_WOJ_SPMD_Quf>(woj.GetActionManager().GetAction(68))->execType, 0);
  EXPECT_EQ(IsKindOf<kxPlAct_5_WOJ_SPMD_Quf>(woj.GetActionManager().GetAction(71))->execType, 1);
  const auto* hit = IsKindOf<kxPlAct_5_ZEV_SPMD_HitDerived>(zev.GetActionManager().GetAction(69));
  EXPECT_EQ(hit->ignoreSupportGuard, 1);
  EXPECT_EQ(hit->changeOwner, 1);
  EXPECT_EQ(hit->hitOwnerActID, 70);
  EXPECT_EQ(hit->hitDrvID, 67);
  // A name longer or shorter than a kind makes nothing.
  EXPECT_EQ(woj.CreateSpecialMove("5woj_spm01_l", "spm", 6), nullptr);
  EXPECT_EQ(zev.CreateSpecialMove("5zev_spm02x", "spm", 6), nullptr);
  auto* inner = kxNew<kxPlAct_SpecialMove>(&woj, &woj.GetActionManager(), "inner", 6);
  EXPECT_EQ(woj.CreateSpmDecorator("5woj_qu", inner, "d", 6), nullptr);
  EXPECT_EQ(zev.CreateSpmDecorator("5zev_spm01HitDerive", inner, "d", 6), nullptr);
  kxDelete(inner);
}

// The fighter as a side's support character: its own four support actions;
// the member comes on with the entry (placed beside it on every step,
// flipped for the fighter's facing side), copies the appeal and goes out
// with the leave; the reversal puts the Stand in front.
TEST_F(WojFighter, AsASupportCharacterTheMemberComesOnPosesAndLeavesWithIt) {
  rosterduel::StartNumberedDuel(h_, kWojFighterId, kStandIn, 23, false, 0, kWojFighterId);
  kxSupportChara* support = h_.Duel().GetSupport(0);
  ASSERT_NE(support, nullptr);
  auto* body = IsKindOf<kxPlayer_5_WOJ>(support->GetFighter());
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(body->IsSupportFighter());
  kxPlayerActionManager& m = body->GetActionManager();
  struct Named {
    int32_t id;
    const char* name;
  } const named[] = {{157, "kxPlAct_5_WOJ_SupportEntry"},
                     {158, "kxPlAct_5_WOJ_SupportReversal"},
                     {159, "kxPlAct_5_WOJ_SupportAppeal"},
                     {160, "kxPlAct_5_WOJ_SupportLeave"}};
  for (const Named& n : named) EXPECT_STREQ(m.GetAction(n.id)->GetTypeInfo()->name, n.name) << n.id;
  EXPECT_STREQ(Woj().GetActionManager().GetAction(157)->GetTypeInfo()->name, "kxPlAct_SupportEntry")
      << "the side's own fighter keeps the common entry";
  kxPlayer_5_ZEV& zev = *body->GetZev();
  body->Appear();
  // The member's flip follows the fighter's facing side.
  struct Facing {
    int32_t side;
    bool flipped;
  } const facings[] = {{0, true}, {1, false}};
  for (const Facing& f : facings) {
    body->SetFacingWords(f.side, f.side);
    Apply(*body, 157);
    ASSERT_EQ(m.GetCurrentId(), 157);
    EXPECT_EQ(body->GetPartnerMode(), 1) << "the member is called back";
    EXPECT_EQ(zev.supportFacingSide, f.side);
    EXPECT_EQ(zev.GetModelFlip() != 0, f.flipped) << f.side;
  }
  // Every step of the entry brings the member back beside the fighter,
  // the one that asks for the fall among them. Off the field the harness
  // does not run the body's animation steps: the test plays them before
  // each of the action's steps.
  kxPlayerActionCommand* entry = m.GetCurrentAction();
  bool fallAsked = false;
  for (int32_t i = 0; i < 400 && !fallAsked; ++i) {
    zokxVector3 away = body->GetPositionRef();
    away.x += 1000.0f;
    zev.SetPosition(away);
    body->ApplyPendingAnimation(0, 0, 0);
    body->GetModel()->Step(100);
    entry->Ctrl();
    fallAsked = PendingId(*body) == 11;
    ASSERT_LT(Distance(zev, *body), 200.0f) << "step " << i;
    body->CtrlAnmAndMove();
  }
  EXPECT_TRUE(fallAsked);
  // The appeal and the leave on a fighter with its models (the side's
  // own, given the two actions): the member strikes the poses only when it
  // is the partner, and goes out as the fighter crouches to leave.
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV& member = *woj.GetZev();
  kxPlayerActionManager& own = woj.GetActionManager();
  ASSERT_TRUE(own.RegisterAction(159, kxNew<kxPlAct_5_WOJ_SupportAppeal>(&woj, &own, "SupportAppeal", 6)));
  ASSERT_TRUE(own.RegisterAction(160, kxNew<kxPlAct_5_WOJ_SupportLeave>(&woj, &own, "SupportLeave", 6)));
  for (bool standMode : {true, false}) {
    if (standMode)
      woj.SwitchToStand(0, 0);
    else
      woj.SwitchToMember(0, 0);
    member.SetAnm(536, 1.0f, -1, 0, 0, 0, 0);
    ASSERT_EQ(member.GetCurrentAnmId(), 536);
    Apply(woj, 159);
    EXPECT_EQ(woj.GetCurrentAnmId(), 657);
    EXPECT_EQ(member.GetCurrentAnmId(), standMode ? 536 : 657) << standMode;
  }
  member.SetAnm(535, 1.0f, -1, 0, 0, 0, 0);
  Apply(woj, 160);
  EXPECT_TRUE(member.IsStandState("Out"));
  EXPECT_EQ(member.GetCurrentAnmId(), 536);
  // The reversal: the Stand in front, the member left where it is.
  body->SwitchToMember(0, 0);
  Apply(*body, 158);
  EXPECT_EQ(body->GetPartnerMode(), 0);
  EXPECT_EQ(body->GetStandCharacter(), body->GetQew());
}

// The super attack's start: refused in the air and from the partner change
// or another start; begun in Stand mode it calls the member in and plays
// that to its end before the cut-in, facing as it began while the opponent
// crosses over. The leader puts a knocked-out opponent down, else hands it
// the demo's hit.
TEST_F(WojFighter, TheSuperAttackCallsTheMemberInKeepsItsFacingAndReleasesTheOpponent) {
  Start(25);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayerActionManager& m = woj.GetActionManager();
  auto* start = IsKindOf<kxPlAct_5_WOJ_GHHA_S>(Innermost(m.GetAction(124)));
  ASSERT_NE(start, nullptr);
  struct Refusal {
    int32_t ground, current;
    bool starts;
  } const refusals[] = {{kxCharacterBase::kInAir, 1, false},
                        {kxCharacterBase::kStanding, 112, false},
                        {kxCharacterBase::kStanding, 124, false},
                        {kxCharacterBase::kStanding, 1, true},
                        {kxCharacterBase::kLanded, 50, true}};
  for (const Refusal& r : refusals) {
    woj.SetGroundState(r.ground);
    EXPECT_EQ(start->CanStart(r.current), r.starts) << r.ground << " " << r.current;
  }
  woj.SetGroundState(kxCharacterBase::kStanding);
  woj.SwitchToStand(0, 0);
  woj.ChangeGauge(1000.0f, 8);
  ASSERT_TRUE(m.RequestActionEx(124, 0, true, false, 0, -1));
  m.ApplyRequest();
  ASSERT_EQ(m.GetCurrentId(), 124);
  const int32_t facing = woj.GetFacing();
  h_.Step();
  EXPECT_EQ(start->GetCurrentStateName(), kxPlAct_5_WOJ_GHHA_S::kStateStandOff);
  EXPECT_EQ(woj.GetPartnerMode(), 1) << "the member is called in";
  EXPECT_EQ(start->standOffDone, 1);
  // The opponent crosses to the fighter's back.
  zokxVector3 behind = woj.GetPositionRef();
  behind.x -= 150.0f;
  Enemy().SetPosition(behind);
  int32_t frames = 0;
  bool endedFirst = true;
  while (start->GetCurrentStateName() == kxPlAct_5_WOJ_GHHA_S::kStateStandOff && frames < 300) {
    const bool ended = woj.IsAnmEnd();
    h_.Step();
    ++frames;
    if (start->GetCurrentStateName() != kxPlAct_5_WOJ_GHHA_S::kStateStandOff) endedFirst = ended || woj.IsAnmEnd();
    ASSERT_EQ(woj.GetFacing(), facing) << "frame " << frames;
  }
  EXPECT_GT(frames, 1);
  EXPECT_TRUE(endedFirst) << "the call-back animation played to its end";
  EXPECT_EQ(start->GetCurrentStateName(), kxPlAct_GHHA_Start::kStateCutin);
  // The leader's release, with the demo's hit on the fighter's animation.
  auto* leader = IsKindOf<kxPlAct_5_WOJ_GHHA_L>(m.GetAction(125));
  ASSERT_NE(leader, nullptr);
  struct Release {
    bool dead;
    int32_t reaction;
  } const releases[] = {{true, 155}, {false, 0}};
  for (const Release& r : releases) {
    Apply(Enemy(), 1);
    Apply(woj, 125);
    woj.SetAnm(501, 1.0f, -1, 0, 0, 0, 0);
    ASSERT_EQ(woj.GetCurrentAnmId(), 501);
    Enemy().koFlag = r.dead ? 1 : 0;
    leader->ReleaseOpponent();
    if (r.reaction != 0)
      EXPECT_EQ(PendingId(Enemy()), r.reaction) << "even though the demo carries a hit";
    else
      EXPECT_NE(PendingId(Enemy()), 33) << "the demo's hit, not the smash down";
  }
  Enemy().koFlag = 0;
}

// The string-bind loop lasts while the string holds the opponent: it ends
// into its "endActID" the first step the opponent is out of the bind or
// has another action pending; its derived move without "typeGuard" starts
// only on a bound opponent; the partner-mode gate; the HHA start's member.
TEST_F(WojFighter, TheBindLoopAndItsDecoratorsFollowTheStringAndThePartnerMode) {
  Start(27);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayerActionManager& m = woj.GetActionManager();
  auto* loop = IsKindOf<kxPlAct_5_WOJ_SPM1_Loop>(Innermost(m.GetAction(70)));
  ASSERT_NE(loop, nullptr);
  struct Hold {
    bool held;
    int32_t pending;
    bool goesOn;
  } const holds[] = {{true, 0, true}, {true, 16, false}, {false, 0, false}};
  for (const Hold& c : holds) {
    Bind(Enemy(), c.held, c.pending);
    loop->Begin(1, nullptr);
    EXPECT_EQ(woj.stringHold, 1);
    m.CancelPending();
    EXPECT_EQ(loop->Ctrl(), c.goesOn) << c.held << " " << c.pending;
    EXPECT_EQ(PendingId(woj), c.goesOn ? 0 : 69) << c.held << " " << c.pending;
    loop->End(1, nullptr);
    EXPECT_EQ(woj.stringHold, 0);
    Apply(woj, 1);
  }
  // Without "endActID" the loop asks for no action.
  kxPlAct_5_WOJ_SPM1_Loop bare(&woj, &m, "loop", 6);
  EXPECT_EQ(bare.endActId, 0);
  // The derived move: the type guard lets it start on a free opponent.
  struct Guard {
    int32_t typeGuard;
    bool held;
    bool executable;
  } const guards[] = {{0, false, false}, {0, true, true}, {1, false, true}};
  auto* inner = kxNew<FixedMove>(&woj, &m, "inner", 6);
  kxPlAct_5_WOJ_SPMD_TelvaDunDerived derived(inner, &woj, &m, "derived", 6);
  for (const Guard& g : guards) {
    derived.typeGuard = g.typeGuard;
    Bind(Enemy(), g.held);
    EXPECT_EQ(derived.IsExecutable(6), g.executable) << g.typeGuard << " " << g.held;
  }
  woj.telvaDunDerivePending = 1;
  derived.End(1, nullptr);
  EXPECT_EQ(woj.telvaDunDerivePending, 0);
  // The gate by partner mode and trap.
  struct Gate {
    int32_t execType, mode;
    bool trap, executable;
  } const gates[] = {{1, 1, false, true},  {1, 1, true, false}, {1, 0, false, false},
                     {2, 1, false, false}, {2, 0, false, true}, {0, 1, false, true},
                     {0, 1, true, false},  {0, 0, false, true}, {0, 0, true, true}};
  auto* gated = kxNew<FixedMove>(&woj, &m, "inner", 6);
  kxPlAct_5_WOJ_SPMD_Quf quf(gated, &woj, &m, "quf", 6);
  for (const Gate& g : gates) {
    if (g.mode == 0)
      woj.SwitchToStand(0, 0);
    else
      woj.SwitchToMember(0, 0);
    if (g.trap) woj.StartTrap(-1, 3);
    quf.execType = g.execType;
    EXPECT_EQ(quf.IsExecutable(6), g.executable) << g.execType << " " << g.mode << " " << g.trap;
    woj.ResetMoveState();
  }
  // The HHA start hides the member during its presentation, unless
  // "eCtrlOff" is false.
  woj.SwitchToMember(0, 0);
  kxPlayer_5_ZEV& zev = *woj.GetZev();
  for (int32_t ctrlOff : {1, 0}) {
    auto* move = kxNew<FixedMove>(&woj, &m, "inner", 6);
    kxPlAct_5_WOJ_SPMD_HHAStart hha(move, &woj, &m, "hha", 6);
    hha.enemyCtrlOff = ctrlOff;
    zev.directionHidden = 0;
    hha.Begin(1, nullptr);
    EXPECT_EQ(zev.directionHidden, ctrlOff) << ctrlOff;
    hha.EndDirection();
    EXPECT_EQ(hha.memberReturnPending, ctrlOff) << ctrlOff;
    hha.Ctrl();
    EXPECT_EQ(zev.directionHidden, 0) << ctrlOff;
    hha.End(1, nullptr);
  }
}

// The member's moves: the launch goes to its end the step its object is
// gone, even with the opponent still bound, and not on a hit of another
// object; the trap move opens no cancel window; the hit-derived move lets
// a support character's guard through and derives on both characters.
TEST_F(WojFighter, TheMembersMovesWaitForTheirObjectAndHandTheirHitsOver) {
  Start(29);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV& zev = *woj.GetZev();
  kxPlayerActionManager& zm = zev.GetActionManager();
  auto* launch = IsKindOf<kxPlAct_5_ZEV_SPM2>(Innermost(zm.GetAction(68)));
  ASSERT_NE(launch, nullptr);
  Bind(Enemy(), true);
  Apply(zev, 68);
  ASSERT_EQ(Innermost(zm.GetCurrentAction()), launch);
  launch->skillObjectId = 0x7ff00;  // no object of that id
  launch->Ctrl();
  EXPECT_EQ(launch->finished, 1);
  EXPECT_EQ(launch->skillObjectId, -1);
  // A hit whose record names another source.
  struct Sixth {
    int32_t sender;
    int32_t finished;
  } const sixths[] = {{4321, 1}, {1234, 0}};
  for (const Sixth& c : sixths) {
    launch->finished = 0;
    launch->skillObjectId = 4321;
    const_cast<kxDamageInfo&>(Enemy().GetDamage()->GetCurrentHit()).senderObjectId = c.sender;
    launch->OnMotionEvent(6, 0);
    EXPECT_EQ(launch->finished, c.finished) << c.sender;
  }
  launch->skillObjectId = -1;
  // The trap move: no event reaches the special move's windows.
  auto* trap = rosterduel::StandMoveOf<kxPlAct_5_ZEV_SPM5>(zev, 71);
  ASSERT_NE(trap, nullptr);
  Apply(zev, 71);
  const uint32_t mask = zm.GetCancelMask();
  const int32_t windows = zm.GetCancelEventCount();
  for (int32_t kind = 0; kind < 20; ++kind) {
    if (kind == 18) continue;
    EXPECT_TRUE(trap->OnMotionEvent(kind, 0xffff)) << kind;
  }
  EXPECT_EQ(zm.GetCancelMask(), mask);
  EXPECT_EQ(zm.GetCancelEventCount(), windows);
  // The hit-derived move: a support's guard goes to the move, another guard
  // and a hit derive on the member and, with the hand-over, on the fighter.
  auto* hit = IsKindOf<kxPlAct_5_ZEV_SPMD_HitDerived>(zm.GetAction(69));
  ASSERT_NE(hit, nullptr);
  // The member's follow-up is its hook loop: the hook holds.
  zev.hookOnEnemy = 1;
  struct Derive {
    int32_t hitType, kind, parameter;
    bool derives;
  } const derives[] = {{1, 1, 16, false}, {1, 1, 0, true}, {0, 0, 16, true}, {0, 1, 0, false}};
  for (const Derive& d : derives) {
    Apply(zev, 69);
    Apply(woj, 1);
    zm.CancelPending();
    woj.GetActionManager().CancelPending();
    hit->hitType = d.hitType;
    hit->derived = 0;
    hit->OnMotionEvent(d.kind, d.parameter);
    EXPECT_EQ(hit->derived, d.derives ? 1 : 0) << d.hitType << " " << d.kind << " " << d.parameter;
    EXPECT_EQ(PendingId(zev), d.derives ? 67 : 0) << d.hitType << " " << d.parameter;
    EXPECT_EQ(PendingId(woj), d.derives ? 70 : 0) << d.hitType << " " << d.parameter;
  }
}

// Over the generated data: the string shot next to the opponent binds it
// and goes on into the string-bind loop, which holds the opponent as long
// as it runs; the opponent is free again after it.
TEST_F(WojFighter, TheStringShotBindsTheOpponentAndTheLoopHoldsIt) {
  Start(31);
  kxPlayer_5_WOJ& woj = Woj();
  zokxVector3 at = woj.GetPositionRef();
  at.x = -30.0f;
  woj.SetPosition(at);
  at.x = 30.0f;
  Enemy().SetPosition(at);
  const uint32_t medium = woj.GetInput().GetButtonMask(6);
  h_.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                        {3, kPadDown | kPadRight, {}},
                                        {4, kPadRight, {}},
                                        {5, kPadRight | medium, {}},
                                        {9, 0, {}}},
                                       40));
  int32_t loopFrames = 0, boundInLoop = 0;
  bool shot = false, freed = false;
  for (int32_t i = 0; i < 200; ++i) {
    h_.Step();
    const int32_t id = woj.GetActionManager().GetCurrentId();
    shot = shot || id == 68;
    if (id == 70) {
      ++loopFrames;
      EXPECT_EQ(woj.stringHold, 1);
      if (Enemy().GetActionManager().GetCurrentId() == 42) ++boundInLoop;
    } else if (loopFrames > 0 && Enemy().GetActionManager().GetCurrentId() != 42) {
      freed = true;
    }
  }
  EXPECT_TRUE(shot);
  EXPECT_GT(loopFrames, 10);
  EXPECT_EQ(boundInLoop, loopFrames) << "bound all through the loop";
  EXPECT_TRUE(freed);
  EXPECT_EQ(woj.stringHold, 0);
}

// The launch (down, down-back, back and heavy) in member mode: the
// fighter's motion shoots its impact (its skill of known name 832) from
// the member's string toward the opponent, and the member's launch move
// waits for that object.
TEST_F(WojFighter, TheLaunchShootsTheImpactAlongTheMembersString) {
  Start(47);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV& zev = *woj.GetZev();
  constexpr int32_t kImpactSlot = 832;
  const int32_t impact = kxPlayer::LookupNamedId(woj.GetSkillTable(), kImpactSlot);
  ASSERT_GE(impact, 0);
  zokxVector3 at = woj.GetPositionRef();
  at.x = -40.0f;
  woj.SetPosition(at);
  at.x = 40.0f;
  Enemy().SetPosition(at);
  // The opponent held by the string, so that the member's move waits.
  Apply(Enemy(), 42);
  woj.stringHold = 1;
  const uint32_t heavy = woj.GetInput().GetButtonMask(7);
  h_.Pads().SetFrames(
      0,
      MakePadFrames(
          {{2, kPadDown, {}}, {3, kPadDown | kPadLeft, {}}, {4, kPadLeft, {}}, {5, kPadLeft | heavy, {}}, {9, 0, {}}},
          40));
  int32_t shotObject = -1, waitedFor = -1;
  for (int32_t i = 0; i < 40 && shotObject == -1; ++i) {
    h_.Step();
    const kxGameObjectSkill* last = FindSkillObject(woj.GetLastSkillObjectId());
    if (last != nullptr && last->skillIndex == impact) shotObject = woj.GetLastSkillObjectId();
    if (auto* wait = IsKindOf<kxPlAct_5_ZEV_SPM2>(Innermost(zev.GetActionManager().GetCurrentAction())))
      waitedFor = wait->skillObjectId;
  }
  ASSERT_NE(shotObject, -1) << "no impact";
  EXPECT_EQ(waitedFor, shotObject);
  // It flies from the string toward the opponent.
  const kxGameObjectSkill* shot = FindSkillObject(shotObject);
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(shot->velocity.x, 0.0f);
}

// The member's hook loop, with its hook on the bound opponent, throws the
// line: a skill object of the line key whose hits name the opponent's
// bones; the trap move lays the trap object the fighter then keeps.
TEST_F(WojFighter, TheMembersMovesThrowTheLineAndLayTheTrap) {
  Start(49);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV& zev = *woj.GetZev();
  zokxVector3 at = woj.GetPositionRef();
  at.x = -40.0f;
  woj.SetPosition(at);
  at.x = 40.0f;
  Enemy().SetPosition(at);
  struct Case {
    const char* what;
    int32_t action;
    uint32_t key;  // 0: the trap's object
  } const cases[] = {{"hook loop", 67, kZevLineSkillKey}, {"trap", 71, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(Enemy(), 42);
    woj.stringHold = 1;
    zev.hookOnEnemy = 1;
    const int32_t before = zev.GetLastSkillObjectId();
    // As the fighter's move puts it, the member is in its special-move
    // state for the move.
    zev.EnterSpecialMove();
    Apply(zev, c.action);
    ASSERT_EQ(zev.GetActionManager().GetCurrentId(), c.action);
    const kxGameObjectSkill* made = nullptr;
    for (int32_t i = 0; i < 30 && made == nullptr; ++i) {
      h_.Step();
      if (zev.GetLastSkillObjectId() != before) made = FindSkillObject(zev.GetLastSkillObjectId());
    }
    ASSERT_NE(made, nullptr);
    if (c.key != 0) {
      EXPECT_EQ(made->GetSkillIdHash(), c.key);
    } else {
      EXPECT_EQ(woj.GetTrapSkillId(), zev.GetLastSkillObjectId()) << "the fighter keeps it as its trap";
    }
    woj.stringHold = 0;
    Apply(zev, 1);
    // The member settles in its idle before its next move.
    for (int32_t i = 0; i < 5; ++i) h_.Step();
  }
}

// Stopping the fighter's coordinate effects (here by a fall out of the air
// recovery) stops the Stand's too while the Stand is the partner; in member
// mode the Stand's are its own business.
TEST_F(WojFighter, AFallFromTheAirRecoveryStopsTheStandsCoordinateEffectsInStandMode) {
  Start(57);
  kxPlayer_5_WOJ& woj = Woj();
  kxStand_5_QEW* qew = woj.GetQew();
  ASSERT_NE(qew, nullptr);
  struct Case {
    const char* what;
    bool standMode;
    bool stopped;
  } const cases[] = {{"Stand mode", true, true}, {"member mode", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(woj, kPlActNut);
    woj.SwitchToMember(0, 0);
    if (c.standMode) woj.SwitchToStand(0, 0);
    qew->PlayAppearEffect(nullptr);
    ASSERT_TRUE(qew->GetEffects()->IsPlaying("DEF"));
    Apply(woj, 44);
    Apply(woj, kPlActFall);
    ASSERT_EQ(woj.GetActionManager().GetCurrentId(), kPlActFall);
    EXPECT_EQ(!qew->GetEffects()->IsPlaying("DEF"), c.stopped);
    qew->StopCoordEffect();
  }
}

// The member's line names the bone it lands on in the hit it gives, by the
// hits the line has landed before: the left foot first, then the string's
// root, then the chest from its third on (here its sixth).
TEST_F(WojFighter, TheLinesHitNamesTheBoneItLandsOnByItsEarlierHits) {
  Start(55);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV& zev = *woj.GetZev();
  struct Case {
    int32_t earlierHits;
    const char* bone;
  } const cases[] = {{0, "l foot"}, {1, "t0"}, {5, "spine1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bone);
    // The opponent out of the line's reach while it is thrown.
    zokxVector3 at = woj.GetPositionRef();
    at.x = -40.0f;
    woj.SetPosition(at);
    at.x = 600.0f;
    Enemy().SetPosition(at);
    Enemy().SetLife(Enemy().GetMaxLife(), 1);
    Apply(Enemy(), 42);
    woj.stringHold = 1;
    zev.hookOnEnemy = 1;
    const int32_t before = zev.GetLastSkillObjectId();
    Apply(zev, 67);
    kxGameObjectSkill* line = nullptr;
    for (int32_t i = 0; i < 30 && line == nullptr; ++i) {
      h_.Step();
      if (zev.GetLastSkillObjectId() != before) line = FindSkillObject(zev.GetLastSkillObjectId());
    }
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetSkillIdHash(), kZevLineSkillKey);
    if (c.earlierHits == 0) {
      // A hit that already names three bones gets the line's as its fourth;
      // one that names four keeps them and drops the line's.
      for (const int32_t held : {3, 4}) {
        SCOPED_TRACE(held);
        kxDamageInfo named;
        named.extraNameCount = held;
        for (int32_t n = 0; n < held; ++n)
          std::snprintf(named.extraNames[n], kxDamageInfo::kExtraNameSize, "bone%d", static_cast<int>(n));
        zev.ModifySkillDamage(&named, line);
        EXPECT_EQ(named.extraNameCount, kxDamageInfo::kExtraNameCount);
        EXPECT_STREQ(named.extraNames[3], held == 3 ? "l foot" : "bone3");
      }
    }
    const int32_t lineId = line->objectId;
    // The line flying on from just before the opponent's chest.
    zokxVector3 start = Enemy().GetPositionRef();
    start.x -= 30.0f;
    start.z += 100.0f;
    line->SetPosition(start);
    const kxDamageInfo* landed = nullptr;
    for (int32_t i = 0; i < 40 && landed == nullptr; ++i) {
      if (kxGameObjectSkill* flying = FindSkillObject(lineId)) flying->hitCounter = c.earlierHits;
      h_.Step();
      // The newest hit, once this line's blow has landed (an earlier line
      // may have had the same object id).
      const kxDamageInfo* newest = Enemy().GetDamage()->GetHistoryHit(0, nullptr);
      if (Enemy().GetLife() < Enemy().GetMaxLife() && newest != nullptr && newest->senderObjectId == lineId)
        landed = newest;
    }
    ASSERT_NE(landed, nullptr) << "the line reached the opponent";
    const kxDamageInfo& record = *landed;
    ASSERT_GE(record.extraNameCount, 1);
    ASSERT_LE(record.extraNameCount, kxDamageInfo::kExtraNameCount);
    EXPECT_STREQ(record.extraNames[record.extraNameCount - 1], c.bone);
    woj.stringHold = 0;
    Apply(zev, 1);
    Apply(Enemy(), kPlActNut);
    for (int32_t i = 0; i < 20; ++i) h_.Step();
  }
}

// The member's hook loop once the string lets go, and its blow played to
// its end, leave its special-move state: it is back in its idle beside the
// fighter, ready for the next move.
TEST_F(WojFighter, TheMembersHookLoopAndBlowEndBackInItsIdle) {
  Start(53);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV& zev = *woj.GetZev();
  // The hook loop lasts as long as the fighter keeps the member in it: the
  // test sends it to its idle as the fighter's next move would.
  struct Case {
    const char* what;
    int32_t action;
    bool string;
  } const cases[] = {{"the hook loop", 67, true}, {"the blow", 69, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.string) {
      Apply(Enemy(), 42);
      woj.stringHold = 1;
      zev.hookOnEnemy = 1;
    }
    Apply(zev, c.action);
    ASSERT_EQ(zev.GetActionManager().GetCurrentId(), c.action);
    for (int32_t i = 0; i < 3; ++i) h_.Step();
    EXPECT_TRUE(zev.IsStandState("SpecialMove")) << zev.GetStandState().c_str();
    if (c.string) {
      woj.stringHold = 0;
      zev.hookOnEnemy = 0;
      Apply(Enemy(), kPlActNut);
      Apply(zev, kPlActNut);
    }
    bool ended = false;
    for (int32_t i = 0; i < 240 && !ended; ++i) {
      h_.Step();
      ended = zev.GetActionManager().GetCurrentId() != c.action;
    }
    ASSERT_TRUE(ended);
    for (int32_t i = 0; i < 10; ++i) h_.Step();
    EXPECT_TRUE(zev.IsStandState("Nut")) << zev.GetStandState().c_str();
    // Back at its place beside the fighter, it is ready for the next move.
    bool ready = false;
    for (int32_t i = 0; i < 120 && !ready; ++i) {
      h_.Step();
      ready = woj.IsMemberSpmExecutable();
    }
    EXPECT_TRUE(ready);
  }
}

// The trap entered with its command (down, down-back, back and medium) and
// kept while medium is held: once let go the member lets its line go and
// comes back to its idle beside the fighter, ready for the next move.
TEST_F(WojFighter, TheTrapEnteredByPadIsKeptWhileHeldAndTheMemberComesBack) {
  Start(51);
  kxPlayer_5_WOJ& woj = Woj();
  kxPlayer_5_ZEV& zev = *woj.GetZev();
  const uint32_t medium = woj.GetInput().GetButtonMask(6);
  h_.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                        {3, kPadDown | kPadLeft, {}},
                                        {4, kPadLeft, {}},
                                        {5, kPadLeft | medium, {}},
                                        {6, medium, {}},
                                        {40, 0, {}}},
                                       200));
  int32_t heldFrames = 0;
  bool letGo = false;
  for (int32_t i = 0; i < 200; ++i) {
    h_.Step();
    if (woj.IsTrapActive()) ++heldFrames;
    letGo = letGo || zev.GetActionManager().GetCurrentId() == 76;
  }
  EXPECT_GT(heldFrames, 10) << "kept while medium is held";
  EXPECT_FALSE(woj.IsTrapActive());
  EXPECT_TRUE(letGo);
  EXPECT_TRUE(zev.IsStandState("Nut")) << zev.GetStandState().c_str();
  EXPECT_TRUE(woj.IsMemberSpmExecutable());
}

// One scripted duel with the fighter's support copy on side 0: the aging
// blow entered with its command (down, down-forward, forward and light),
// the string shot (the same with medium) next to the opponent into the
// string-bind loop, a support call, partner switches, a trap and the super
// attack; the checksum after every frame.
struct WojDuelRun {
  std::vector<uint32_t> sums;
  int32_t topLevel = 0;
  bool looped = false, called = false, superAttack = false;
};

WojDuelRun RunWojDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kWojFighterId, kStandIn, seed, threaded, 0, kWojFighterId);
  auto& woj = static_cast<kxPlayer_5_WOJ&>(h.Fighter(0));
  zokxVector3 at = woj.GetPositionRef();
  at.x = -30.0f;
  woj.SetPosition(at);
  at.x = 30.0f;
  h.Fighter(1).SetPosition(at);
  const uint32_t light = woj.GetInput().GetButtonMask(5);
  const uint32_t medium = woj.GetInput().GetButtonMask(6);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {40, kPadDown, {}},
                                       {41, kPadDown | kPadRight, {}},
                                       {42, kPadRight, {}},
                                       {43, kPadRight | medium, {}},
                                       {47, 0, {}}},
                                      40));
  kxSupportChara* support = h.Duel().GetSupport(0);
  WojDuelRun run;
  for (int32_t i = 0; i < 480; ++i) {
    if (i == 76) {
      // Next to the opponent again for the string shot.
      kxPlayer& enemy = h.Fighter(1);
      zokxVector3 near = enemy.GetPositionRef();
      near.x -= 60.0f;
      woj.SetPosition(near);
      enemy.GetActionManager().RequestAction(kPlActNut, 0);
      enemy.GetActionManager().ApplyRequest();
    }
    if (i == 220 && support != nullptr) {
      support->Call();
      run.called = true;
    }
    if (i == 260) woj.TogglePartner();
    if (i == 300) woj.StartTrap(-1, 3);
    if (i == 340) {
      woj.ChangeGauge(1000.0f, 8);
      run.superAttack = woj.GetActionManager().RequestActionEx(124, 0, true, false, 0, -1);
    }
    h.Step();
    run.sums.push_back(h.Checksum());
    run.topLevel = std::max(run.topLevel, woj.agingLevel);
    run.looped = run.looped || woj.GetActionManager().GetCurrentId() == 70;
  }
  return run;
}

TEST(WojFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = WojFighterData();
  DuelHarness h(60, &data);
  const WojDuelRun inlined = RunWojDuel(h, 93, false);
  EXPECT_EQ(inlined.topLevel, 3) << "the command's blow aged the opponent to the top level";
  EXPECT_TRUE(inlined.looped) << "the string shot went on into the string-bind loop";
  EXPECT_TRUE(inlined.called);
  EXPECT_TRUE(inlined.superAttack);
  const WojDuelRun threaded = RunWojDuel(h, 93, true);
  const WojDuelRun again = RunWojDuel(h, 93, false);
  ASSERT_EQ(inlined.sums.size(), threaded.sums.size());
  for (size_t i = 0; i < inlined.sums.size(); ++i) {
    ASSERT_EQ(inlined.sums[i], threaded.sums[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined.sums[i], again.sums[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace wojfighter
