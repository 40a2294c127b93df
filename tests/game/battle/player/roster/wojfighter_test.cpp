// The team fighter of id 93 (member ZEV of id 94, Stand QEW of id 95) as
// the battle makes it: through its factory slot from its generated files,
// facing the stand-in on the duel harness. Its partners and their
// switches, the trap and what ends it, the aging of the opponent through
// condition 53 and the gauge tick, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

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
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxhealthrequest.h"
#include "actionduel.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"
#include "rosterduel.h"
#include "wojfighterbuilder.h"

namespace wojfighter {

using namespace testsupport;
using rosterduel::HasKey;
using rosterduel::StartFacingDuel;

constexpr int32_t kStandIn = 2;
constexpr int32_t kActStyle = 112;

DuelFighterData WojFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kWojFighterId};
  data.standInId = kStandIn;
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

// One scripted duel: the aging blow entered with its command (down,
// down-forward, forward and light), partner switches and a trap; the
// checksum after every frame.
std::vector<uint32_t> RunWojDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t* topLevel) {
  StartFacingDuel(h, kWojFighterId, kStandIn, seed, threaded);
  auto& woj = static_cast<kxPlayer_5_WOJ&>(h.Fighter(0));
  const uint32_t light = woj.GetInput().GetButtonMask(5);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}}},
                                      40));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 300; ++i) {
    if (i == 120) woj.TogglePartner();
    if (i == 180) woj.StartTrap(-1, 3);
    if (i == 240) woj.TogglePartner();
    h.Step();
    sums.push_back(h.Checksum());
    if (woj.agingLevel > *topLevel) *topLevel = woj.agingLevel;
  }
  return sums;
}

TEST(WojFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = WojFighterData();
  DuelHarness h(60, &data);
  int32_t topLevel = 0;
  const std::vector<uint32_t> inlined = RunWojDuel(h, 93, false, &topLevel);
  EXPECT_EQ(topLevel, 3) << "the command's blow aged the opponent to the top level";
  const std::vector<uint32_t> threaded = RunWojDuel(h, 93, true, &topLevel);
  const std::vector<uint32_t> again = RunWojDuel(h, 93, false, &topLevel);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace wojfighter
