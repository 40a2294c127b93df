// The fighters of ids 5, 17 and 7 as the battle makes them: each through
// its character-factory slot from its generated files, facing the stand-in
// on the duel harness's floor with the battle root's collision passes. Their
// class hooks, special moves and constants; moves started by pad scripts and
// blows landed by the attack pass; and each duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart1_player/jix/actioncommand/kxplact_1_jix_spm14.h"
#include "battle/player/kxpart1_player/jix/actioncommand/kxplact_1_jix_spmd_hold.h"
#include "battle/player/kxpart1_player/jix/kxplayer_1_jix.h"
#include "battle/player/kxpart1_player/qev/actioncommand/kxplact_1_qev_lastripple.h"
#include "battle/player/kxpart1_player/qev/actioncommand/kxplact_1_qev_spmd_ripple.h"
#include "battle/player/kxpart1_player/qev/kxplayer_1_qev.h"
#include "battle/player/kxpart1_player/yek/kxplayer_1_yek.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "fightertablebuilder.h"

namespace {

using namespace testsupport;

constexpr int32_t kYekId = 5, kQevId = 17, kJixId = 7;
// The stand-in takes an id no roster fighter has.
constexpr int32_t kRosterStandIn = 2;
// Special moves 1 to 4 are actions 67 to 70.
constexpr int32_t kSpm3 = 69, kSpm4 = 70;

DuelFighterData RosterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kYekId, kQevId, kJixId};
  data.standInId = kRosterStandIn;
  return data;
}

// A duel of `id` (side 0) against the stand-in, both standing in neutral.
void StartRosterDuel(DuelHarness& h, int32_t id, uint32_t seed, bool threaded) {
  h.SetSides(id, kRosterStandIn);
  h.Start(seed, threaded);
  rosterduel::FaceEachOther(h);
}

// Starts a special move at once with a button.
void StartMove(kxPlayer& p, int32_t id, int32_t button) {
  ASSERT_TRUE(p.GetActionManager().RequestActionEx(id, button, true, false, 0, -1)) << "action " << id;
  p.GetActionManager().ApplyRequest();
}

using rosterduel::HasKey;

using rosterduel::HealthConditions;

