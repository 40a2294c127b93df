#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "kxkernelmemory.h"
#include "standfixture.h"

namespace {

using testsupport::StandFixture;

// The fighter's current action becomes a damage reaction under `id`.
void BeginDamageAction(kxPlayer& p, int32_t id) {
  p.GetActionManager().RegisterAction(id, kxNew<kxPlAct_Damage>(&p, &p.GetActionManager(), "Dmg", 7));
  p.GetActionManager().MakeRequestCurrent(kxPlayerActionRequest{id, 0, -1});
}

TEST(StandStyle, AHitWhileTheStandActsSendsItAwayOrBesideTheFighter) {
  struct Case {
    const char* name;
    int32_t standOut;
    const char* standState;
    int32_t withdrawn;
    int32_t actionId;
    bool damageAction;
    const char* expectedState;      // at once
    const char* expectedRequested;  // at the next state update
    int32_t follow;
  };
  const Case cases[] = {
      {"a Stand special move ends, the Stand is hit beside the fighter", 1, "SpecialMove", 0, 21, true, "Dmg", "", 1},
      {"the Stand off is only sent away", 0, "Nut", 0, 21, true, "Nut", "NoDisp", 1},
      {"a withdrawn Stand is sent away", 1, "Nut", 1, 21, true, "Nut", "NoDisp", 1},
      {"a provoking fighter's withdrawn Stand is hit", 1, "Nut", 1, 144, true, "Dmg", "", 1},
      {"outside a damage reaction nothing changes", 1, "Atk", 0, 21, false, "Atk", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxPlayer_StandStyle& o = f.Owner();
    testsupport::TestStand& s = f.Stand();
    o.standOut = c.standOut;
    s.ChangeStandState(c.standState);
    s.comeOutEnabled = c.withdrawn;
    s.follow = s.motionFollow = 0;
    if (c.damageAction) BeginDamageAction(o, c.actionId);
    const int32_t facingBefore = s.facingUpdates;
    o.ApplyStandDamageRule();
    EXPECT_EQ(std::string(s.GetStandState().c_str()), c.expectedState);
    if (std::string(c.expectedState) == "Dmg") {
      EXPECT_GT(s.facingUpdates, facingBefore) << "turned beside the fighter";
    } else {
      EXPECT_EQ(std::string(s.GetRequestedStandState().c_str()), c.expectedRequested);
    }
    EXPECT_EQ(s.follow, c.follow);
    EXPECT_EQ(s.motionFollow, c.follow);
  }
}

TEST(StandStyle, AHitDuringStandRushEndsIt) {
  StandFixture f;
  f.Owner().standOut = 1;
  f.Owner().BeginStandRush();
  BeginDamageAction(f.Owner(), 21);
  f.Owner().ApplyStandDamageRule();
  EXPECT_EQ(f.Owner().standRush, 0);
  EXPECT_EQ(f.Owner().standOut, 0);
}

TEST(StandStyle, OnlySideZeroTellsTheWaitingJudgeTheStandCameOut) {
  struct Case {
    const char* name;
    int32_t side;
    bool goal;
    bool met;
  };
  const Case cases[] = {
      {"side 0 while the judge waits", 0, true, true},
      {"side 1 while the judge waits", 1, true, false},
      {"side 0 while the judge waits for nothing", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f(c.side);
    kxDuelJudge& judge = f.Frame().Duel().GetJudge();
    kxDuelJudge::ScmWait wait;
    wait.id = 1;
    wait.name = "SCM_STAND_ON";
    if (c.goal) judge.AddGoal(wait);
    judge.SetActive();
    f.Owner().StandOn();
    EXPECT_EQ(judge.HasGoals() && !judge.IsGoalPending(0), c.met);
    EXPECT_EQ(f.Owner().standOut, 1);
    EXPECT_EQ(std::string(f.Stand().GetRequestedStandState().c_str()), "In");
  }
}

TEST(StandStyle, TheStandOnVariantsOfTheAnimations) {
  struct Case {
    const char* name;
    int32_t in;
    int32_t standOut, rush;
    int32_t expected;
  };
  const Case cases[] = {
      {"standing", 41, 1, 0, 51},
      {"special attack 5", 307, 1, 0, 427},
      {"special attack 25 has none", 327, 1, 0, 327},
      {"the spin, named apart", 231, 1, 0, 234},
      {"the spin loop, named apart", 637, 1, 0, 640},
      {"the Stand in", 307, 0, 0, 307},
      {"stand rush", 307, 1, 1, 307},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().standOut = c.standOut;
    f.Owner().standRush = c.rush;
    int32_t out = -1;
    EXPECT_EQ(f.Owner().MapStandAnimation(&out, c.in), c.expected != c.in ? 1 : 0);
    EXPECT_EQ(out, c.expected);
  }
  // 84 animations follow the "S_" rule and two are named apart.
  StandFixture f;
  f.Owner().standOut = 1;
  int32_t mapped = 0;
  for (int32_t id = 0; id < 672; ++id) {
    int32_t out = 0;
    mapped += f.Owner().MapStandAnimation(&out, id);
  }
  EXPECT_EQ(mapped, 86);
}

TEST(StandStyle, TheFighterPlaysTheVariantOnlyWhenItsModelHasIt) {
  struct Case {
    const char* name;
    std::vector<int32_t> model;
    int32_t expected;
  };
  const Case cases[] = {
      {"the model has the twin", {307, 427}, 427},
      {"the model lacks the twin", {307}, 307},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().standOut = 1;
    f.Owner().anms = c.model;
    f.Owner().SetAnmInternal(307, 1.0f, -1, 0, 0, 0);
    EXPECT_EQ(f.Owner().GetPendingAnimation().anmId, c.expected);
  }
}

TEST(StandStyle, TheConditionBitWhileTheStandIsOut) {
  struct Case {
    const char* name;
    int32_t standOut, rush;
    bool bit;
  };
  const Case cases[] = {{"out", 1, 0, true}, {"in", 0, 0, false}, {"out in stand rush", 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().standOut = c.standOut;
    f.Owner().standRush = c.rush;
    uint32_t flags = 0;
    f.Owner().GetConditionFlags(&flags);
    EXPECT_EQ((flags & kxPlayer_StandStyle::kStandOnCondition) != 0, c.bit);
  }
}

TEST(StandStyle, AtEachBoundaryBothDistanceKeysAreAdded) {
  std::vector<uint32_t> at50 = {kxHashedName("EN_DIST_BELOW_050").hash, kxHashedName("EN_DIST_BELOW_100").hash,
                                kxHashedName("EN_DIST_BELOW_150").hash, kxHashedName("EN_DIST_BELOW_200").hash,
                                kxHashedName("EN_DIST_BELOW_250").hash, kxHashedName("EN_DIST_OVER_050").hash};
  StandFixture f;
  kxPlayer enemy;
  f.Owner().SetEnemy(&enemy);
  f.Owner().SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  enemy.SetPosition(zokxVector3(50.0f, 0.0f, 0.0f));
  zokxVector<uint32_t> keys;
  f.Owner().EvalCpuDistance(&keys);
  std::vector<uint32_t> got(keys.begin(), keys.end());
  std::sort(got.begin(), got.end());
  std::sort(at50.begin(), at50.end());
  EXPECT_EQ(got, at50);
  f.Owner().SetEnemy(nullptr);
}

TEST(StandStyle, TheBodyCapsuleSpansFighterAndStand) {
  struct Case {
    const char* name;
    float apart;
    int32_t standOut, separate;
    int32_t merged;
    float radius;
  };
  const Case cases[] = {
      {"10 apart: (30 + 40 + 10) / 2", 10.0f, 1, 0, 1, 40.0f},
      {"kept separate by the motion", 10.0f, 1, 1, 1, 30.0f},
      {"the Stand in", 10.0f, 0, 0, 0, 30.0f},
      {"beyond both radii and 50", 125.0f, 1, 0, 0, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().SetCapsuleRadiusOverride(1, 30.0f);
    f.Stand().SetCapsuleRadiusOverride(1, 40.0f);
    f.Owner().SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    f.Stand().SetPosition(zokxVector3(c.apart, 0.0f, 0.0f));
    f.Owner().standOut = c.standOut;
    f.Owner().bodyHitSeparate = c.separate;
    f.Owner().UpdateBodyCapsule();
    EXPECT_EQ(f.Owner().bodyMerged, c.merged);
    EXPECT_FLOAT_EQ(f.Owner().GetBodyCapsuleRadius(), c.radius);
  }
}

TEST(StandStyle, StandRushRefusesTheBlockedActions) {
  StandFixture f;
  kxPlayer_StandStyle& o = f.Owner();
  for (int32_t id : {7, 49, 50, 51, 52, 66, 67, 111, 112, 114, 123, 124, 125, 127})
    EXPECT_EQ(o.IsBlockedInStandRush(id), 1) << id;
  for (int32_t id : {1, 2, 113, 126, 128, 133, 139, 160, -1, 161}) EXPECT_EQ(o.IsBlockedInStandRush(id), 0) << id;
  const kxPlayerActionRequest current{1, 0, -1};
  const kxPlayerActionRequest throwRequest{127, 0, -1};
  const bool before = o.CanChangeAction(current, throwRequest);
  o.standRush = 1;
  EXPECT_FALSE(o.CanChangeAction(current, throwRequest));
  o.standRush = 0;
  EXPECT_EQ(o.CanChangeAction(current, throwRequest), before);
}

TEST(StandStyle, TheNormalAttacksFallBackDuringStandRush) {
  struct Case {
    const char* name;
    int32_t rush;
    int32_t block49, block50, block51;
    int32_t l, m, h;
  };
  const Case cases[] = {
      {"outside stand rush", 0, 1, 1, 1, 49, 50, 51},
      {"all free", 1, 0, 0, 0, 49, 50, 51},
      {"a blocked medium falls back to the light", 1, 0, 1, 0, 49, 49, 51},
      {"light and medium blocked", 1, 1, 1, 0, 0, 0, 51},
      {"all blocked", 1, 1, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxPlayer_StandStyle& o = f.Owner();
    o.standRush = c.rush;
    o.standRushBlockTable[49] = c.block49;
    o.standRushBlockTable[50] = c.block50;
    o.standRushBlockTable[51] = c.block51;
    int32_t l = -1, m = -1, h = -1;
    o.GetNormalAttackIds(&l, &m, &h);
    EXPECT_EQ(l, c.l);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(h, c.h);
  }
}

TEST(StandStyle, TheStandsEventFramesMergeWithTheFighters) {
  struct Case {
    const char* name;
    int32_t standFrame;
    int32_t rush, standActive;
    bool found;
    int32_t frame;
    bool standRecord;
  };
  const Case cases[] = {
      {"only in the Stand's animation", 12, 0, 1, true, 12, true},
      {"in neither", -1, 0, 1, false, -1, false},
      {"stand rush leaves the Stand out", 12, 1, 1, false, -1, false},
      {"an inactive Stand does not count", 12, 0, 0, false, -1, false},
  };
  // A record only compared by address.
  static const int32_t kToken = 0;
  const kxDamageSpec* const kStandRecord = reinterpret_cast<const kxDamageSpec*>(&kToken);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Stand().firstEventFrame = c.standFrame;
    f.Stand().eventDamage = kStandRecord;
    f.Owner().standRush = c.rush;
    f.Stand().SetActive(c.standActive);
    int32_t frame = -1;
    const kxDamageSpec* damage = nullptr;
    EXPECT_EQ(f.Owner().GetFirstEventFrameA(&frame, &damage, 41), c.found);
    EXPECT_EQ(frame, c.frame);
    EXPECT_EQ(damage == kStandRecord, c.standRecord);
  }
}

TEST(StandStyle, TheStandOnSpecialMoveEntries) {
  StandFixture f;
  kxPlayer_StandStyle& o = f.Owner();
  o.standOnSpmEntries[3].actionId = 70;
  EXPECT_EQ(o.GetStandOnSpmEntry(3), nullptr) << "the Stand in: the fighter's own";
  o.standOut = 1;
  ASSERT_NE(o.GetStandOnSpmEntry(3), nullptr);
  EXPECT_EQ(o.GetStandOnSpmEntry(3)->actionId, 70);
  EXPECT_EQ(o.GetStandOnSpmEntry(10), nullptr) << "index 10 keeps the fighter's own entry";
}

// Status condition 58 seals the gauge's gains while the Stand is out; with
// the Stand in, or without the condition, the gauge fills; losses always
// go through.
TEST(StandStyle, ConditionFiftyEightRefusesGaugeGainsWhileTheStandIsOut) {
  kxRegisterHealthConditions(*kxHealthFactory::Create());
  struct Case {
    const char* name;
    bool condition;
    int32_t standOut;
    float amount;
    bool refused;
  };
  const Case cases[] = {
      {"58 with the Stand out: a gain is refused", true, 1, 50.0f, true},
      {"58 with the Stand out: a loss goes through", true, 1, -20.0f, false},
      {"58 with the Stand in", true, 0, 50.0f, false},
      {"the Stand out without 58", false, 1, 50.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    auto& owner = f.Owner();
    ASSERT_NE(owner.GetHealthManager(), nullptr);
    if (c.condition) {
      kxHealthRequest r;
      r.Fill(58, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f});
      owner.GetHealthManager()->Add(r);
      owner.GetHealthManager()->Update();
      ASSERT_TRUE(owner.GetHealthManager()->IsConditionActive(58));
    }
    owner.standOut = c.standOut;
    owner.SetGauge(100.0f);
    // Through the style action's own gauge path.
    owner.ChangeGauge(c.amount, 0);
    EXPECT_EQ(owner.GetGauge(), c.refused ? 100.0f : 100.0f + c.amount);
  }
  kxHealthFactory::Destroy();
}

TEST(StandStyle, AStandCountsOutOnlyOnceSetUp) {
  kxPlayer_StandStyle o;
  testsupport::TestStand s;
  o.SetStandCharacter(&s, 3);
  o.standOut = 1;
  EXPECT_FALSE(o.IsStandOut());
  o.ForgetStand(&s);
  s.owner = nullptr;
}

}  // namespace
