// The super-attack cinematic played in the action duel at 60 frames per
// second: side 0 starts it, side 1 is struck, followed and released. Both
// fighters' parts run through their own action managers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_follower.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/param/kxanimationid.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectmanager.h"

namespace {

using namespace testsupport;

constexpr int32_t kNut = 1, kDmgNormal = 16, kSmashDown = 33, kDeadDownLand = 155;
constexpr int32_t kStart = 124, kLeader = 125, kFollower = 126;
constexpr int32_t kAnmHit = 498, kAnmDemo = 501;

DuelFighterData::Motion M(int32_t anmId, uint32_t end, std::vector<MotionEventSpec> events = {}) {
  return {kxGetAnimationNameOfId(anmId), end, false, std::move(events)};
}

// The cinematic's animations (each a few duel frames long) and the demo
// cameras, without the ids of `missing`; `demoEvents` ride on the demo.
std::vector<DuelFighterData::Motion> GhaMotions(const std::set<int32_t>& missing,
                                                const std::vector<MotionEventSpec>& demoEvents = {}) {
  std::vector<DuelFighterData::Motion> m;
  for (int32_t id : {495, 496, 497, 498, 499, 500, 502, 503, 625, 626, 627, 628, 629, 630, 631, 632, 633, 634}) {
    if (missing.count(id) == 0) m.push_back(M(id, 500));
  }
  if (missing.count(kAnmDemo) == 0) m.push_back(M(kAnmDemo, 800, demoEvents));
  for (int32_t id : {16, 17, 18, 19}) m.push_back(M(id, 2400));  // a stagger to answer hits
  return m;
}

// The battle's direction manager for a duel's lifetime (the battle scene
// makes it while a battle loads).
struct BattleDirections {
  BattleDirections() { kxBattleDirectionManager::Create(); }
  ~BattleDirections() { kxBattleDirectionManager::Destroy(); }
};

struct GhaDuel {
  explicit GhaDuel(const std::set<int32_t>& missing = {}, const std::vector<MotionEventSpec>& demoEvents = {})
      : duel({}, GhaMotions(missing, demoEvents)) {
    duel.Start();
    Judge().SetActive();
    // The fighters link their camera animations.
    for (int32_t side = 0; side < 2; ++side) duel.Fighter(side).linksDirectionAnms = true;
  }
  ActionFighter& Attacker() { return duel.Fighter(0); }
  ActionFighter& Opponent() { return duel.Fighter(1); }
  kxDuelJudge& Judge() { return duel.Harness().Duel().GetJudge(); }
  // The start the fighter registers under 124, inside its decorator.
  kxPlAct_GHHA_Start* Start() {
    kxPlayerActionCommand* action = Attacker().GetActionManager().GetAction(kStart);
    if (auto* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(action)) action = decorator->GetInnermost();
    return IsKindOf<kxPlAct_GHHA_Start>(action);
  }
  kxPlAct_GHHA_Leader* Leader() {
    return IsKindOf<kxPlAct_GHHA_Leader>(Attacker().GetActionManager().GetAction(kLeader));
  }
  std::string State() { return Start()->GetCurrentStateName().c_str(); }
  // Side 0 starts the super attack and plays its cut-in; whether the strike
  // began.
  bool StartStrike() {
    kxPlayerActionManager& actions = Attacker().GetActionManager();
    actions.RequestAction(kStart, 15);
    actions.ApplyRequest();
    if (actions.GetCurrentId() != kStart) return false;
    duel.StepUntil([&] { return State() == kxActStateStart; }, 20);
    return State() == kxActStateStart;
  }
  // Side 0's strike hits side 1 with the attribute bits, resolved in the
  // next duel frame's damage steps.
  void Strike(const std::vector<int32_t>& bits) {
    kxDamageSpec blow;
    std::snprintf(blow.name, sizeof blow.name, "GHA_TEST");
    blow.damageId = GetDamageParamIndex("DAMAGE_ID_SMALL_UC");
    blow.damage = 10.0f;
    blow.hitStopFrames = 0;
    for (int32_t b : bits) blow.attributes.Set(b);
    Attacker().AttackWithSpec(&Opponent(), &blow, nullptr, 0, "GHA_TEST", -1.0f);
    duel.StepDuelFrame();
  }
  BattleDirections directions;
  ActionDuel duel;
};

TEST(GhaCinematic, TheStrikeConnectsOnlyWithTheGreatHeartAttribute) {
  struct Case {
    const char* what;
    std::vector<int32_t> bits;
    bool connects;
    bool takes;
  };
  const Case cases[] = {
      {"a plain hit", {}, false, false},
      {"attribute 29", {29}, true, false},
      // 67 puts the opponent in reach of the great throw (49).
      {"attributes 29 and 49", {29, 49, 67}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GhaDuel g;
    ASSERT_TRUE(g.StartStrike());
    g.Strike(c.bits);
    EXPECT_EQ(g.Start()->connected, c.connects);
    if (!c.connects) continue;
    EXPECT_EQ(g.Attacker().cinematicFlag, 1);
    g.duel.StepDuelFrame();
    ASSERT_EQ(g.State(), kxPlAct_GHHA_Start::kStateSucceed);
    EXPECT_EQ(g.Start()->IsTakingOpponent(), c.takes);
    g.duel.StepDuelFrame();
    EXPECT_EQ(g.duel.CurrentAction(1) == kFollower, c.takes) << "taken during the hit animation";
  }
}

TEST(GhaCinematic, OtherEventsConnectOrReportAsTheirKindSays) {
  struct Case {
    const char* what;
    int32_t kind;
    bool ghaThrow;
    bool armourB;
    bool roundOpen;
    bool connects;
    bool reports;
    bool answer;
  };
  const Case cases[] = {
      {"a caught attack without the throw word", 4, false, false, true, false, false, true},
      {"a caught attack with the throw word", 4, true, false, true, true, false, true},
      {"an armour hit", 26, false, false, true, false, true, true},
      {"a hit on super armour", 0, false, true, true, false, true, false},
      {"a landing", 9, false, false, true, false, false, true},
      {"a decided round", 4, true, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GhaDuel g;
    kxDuelJudge::ScmWait goal;
    goal.id = 1;
    goal.name = "SCM_GHA_HIT";
    g.Judge().AddGoal(goal);
    ASSERT_TRUE(g.Judge().IsGoalPending(0));
    ASSERT_TRUE(g.StartStrike());
    g.Attacker().ghaWords.ghaThrow = c.ghaThrow ? 1 : 0;
    g.Opponent().SetSuperArmor(c.armourB ? 1 : 0);
    if (!c.roundOpen) g.Judge().SetInactive();
    EXPECT_EQ(g.Start()->OnMotionEvent(c.kind, 0), c.answer);
    EXPECT_EQ(g.Start()->connected, c.connects);
    EXPECT_EQ(!g.Judge().IsGoalPending(0), c.reports);
    if (c.connects) {
      EXPECT_EQ(g.Start()->faceReversed, 1);
    }
  }
}

TEST(GhaCinematic, TheHitAnimationPlaysBeforeTheLeaderWhenTheFighterHasIt) {
  for (bool hasHit : {true, false}) {
    SCOPED_TRACE(hasHit ? "with the hit animation" : "without it");
    GhaDuel g(hasHit ? std::set<int32_t>{} : std::set<int32_t>{kAnmHit});
    ASSERT_TRUE(g.StartStrike());
    g.Strike({29});
    std::vector<std::string> states;
    for (int32_t i = 0; i < 20 && g.duel.CurrentAction(0) == kStart; ++i) {
      if (states.empty() || states.back() != g.State()) states.push_back(g.State());
      g.duel.StepDuelFrame();
    }
    EXPECT_EQ(g.duel.CurrentAction(0), kLeader);
    const std::vector<std::string> want =
        hasHit ? std::vector<std::string>{"Succeed"} : std::vector<std::string>{"Start"};
    EXPECT_EQ(states, want);
  }
}

TEST(GhaCinematic, AWhiffRecoversIntoNeutral) {
  for (bool hasHit : {true, false}) {
    SCOPED_TRACE(hasHit ? "with the hit animation" : "without it");
    GhaDuel g(hasHit ? std::set<int32_t>{} : std::set<int32_t>{kAnmHit});
    ASSERT_TRUE(g.StartStrike());
    std::vector<std::string> states;
    for (int32_t i = 0; i < 40 && g.duel.CurrentAction(0) == kStart; ++i) {
      if (states.empty() || states.back() != g.State()) states.push_back(g.State());
      g.duel.StepDuelFrame();
    }
    EXPECT_EQ(g.duel.CurrentAction(0), kNut);
    const std::vector<std::string> want =
        hasHit ? std::vector<std::string>{"Start", "End"} : std::vector<std::string>{"Start", "Loop", "End"};
    EXPECT_EQ(states, want);
    EXPECT_FALSE(kxBattleDirectionManager::IsDirecting(-1));
  }
}

TEST(GhaCinematic, DuringTheCutInTheAttackerCannotBeHitAndEachDirectionEndsWithItsState) {
  GhaDuel g;
  kxPlayerActionManager& actions = g.Attacker().GetActionManager();
  actions.RequestAction(kStart, 15);
  actions.ApplyRequest();
  g.duel.StepDuelFrame();
  ASSERT_EQ(g.State(), kxPlAct_GHHA_Start::kStateCutin);
  EXPECT_FALSE(g.Start()->CanBeHit());
  EXPECT_TRUE(kxBattleDirectionManager::IsDirectionKind(4, 0));
  g.duel.StepUntil([&] { return g.State() == kxActStateStart; }, 20);
  EXPECT_TRUE(g.Start()->CanBeHit());
  EXPECT_FALSE(kxBattleDirectionManager::IsDirecting(-1)) << "the cut-in's direction ended with it";
  g.Strike({29});
  g.duel.StepDuelFrame();
  ASSERT_EQ(g.State(), kxPlAct_GHHA_Start::kStateSucceed);
  EXPECT_TRUE(kxBattleDirectionManager::IsDirectionKind(5, 0));
  g.duel.StepUntil([&] { return g.duel.CurrentAction(0) == kLeader; }, 20);
  EXPECT_FALSE(kxBattleDirectionManager::IsDirectionKind(5, -1));
  g.duel.StepUntil([&] { return g.Leader()->demoActive != 0; }, 20);
  EXPECT_TRUE(kxBattleDirectionManager::IsDirectionKind(6, 0));
  EXPECT_EQ(g.duel.CurrentAction(1), kFollower);
  g.duel.StepUntil([&] { return g.Leader()->endActive != 0; }, 20);
  EXPECT_FALSE(kxBattleDirectionManager::IsDirecting(-1));
}

// The stage's objects stand still from the cut-in's start to its end, and
// a start cut short in its cut-in leaves them running again.
TEST(GhaCinematic, TheStageStandsStillThroughTheCutInOnly) {
  const bool made = kxStageObjectManager::Get() == nullptr;
  if (made) kxStageObjectManager::Create();
  const kxStageObjectManager& stage = *kxStageObjectManager::Get();
  for (bool cutShort : {false, true}) {
    SCOPED_TRACE(cutShort ? "cut short" : "played out");
    GhaDuel g;
    ASSERT_TRUE(stage.IsCtrlEnabled());
    kxPlayerActionManager& actions = g.Attacker().GetActionManager();
    actions.RequestAction(kStart, 15);
    actions.ApplyRequest();
    g.duel.StepDuelFrame();
    ASSERT_EQ(g.State(), kxPlAct_GHHA_Start::kStateCutin);
    EXPECT_FALSE(stage.IsCtrlEnabled());
    if (cutShort) {
      actions.RequestAction(kNut, 100);
      actions.ApplyRequest();
      ASSERT_EQ(actions.GetCurrentId(), kNut);
    } else {
      g.duel.StepUntil([&] { return g.State() == kxActStateStart; }, 20);
      ASSERT_EQ(g.State(), kxActStateStart);
    }
    EXPECT_TRUE(stage.IsCtrlEnabled());
  }
  if (made) kxStageObjectManager::Destroy();
}

// Records which sides' voices the battle holds paused.
class SidePauseSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  void SetSideVoicePaused(int32_t side, bool paused) override { this->paused.at(side) = paused; }
  std::array<bool, 2> paused{};
};

// The opponent stands without control and with its side's voices paused
// through the cut-in, and gets both back however the cut-in ends.
TEST(GhaCinematic, TheOpponentGetsItsControlAndSoundsBackWhenTheCutInEnds) {
  for (bool cutShort : {false, true}) {
    SCOPED_TRACE(cutShort ? "cut short" : "played out");
    SidePauseSound sound;
    kxSndSys::SetInstance(&sound);
    GhaDuel g;
    kxPlayerActionManager& actions = g.Attacker().GetActionManager();
    actions.RequestAction(kStart, 15);
    actions.ApplyRequest();
    g.duel.StepDuelFrame();
    ASSERT_EQ(g.State(), kxPlAct_GHHA_Start::kStateCutin);
    g.duel.StepDuelFrame();
    ASSERT_EQ(g.State(), kxPlAct_GHHA_Start::kStateCutin);
    EXPECT_FALSE(g.Opponent().IsCtrlEnabled());
    EXPECT_TRUE(sound.paused[1]);
    if (cutShort) {
      actions.RequestAction(kNut, 100);
      actions.ApplyRequest();
      ASSERT_EQ(actions.GetCurrentId(), kNut);
    } else {
      g.duel.StepUntil([&] { return g.State() == kxActStateStart; }, 20);
      ASSERT_EQ(g.State(), kxActStateStart);
    }
    g.duel.StepDuelFrame();
    EXPECT_TRUE(g.Opponent().IsCtrlEnabled());
    EXPECT_FALSE(sound.paused[1]);
    EXPECT_FALSE(sound.paused[0]);
    kxSndSys::SetInstance(nullptr);
  }
}

TEST(GhaCinematic, TheDemoCameraDependsOnTheOpponentAndTheFacing) {
  struct Case {
    int32_t opponent;
    int32_t facing;
    int32_t camera;
  };
  const Case cases[] = {{36, 1, 625}, {36, 0, 626}, {22, 1, 627}, {22, 0, 628}, {31, 0, 630},
                        {33, 1, 631}, {39, 0, 634}, {7, 0, 502},  {7, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "opponent " << c.opponent << " facing " << c.facing);
    GhaDuel g;
    g.Opponent().SetCharaId(c.opponent);
    kxPlAct_GHHA_Leader* leader = g.Leader();
    leader->SelectDemoCamera(c.facing, leader->demoCamAnmId);
    EXPECT_EQ(leader->demoCamera, c.camera);
    EXPECT_EQ(g.Attacker().ghaWords.mirroredPresentation, 0);
    leader->StopDirectionAnm();
  }
  // A missing mirrored camera shows the plain one mirrored.
  GhaDuel g({626});
  g.Opponent().SetCharaId(36);
  g.Leader()->SelectDemoCamera(0, 502);
  EXPECT_EQ(g.Leader()->demoCamera, 625);
  EXPECT_EQ(g.Attacker().ghaWords.mirroredPresentation, 1);
  EXPECT_EQ(g.Leader()->mirrorCamera, 1);
  g.Leader()->StopDirectionAnm();
}

TEST(GhaCinematic, TheWholeCinematicAgainstCharacter36UsesTheFacingCamera) {
  GhaDuel g;
  g.Opponent().SetCharaId(36);
  ASSERT_TRUE(g.StartStrike());
  g.Strike({29});
  g.duel.StepUntil([&] { return g.duel.CurrentAction(0) == kLeader && g.Leader()->demoActive != 0; }, 30);
  ASSERT_EQ(g.Attacker().GetGhaLeaderFacing(), 1);
  EXPECT_EQ(g.Leader()->demoCamera, 625);
}

// Records the super-attack cues asked of the sound system.
class GhaCueSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t PlayGhaCue(int32_t side, int32_t charaId, int32_t kind) override {
    cues.push_back({side, charaId, kind});
    return 0;
  }
  std::vector<std::array<int32_t, 3>> cues;
};

TEST(GhaCinematic, TheStrikesHitPlaysTheSidesSuperAttackCueOnce) {
  GhaCueSound sound;
  kxSndSys::SetInstance(&sound);
  GhaDuel g;
  ASSERT_TRUE(g.StartStrike());
  g.Strike({29});
  EXPECT_TRUE(sound.cues.empty()) << "nothing before the hit";
  g.duel.StepUntil([&] { return g.duel.CurrentAction(0) == kLeader && g.Leader()->demoActive != 0; }, 30);
  g.duel.StepUntil([&] { return g.Leader()->endActive != 0; }, 30);
  kxSndSys::SetInstance(nullptr);
  ASSERT_EQ(sound.cues.size(), 1u);
  EXPECT_EQ(sound.cues[0], (std::array<int32_t, 3>{0, g.Attacker().GetCharaId(), 1}));
}

TEST(GhaCinematic, TheReleaseSendsTheOpponentToItsReaction) {
  MotionEventSpec hits;
  hits.kind = 51;
  hits.frame = 99;  // past the demo's end: only the release reads it
  hits.damageName = "DAMAGE_ID_SMALL_UC";
  hits.coordName = "spine";
  struct Case {
    const char* what;
    bool dead;
    std::vector<MotionEventSpec> events;
    int32_t reaction;  // 0: neither 155 nor 33
  };
  const Case cases[] = {
      {"an opponent knocked out", true, {}, kDeadDownLand},
      {"the demo carries hits", false, {hits}, 0},
      {"no hits in the demo", false, {}, kSmashDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GhaDuel g({}, c.events);
    ASSERT_TRUE(g.StartStrike());
    g.Strike({29});
    g.duel.StepUntil([&] { return g.duel.CurrentAction(0) == kLeader && g.Leader()->demoActive != 0; }, 30);
    ASSERT_EQ(g.duel.CurrentAction(1), kFollower);
    if (c.dead) g.Opponent().koFlag = 1;
    g.Opponent().accepted.clear();
    g.duel.StepUntil([&] { return g.Leader()->demoActive == 0; }, 30);
    g.duel.StepUntil([&] { return g.duel.CurrentAction(1) != kFollower; }, 30);
    const std::vector<int32_t>& asked = g.Opponent().accepted;
    const bool smash = std::find(asked.begin(), asked.end(), kSmashDown) != asked.end();
    const bool deadLand = std::find(asked.begin(), asked.end(), kDeadDownLand) != asked.end();
    EXPECT_EQ(smash, c.reaction == kSmashDown);
    EXPECT_EQ(deadLand, c.reaction == kDeadDownLand);
    EXPECT_NE(g.duel.CurrentAction(1), kFollower);
  }
}

TEST(GhaCinematic, TheFinishKeepsTheOpponentBetween20And600Away) {
  struct Case {
    const char* what;
    zokxVector3 offset;
    zokxVector3 facing;
    zokxVector3 want;
  };
  const Case cases[] = {
      {"closer is pushed out to 20", {5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}},
      {"on the spot goes along the facing", {0.0f, 0.0f, 7.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, -20.0f, 0.0f}},
      {"in between stays", {300.0f, 400.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {300.0f, 400.0f, 0.0f}},
      {"farther is pulled in to 600", {0.0f, 900.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 600.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const zokxVector3 got = kxPlAct_GHHA_Leader::ClampFinishOffset(c.offset, c.facing);
    EXPECT_NEAR(got.x, c.want.x, 1e-3f);
    EXPECT_NEAR(got.y, c.want.y, 1e-3f);
    EXPECT_FLOAT_EQ(got.z, 0.0f);
  }
  // In the duel the finish coordinate is the attacker's own place: the
  // opponent lands 20 away along the attacker's facing.
  GhaDuel g;
  ASSERT_TRUE(g.StartStrike());
  g.Strike({29});
  g.duel.StepUntil([&] { return g.duel.CurrentAction(0) == kLeader && g.Leader()->endActive != 0; }, 40);
  const zokxVector3& a = g.Attacker().GetPositionRef();
  const zokxVector3& b = g.Opponent().GetPositionRef();
  EXPECT_NEAR(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)), 20.0f, 1e-2f);
}

// One cinematic run twice from one seed: both fighters' and the duel's
// checksum agree frame by frame.
TEST(GhaCinematic, TheCinematicRunsInLockstep) {
  auto run = [](uint32_t seed) {
    GhaDuel g;
    g.duel.Start(seed);
    g.Judge().SetActive();
    for (int32_t side = 0; side < 2; ++side) g.duel.Fighter(side).linksDirectionAnms = true;
    std::vector<uint32_t> sums;
    kxPlayerActionManager& actions = g.Attacker().GetActionManager();
    for (int32_t frame = 0; frame < 50; ++frame) {
      if (frame == 1) {
        actions.RequestAction(kStart, 15);
        actions.ApplyRequest();
      }
      if (frame == 10) {
        kxDamageSpec blow;
        std::snprintf(blow.name, sizeof blow.name, "GHA_TEST");
        blow.damageId = GetDamageParamIndex("DAMAGE_ID_SMALL_UC");
        blow.damage = 10.0f;
        blow.attributes.Set(29);
        blow.attributes.Set(49);
        blow.attributes.Set(67);
        g.Attacker().AttackWithSpec(&g.Opponent(), &blow, nullptr, 0, "GHA_TEST", -1.0f);
      }
      g.duel.StepDuelFrame();
      sums.push_back(g.duel.Harness().Checksum());
    }
    return sums;
  };
  const std::vector<uint32_t> a = run(3), b = run(3);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frame " << i;
}

}  // namespace