class RosterFighters : public ::testing::Test {
 protected:
  RosterFighters() : data_(RosterData()), h_(60, &data_) {}
  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(RosterFighters, EachIdMakesItsClassWithItsMovesAndConstants) {
  struct Case {
    int32_t id;
    const char* className;
    int32_t combo[4][3];  // the first auto-combo steps: action, button, retry
  };
  const Case cases[] = {
      {kYekId, "kxPlayer_1_YEK", {{50, 6, 0}, {51, 7, 0}, {71, 7, 0}, {72, 7, 0}}},
      {kQevId, "kxPlayer_1_QEV", {{50, 6, 0}, {51, 7, 0}, {68, 5, 0}, {114, 7, 0}}},
      {kJixId, "kxPlayer_1_JIX", {{50, 6, 0}, {51, 7, 0}, {54, 6, 0}, {114, 7, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    StartRosterDuel(h_, c.id, 11, false);
    kxPlayer& p = h_.Fighter(0);
    ASSERT_STREQ(p.GetTypeInfo()->name, c.className);
    EXPECT_EQ(p.GetConstParam().GetFloat("BufferFrame_SPM"), 4.0f) << "its own constants";
    for (int32_t i = 0; i < 4; ++i) {
      int32_t action = -1, button = -1, retry = -1;
      p.GetEasyBeatStepAt(i, &action, &button, &retry);
      EXPECT_EQ(action, c.combo[i][0]) << "step " << i;
      EXPECT_EQ(button, c.combo[i][1]) << "step " << i;
      EXPECT_EQ(retry, c.combo[i][2]) << "step " << i;
    }
    for (int32_t i = 5; i < 10; ++i) {
      int32_t action = -1;
      p.GetEasyBeatStepAt(i, &action, nullptr, nullptr);
      EXPECT_EQ(action, 0) << "step " << i << " is empty";
    }
    const kxComboWeightEntry* weight = p.GetActionManager().GetComboWeight()->GetEntry(74);
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(weight->GetByLast(2) == 3.0f, c.id == kJixId) << "weight 2 of action 74";
  }
  // The move chains the special-move data asks for.
  StartRosterDuel(h_, kQevId, 11, false);
  kxPlayer& q = h_.Fighter(0);
  const auto* ripple = IsKindOf<kxPlAct_1_QEV_SPMD_Ripple>(q.GetActionManager().GetAction(kSpm3));
  ASSERT_NE(ripple, nullptr) << "the fighter's own ripple decorator";
  EXPECT_EQ(ripple->consumption, 50.0f);
  EXPECT_NE(IsKindOf<kxPlAct_1_QEV_LastRipple>(q.GetActionManager().GetAction(kSpm4)), nullptr);
  EXPECT_EQ(IsKindOf<kxPlayer_1_QEV>(&q)->lastRipplePercent, 30.0f);
  StartRosterDuel(h_, kJixId, 11, false);
  kxPlayer& j = h_.Fighter(0);
  EXPECT_NE(IsKindOf<kxPlAct_1_JIX_SPM14>(j.GetActionManager().GetAction(kSpm3)), nullptr);
  const auto* hold = IsKindOf<kxPlAct_1_JIX_SPMD_Hold>(j.GetActionManager().GetAction(kSpm4));
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(hold->followUpId, kxSpmData::ParseSpmActionId("1"));
  StartRosterDuel(h_, kYekId, 11, false);
  EXPECT_EQ(h_.Fighter(0).GetConstParam().GetFloat("cureLifeRecoverRateVampire"), 0.5f);
}

TEST_F(RosterFighters, YekKeepsItsAirMovesOpenForNormalAttacks) {
  StartRosterDuel(h_, kYekId, 12, false);
  auto& y = static_cast<kxPlayer_1_YEK&>(h_.Fighter(0));
  struct Case {
    const char* what;
    int32_t ground;  // kxPlayer::groundState
    int32_t id;
    int32_t attack, normal, special;  // after the start
  };
  // The basic attacks are of the normal-attack family; the moves of the
  // special-move data (ids 52 on) are not, and take the common rule.
  const Case cases[] = {
      {"a basic attack in the air", 0, 50, 0, 0, 0},
      {"a second basic attack in the same jump", 0, 51, 0, 0, 0},
      {"a basic attack on the ground", 2, 49, 0, 0, 0},
      {"a data move in the normal-move range in the air", 0, 52, 1, 1, 0},
      {"a special move in the air", 0, 67, 1, 0, 1},
      {"a special move on the ground", 2, 67, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    y.groundState = c.ground;
    y.airAttackFlag = 1;
    y.airNormalMoveUsed = 0;
    y.airSpecialMoveUsed = 0;
    y.NoteAirAction(c.id);
    EXPECT_EQ(y.airAttackFlag, c.attack);
    EXPECT_EQ(y.airNormalMoveUsed, c.normal);
    EXPECT_EQ(y.airSpecialMoveUsed, c.special);
  }
}

TEST_F(RosterFighters, YekLightsItsJointsOnRippleAndUltravioletHits) {
  StartRosterDuel(h_, kYekId, 13, false);
  kxPlayer& y = h_.Fighter(0);
  kxCharacterEffect* effects = y.GetEffects();
  struct Case {
    const char* what;
    std::vector<int32_t> bits;
    bool lit;
  };
  const Case cases[] = {
      {"a plain hit", {}, false},
      {"a Ripple hit", {23}, true},
      {"an ultraviolet hit", {69}, true},
      {"both", {23, 69}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    effects->StopAll(0);
    kxDamageInfo hit;
    for (int32_t bit : c.bits) hit.attributes.Set(bit);
    y.OnAfterHitEffects(hit);
    for (const char* name : {"RDMG_CL_L", "RDMG_CL_R", "RDMG_KN_L"}) EXPECT_EQ(effects->IsPlaying(name), c.lit) << name;
    EXPECT_FALSE(effects->IsPlaying("RDMG_KN_R")) << "the right knee shows the left knee's effect";
  }
}

TEST_F(RosterFighters, YeksComputerTellsWhetherTheOpponentIsFrozen) {
  StartRosterDuel(h_, kYekId, 14, false);
  kxPlayer& y = h_.Fighter(0);
  kxPlayer& other = h_.Fighter(1);
  struct Case {
    const char* what;
    int32_t opponentAction;
    bool frozen;
  };
  const Case cases[] = {{"frozen", 40, true}, {"standing", kPlActNut, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    other.GetActionManager().RequestAction(c.opponentAction, 0);
    other.GetActionManager().ApplyRequest();
    ASSERT_EQ(other.GetActionManager().GetCurrentId(), c.opponentAction);
    zokxVector<uint32_t> keys;
    y.EvalCpuCondition(&keys);
    EXPECT_EQ(HasKey(keys, "OP_FREEZE"), c.frozen);
    EXPECT_EQ(HasKey(keys, "OP_NO_FREEZE"), !c.frozen);
  }
}

TEST_F(RosterFighters, QevsLastRippleRevivesIntoItsState) {
  StartRosterDuel(h_, kQevId, 15, false);
  auto& q = static_cast<kxPlayer_1_QEV&>(h_.Fighter(0));
  ASSERT_EQ(q.GetMaxLife(), 1000.0f);
  q.SetGauge(q.GetGaugeMax());
  StartMove(q, kSpm4, 7);
  EXPECT_EQ(q.GetGauge(), 0.0f) << "the Last Ripple empties the gauge";
  EXPECT_EQ(q.lastRippleArmed, 1);
  EXPECT_TRUE(q.IsDying()) << "the revival is pending";
  EXPECT_FALSE(q.GetActionManager().RequestActionEx(kSpm4, 7, true, false, 0, -1)) << "refused while armed";
  // Knocked out by a blow: the dead action gives way to the revival.
  DuelHarness::ScriptedAttack blow;
  blow.damage = 2000.0f;
  h_.ScriptAttack(1, blow);
  bool revived = false;
  for (int32_t i = 0; i < 600 && !revived; ++i) {
    h_.Step();
    revived = q.GetActionManager().GetCurrentId() == kxPlayer_1_QEV::kReviveActionId;
  }
  ASSERT_TRUE(revived);
  h_.Step();
  // The status conditions step on even duel frames.
  h_.Step();
  EXPECT_EQ(q.GetLife(), 300.0f) << "30 percent of the maximum life";
  EXPECT_EQ(q.GetGauge(), 0.0f);
  EXPECT_EQ(q.lastRippleActive, 1);
  EXPECT_GT(q.GetHealthConditionCount(kxPlayer_1_QEV::kLastRippleCondition), 0);
  EXPECT_FALSE(q.IsDying()) << "the next knock-out ends the round";
  EXPECT_FALSE(q.IsDead()) << "up again";
  // In the state: gains leave the gauge empty, any cost is affordable.
  q.AddGauge(50.0f, 0);
  EXPECT_EQ(q.GetGauge(), 0.0f);
  EXPECT_TRUE(q.HasGauge(100000.0f));
  EXPECT_NE(q.IsGaugeClosed(), 0);
  // The motion-event condition flags.
  struct FlagCase {
    const char* what;
    uint32_t in;
    bool active;
  };
  const FlagCase flagCases[] = {
      {"bit 1 in the state", 0x2u, true}, {"no low bits in the state", 0x0u, true}, {"outside", 0x2u, false}};
  for (const FlagCase& c : flagCases) {
    SCOPED_TRACE(c.what);
    q.lastRippleActive = c.active ? 1 : 0;
    uint32_t base = c.in;
    q.kxPlayer_RippleStyle::GetConditionFlags(&base);
    uint32_t flags = c.in;
    q.GetConditionFlags(&flags);
    uint32_t expected = base;
    if (c.active) {
      if ((expected & 0x7u) != 0) expected = (expected & ~0x7u) | 0x100008u | 0x100u;
      expected |= 0x200u;
    }
    EXPECT_EQ(flags, expected);
  }
  q.lastRippleActive = 1;
  // A Ripple move with the light button starts charged and costs nothing.
  for (int32_t i = 0; i < 200 && q.GetActionManager().GetCurrentId() != kPlActNut; ++i) h_.Step();
  ASSERT_EQ(q.GetActionManager().GetCurrentId(), kPlActNut) << "up again";
  StartMove(q, kSpm3, 5);
  const auto* move = IsKindOf<kxPlAct_SpecialMove>(q.GetActionManager().GetCurrentAction());
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(q.rippleCharged, 1);
  EXPECT_EQ(move->GetAttackFlags() & 0x100000u, 0x100000u);
  EXPECT_EQ(q.GetGauge(), 0.0f);
  // A knocked-out fighter keeps its words through the round-status reset;
  // the next round's revival ends the state.
  q.koFlag = 1;
  q.ResetStatusForRound();
  EXPECT_EQ(q.lastRippleActive, 1);
  q.Revive();
  h_.Step();
  EXPECT_EQ(q.lastRippleArmed, 0);
  EXPECT_EQ(q.lastRippleActive, 0);
  EXPECT_EQ(q.GetHealthConditionCount(kxPlayer_1_QEV::kLastRippleCondition), 0);
}

TEST_F(RosterFighters, QevFallsItsOwnWayWhenTheYekFighterKnocksItOut) {
  struct Case {
    const char* what;
    int32_t opponent;
    bool specialKind;  // knock-out kind bit 2
    int32_t anm;
    bool launched;  // the common launch minimum upward
  };
  const Case cases[] = {
      {"by the id-5 fighter", kYekId, false, 597, false},
      {"by the id-5 fighter, kind bit 2", kYekId, true, 466, false},
      {"by anyone else", kRosterStandIn, true, 597, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h_.SetSides(kQevId, c.opponent);
    h_.Start(18, false);
    kxPlayer& q = h_.Fighter(0);
    ASSERT_NE(IsKindOf<kxPlayer_1_QEV>(&q), nullptr);
    ASSERT_EQ(q.GetEnemy()->GetCharaId(), c.opponent);
    if (c.specialKind) q.SetKoKindBit(2);
    q.koFlag = 1;
    q.GetActionManager().RequestAction(kxPlayer_1_QEV::kDeadBlownActionId, 0);
    q.GetActionManager().ApplyRequest();
    ASSERT_EQ(q.GetActionManager().GetCurrentId(), kxPlayer_1_QEV::kDeadBlownActionId);
    EXPECT_EQ(q.GetCurrentAnmId(), c.anm);
    EXPECT_EQ(q.GetMovement().verticalSpeed >= 15.0f, c.launched);
  }
}

TEST_F(RosterFighters, JixKeepsItsGuardPowerDuringTheRippleDefence) {
  StartRosterDuel(h_, kJixId, 16, false);
  auto& j = static_cast<kxPlayer_1_JIX&>(h_.Fighter(0));
  float during = 10.0f;
  StartMove(j, kSpm3, 6);
  EXPECT_EQ(j.rippleDefence, 1);
  j.ScaleGuardDamage(&during);
  EXPECT_EQ(during, 0.0f) << "no guard power is lost";
  EXPECT_GT(j.ScaleChipDamage(10.0f), 0.0f) << "the chip damage still applies";
  j.GetActionManager().RequestAction(kPlActNut, 0);
  j.GetActionManager().ApplyRequest();
  EXPECT_EQ(j.rippleDefence, 0);
  float after = 10.0f;
  j.ScaleGuardDamage(&after);
  EXPECT_EQ(after, 10.0f);
}

TEST_F(RosterFighters, JixsHeldMoveFollowsUpOnReleaseOrEmptyGauge) {
  struct Case {
    const char* what;
    bool held;
    float gauge;
    bool keeps;
  };
  const Case cases[] = {
      {"held with gauge", true, 100.0f, true},
      {"released", false, 100.0f, false},
      {"held below one unit of gauge", true, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRosterDuel(h_, kJixId, 17, false);
    kxPlayer& j = h_.Fighter(0);
    const uint32_t heavy = j.GetInput().GetButtonMask(7);
    h_.Pads().SetFrames(0, MakePadFrames({{0, c.held ? heavy : 0u, {}}}, 60));
    for (int32_t i = 0; i < 6; ++i) h_.Step();
    j.SetGauge(c.gauge);
    StartMove(j, kSpm4, 7);
    for (int32_t i = 0; i < 6; ++i) h_.Step();
    EXPECT_EQ(j.GetActionManager().GetCurrentId() == kSpm4, c.keeps);
  }
}

// One duel of a class against the stand-in: the fighter walks in and
// strikes with pad input only.
struct RosterRun {
  std::vector<uint32_t> sums;
  float standInLife = 0.0f;
};

RosterRun RunRosterDuel(DuelHarness& h, int32_t id, uint32_t seed, bool threaded) {
  StartRosterDuel(h, id, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(5);
  const uint32_t heavy = p.GetInput().GetButtonMask(7);
  h.Pads().SetFrames(0, MakePadFrames({{0, kPadRight, {}},
                                       {20, 0, {}},
                                       {22, light, {}},
                                       {24, 0, {}},
                                       {40, heavy, {}},
                                       {42, 0, {}},
                                       {60, kPadDown, {}},
                                       {61, kPadDown | kPadRight, {}},
                                       {62, kPadRight, {}},
                                       {63, kPadRight | light, {}},
                                       {65, 0, {}},
                                       {90, light, {}},
                                       {92, 0, {}}},
                                      60));
  RosterRun run;
  for (int32_t i = 0; i < 300; ++i) {
    h.Step();
    run.sums.push_back(h.Checksum());
  }
  run.standInLife = h.Fighter(1).GetLife();
  return run;
}

TEST(RosterLockstep, EachClassReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = RosterData();
  for (int32_t id : {kYekId, kQevId, kJixId}) {
    SCOPED_TRACE(id);
    DuelHarness h(60, &data);
    const RosterRun inlined = RunRosterDuel(h, id, 77, false);
    const RosterRun threaded = RunRosterDuel(h, id, 77, true);
    const RosterRun again = RunRosterDuel(h, id, 77, false);
    ASSERT_EQ(inlined.sums.size(), threaded.sums.size());
    for (size_t i = 0; i < inlined.sums.size(); ++i) {
      ASSERT_EQ(inlined.sums[i], threaded.sums[i]) << "inline against threaded, frame " << i;
      ASSERT_EQ(inlined.sums[i], again.sums[i]) << "two inline runs, frame " << i;
    }
    EXPECT_LT(inlined.standInLife, 1000.0f) << "the blows landed through the attack pass";
  }
}

}  // namespace
