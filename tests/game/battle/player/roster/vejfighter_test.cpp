// The magnet fighter VEJ of id 87 as the battle makes it: through the
// factory slot from its generated files, facing the stand-in on the duel
// harness's floor. Its magnet levels and the notice of the top level, the
// magnet shot's hits (also guarded) and the magnet-max hits, the junk move
// held back while its junk is on the way, the rising shot's landing junk,
// the strap bind's frames by side and level, the computer's keys and a
// duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/kxpart3_player/vej/actioncommand/kxplact_3_vej_spmd_scrap.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_3vej_strap_bind.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "actionduel.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "rosterduel.h"
#include "vejfighterbuilder.h"
#include "zokxhash.h"

namespace vejfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kVej = kMagnetFighterId;
constexpr int32_t kShotMove = 67, kJunkMove = 68, kRisingMove = 69;
constexpr int32_t kLight = 5, kMedium = 6;
constexpr int32_t kStrapBind = 41;

DuelFighterData VejData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVej};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartVejDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t vejSide = 0) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartDuelInRound(h, vejSide == 0 ? kVej : kStandIn, vejSide == 0 ? kStandIn : kVej, seed, threaded);
}

using rosterduel::HealthConditions;

class VejFighter : public ::testing::Test {
 protected:
  VejFighter() : data_(VejData()), h_(60, &data_) {}
  kxPlayer_3_VEJ& Vej(int32_t side = 0) { return static_cast<kxPlayer_3_VEJ&>(h_.Fighter(side)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Vej().GetActionManager().GetCurrentId(); }
  uint32_t Button(int32_t kind) { return Vej().GetInput().GetButtonMask(kind); }
  void Play(std::vector<PadRow> rows, int32_t side = 0) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(side, MakePadFrames(rows, 30));
  }
  bool StepUntilAction(int32_t id, int32_t frames = 60) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Current() == id) return true;
    }
    return false;
  }
  bool StepUntilFree(int32_t frames = 200) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Vej().GetActionManager().IsInFreeState()) return true;
    }
    return false;
  }
  // One logic frame (two steps at 60 frames a second).
  void StepLogic() {
    h_.Step();
    h_.Step();
  }
  bool EnemyInMagnet() { return Enemy().GetHealthManager()->IsConditionActive(kxPlayer_3_VEJ::kMagnetCondition); }
  std::vector<uint32_t> Keys() {
    zokxVector<uint32_t> out;
    Vej().EvalCpuCondition(&out);
    return std::vector<uint32_t>(out.begin(), out.end());
  }
  bool HasKey(const char* name) {
    const uint32_t hash = kxHashedName(name).hash;
    for (uint32_t k : Keys())
      if (k == hash) return true;
    return false;
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(VejFighter, TheGaugeSetsTheLevelAndTheTopLevelIsNoticedOncePerRiseOnSideZero) {
  struct Case {
    int32_t side;
    bool noticed;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(::testing::Message() << "side " << c.side);
    StartVejDuel(h_, 10 + static_cast<uint32_t>(c.side), false, c.side);
    kxPlayer_3_VEJ& vej = Vej(c.side);
    EXPECT_STREQ(vej.GetTypeInfo()->name, "kxPlayer_3_VEJ");
    struct Level {
      float value;
      int32_t level;
      uint32_t flags;
    };
    for (const Level& l :
         {Level{0.0f, 0, 0x100u}, Level{99.9f, 0, 0x100u}, Level{100.0f, 1, 0x300u}, Level{199.9f, 1, 0x300u}}) {
      vej.magnetGauge.SetClamped(l.value);
      StepLogic();
      EXPECT_EQ(vej.magnetLevel, l.level) << l.value;
      uint32_t flags = 0;
      vej.GetConditionFlags(&flags);
      EXPECT_EQ(flags & 0x700u, l.flags) << l.value;
    }
    // The super attack's charge ("MAG_GAUGE_UP", a hundredth of the range
    // each) takes 199.9 to the top, then keeps it there.
    kxDuelJudge& judge = h_.Duel().GetJudge();
    kxDuelJudge::ScmWait goal;
    goal.name = "SCM_3VEJ_SP_MAX";
    kxMotionEventRecord charge{};
    std::snprintf(charge.text, sizeof charge.text, "%s", "MAG_GAUGE_UP");
    charge.a0 = 1;
    for (bool rise : {true, false}) {
      judge.Reset();
      judge.SetActive();
      judge.AddGoal(goal);
      vej.ExecMotionCommand(&charge, nullptr);
      EXPECT_EQ(vej.magnetLevel, 2);
      EXPECT_FLOAT_EQ(vej.magnetGauge.GetValue(), 200.0f);
      EXPECT_EQ(judge.IsGoalPending(0), !(rise && c.noticed)) << (rise ? "the rise" : "staying at the top");
    }
    judge.Reset();
  }
}

TEST_F(VejFighter, MagnetHitsRaiseTheGaugeAndTheMaxHitFillsItUnlessGuarded) {
  struct Case {
    const char* what;
    bool maxShot;
    bool guarded;
    bool alreadyInField;
    float gauge;
  };
  const Case cases[] = {
      {"a magnet hit", false, false, false, 50.0f},
      {"a guarded magnet hit", false, true, false, 50.0f},
      {"a magnet hit on a held field", false, false, true, 50.0f},
      {"a magnet-max hit", true, false, false, 200.0f},
      {"a guarded magnet-max hit", true, true, false, 0.0f},
  };
  uint32_t seed = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartVejDuel(h_, seed++, false);
    kxPlayer_3_VEJ& vej = Vej();
    // The upkeep held, so that only the hit moves the gauge.
    vej.ready = 0;
    ASSERT_FALSE(EnemyInMagnet());
    if (c.alreadyInField) {
      kxHealthRequest field;
      field.conditionId = kxPlayer_3_VEJ::kMagnetCondition;
      field.args[0] = 1.0f;
      Enemy().GetHealthManager()->Add(field);
      StepLogic();
      ASSERT_TRUE(EnemyInMagnet());
    }
    const int32_t object = 0x4242;
    (c.maxShot ? vej.magnetMaxSkillId : vej.magnetSkillId) = object;
    kxDamageInfo hit;
    hit.senderObjectId = object;
    hit.hitResult = c.guarded ? 6 : 1;
    if (c.guarded)
      vej.OnSkillGuarded(hit, &Enemy());
    else
      vej.OnSkillHit(hit, &Enemy());
    StepLogic();
    EXPECT_FLOAT_EQ(vej.magnetGauge.GetValue(), c.gauge);
    const bool counted = c.gauge > 0.0f;
    EXPECT_EQ(EnemyInMagnet(), counted || c.alreadyInField);
    if (counted) {
      EXPECT_EQ(vej.magnetSkillId, -1);
    }
    if (c.alreadyInField) {
      EXPECT_EQ(Enemy().GetHealthManager()->GetCount(kxPlayer_3_VEJ::kMagnetCondition), 1) << "not restarted";
    }
    if (c.maxShot && !c.guarded) {
      EXPECT_TRUE(vej.keepTimer.IsRunning());
    }
  }
}

TEST_F(VejFighter, ItsMagnetShotStrikesAndPullsTheOpponentIntoTheField) {
  StartVejDuel(h_, 30, false);
  // Down, down-forward, forward and light.
  Play({{0, kPadDown, {}},
        {1, kPadDown | kPadRight, {}},
        {2, kPadRight, {}},
        {3, kPadRight | Button(kLight), {}},
        {5, 0, {}}});
  ASSERT_TRUE(StepUntilAction(kShotMove));
  bool struck = false;
  for (int32_t i = 0; i < 200 && !struck; ++i) {
    h_.Step();
    struck = Vej().magnetGauge.GetValue() > 0.0f;
  }
  ASSERT_TRUE(struck) << "the shot reached the stand-in";
  EXPECT_TRUE(EnemyInMagnet());
  EXPECT_GE(Vej().magnetGauge.GetValue(), 50.0f);
  EXPECT_TRUE(HasKey("EC_BELOW_MAGLEVEL_2"));
}

TEST_F(VejFighter, TheJunkMoveWaitsForItsJunkAndTheJunkWeighsByTheLevelWhenThrown) {
  StartVejDuel(h_, 40, false);
  kxPlayer_3_VEJ& vej = Vej();
  auto* scrap = IsKindOf<kxPlAct_3_VEJ_SPMD_Scrap>(vej.GetActionManager().GetAction(kJunkMove));
  ASSERT_NE(scrap, nullptr) << "the move is decorated";
  // Down, down-back, back and light.
  Play({{0, kPadDown, {}},
        {1, kPadDown | kPadLeft, {}},
        {2, kPadLeft, {}},
        {3, kPadLeft | Button(kLight), {}},
        {5, 0, {}}});
  ASSERT_TRUE(StepUntilAction(kJunkMove));
  const zokxVector3 enemyAt = Enemy().GetPositionRef();
  EXPECT_FLOAT_EQ(vej.aimPoint.x, enemyAt.x);
  EXPECT_FLOAT_EQ(vej.aimPoint.y, enemyAt.y);
  for (int32_t i = 0; i < 20 && !vej.IsJunkReserved(); ++i) h_.Step();
  ASSERT_TRUE(vej.IsJunkReserved());
  EXPECT_FALSE(scrap->IsExecutable(kLight)) << "refused while the junk is reserved";
  EXPECT_TRUE(HasKey("EC_RSV_GARAKUTA"));
  // The level rises before the junk leaves: the heavy junk flies.
  vej.magnetGauge.SetClamped(200.0f);
  for (int32_t i = 0; i < 60 && vej.IsJunkReserved(); ++i) h_.Step();
  ASSERT_FALSE(vej.IsJunkReserved());
  const kxGameObjectSkill* junk = FindSkillObject(vej.GetLastSkillObjectId());
  ASSERT_NE(junk, nullptr);
  EXPECT_EQ(junk->GetSkillIdHash(), NameCrc32String(kMagnetJunkSkills[2]));
  EXPECT_FALSE(HasKey("EC_RSV_GARAKUTA"));
  ASSERT_TRUE(StepUntilFree());
  EXPECT_TRUE(scrap->IsExecutable(kLight));
}

TEST_F(VejFighter, TheRisingShotDropsItsLandingJunkWhereItCrossesTheLine) {
  StartVejDuel(h_, 50, false);
  kxPlayer_3_VEJ& vej = Vej();
  vej.magnetGauge.SetClamped(120.0f);
  StepLogic();
  // Forward, down, down-forward and medium.
  Play({{0, kPadRight, {}},
        {1, kPadDown, {}},
        {2, kPadDown | kPadRight, {}},
        {3, kPadDown | kPadRight | Button(kMedium), {}},
        {5, 0, {}}});
  ASSERT_TRUE(StepUntilAction(kRisingMove));
  for (int32_t i = 0; i < 30 && vej.risingSkillId < 0; ++i) h_.Step();
  ASSERT_GE(vej.risingSkillId, 0);
  EXPECT_EQ(vej.launchLevel, 1);
  const int32_t risingId = vej.risingSkillId;
  std::vector<zokxVector3> path;
  for (int32_t i = 0; i < 120 && vej.risingSkillId >= 0; ++i) {
    if (const kxGameObjectSkill* rising = FindSkillObject(risingId)) path.push_back(rising->GetPositionRef());
    h_.Step();
  }
  ASSERT_EQ(vej.risingSkillId, -1) << "the rising shot crossed the line";
  ASSERT_GE(path.size(), 2u);
  EXPECT_GE(path.back().z, kxPlayer_3_VEJ::kRisingHeight);
  const kxGameObjectSkill* landing = FindSkillObject(vej.GetLastSkillObjectId());
  ASSERT_NE(landing, nullptr);
  EXPECT_EQ(landing->GetSkillIdHash(), NameCrc32String(kMagnetLandingSkill));
  const zokxVector3 at = landing->GetPositionRef();
  EXPECT_FLOAT_EQ(at.z, 0.0f);
  // On the rising path's ground line, below the crossing.
  float lowX = path.front().x, highX = path.back().x;
  if (lowX > highX) std::swap(lowX, highX);
  EXPECT_GE(at.x, lowX - 0.01f);
  EXPECT_LE(at.x, highX + 0.01f);
  // Exactly below the point where the segment between the last place under
  // the line and the first at or over it meets the line.
  const auto over =
      std::find_if(path.begin(), path.end(), [](const zokxVector3& p) { return p.z >= kxPlayer_3_VEJ::kRisingHeight; });
  ASSERT_NE(over, path.end());
  ASSERT_NE(over, path.begin());
  const zokxVector3 below = *(over - 1);
  const float t = (kxPlayer_3_VEJ::kRisingHeight - below.z) / (over->z - below.z);
  EXPECT_NEAR(at.x, below.x + (over->x - below.x) * t, 0.01f);
  EXPECT_NEAR(at.y, below.y + (over->y - below.y) * t, 0.01f);
}

TEST_F(VejFighter, TheStrapBindHoldsByTheBoundSideAndTheLevel) {
  struct Case {
    const char* what;
    bool ownSide;
    int32_t level;
    int32_t frames;
    int32_t thrownDown;
  };
  const Case cases[] = {
      {"its own side at the top level", true, 2, kMagnetStrapFrames[0], 0},
      {"the opponent at level 0", false, 0, kMagnetStrapFrames[0], 0},
      {"the opponent at level 1", false, 1, kMagnetStrapFrames[1], 0},
      {"the opponent at level 2", false, 2, kMagnetStrapFrames[2], 1},
  };
  uint32_t seed = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartVejDuel(h_, seed++, false);
    Vej().magnetLevel = c.level;
    kxPlayer& bound = c.ownSide ? static_cast<kxPlayer&>(Vej()) : Enemy();
    bound.GetActionManager().RequestAction(kStrapBind, 15);
    bound.GetActionManager().ApplyRequest();
    ASSERT_EQ(bound.GetActionManager().GetCurrentId(), kStrapBind);
    auto* bind = IsKindOf<kxPlAct_Dmg_3VEJ_Strap_Bind>(bound.GetActionManager().GetAction(kStrapBind));
    ASSERT_NE(bind, nullptr);
    EXPECT_EQ(bind->work3, c.frames);
    EXPECT_EQ(bind->work4, c.thrownDown);
  }
}

TEST_F(VejFighter, TheComputerReadsTheLevelAsOneHigher) {
  StartVejDuel(h_, 70, false);
  struct Case {
    int32_t level;
    std::vector<const char*> keys;
  };
  const Case cases[] = {
      {0, {"EC_BELOW_MAGLEVEL_1", "EC_BELOW_MAGLEVEL_2"}},
      {1, {"EC_BELOW_MAGLEVEL_2", "EC_OVER_MAGLEVEL_2"}},
      {2, {"EC_OVER_MAGLEVEL_2", "EC_OVER_MAGLEVEL_3"}},
  };
  for (const Case& c : cases) {
    Vej().magnetLevel = c.level;
    std::vector<uint32_t> expected;
    for (const char* k : c.keys) expected.push_back(kxHashedName(k).hash);
    EXPECT_EQ(Keys(), expected) << c.level;
  }
}

// ---- Lockstep

// The magnet shot, the junk and the rising shot.
std::vector<uint32_t> RunVejDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartVejDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t medium = p.GetInput().GetButtonMask(kMedium);
  const std::vector<PadRow> rows = {
      {10, kPadDown, {}},
      {11, kPadDown | kPadRight, {}},
      {12, kPadRight, {}},
      {13, kPadRight | light, {}},
      {15, 0, {}},
      {90, kPadDown, {}},
      {91, kPadDown | kPadLeft, {}},
      {92, kPadLeft, {}},
      {93, kPadLeft | light, {}},
      {95, 0, {}},
      {160, kPadRight, {}},
      {161, kPadDown, {}},
      {162, kPadDown | kPadRight, {}},
      {163, kPadDown | kPadRight | medium, {}},
      {165, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 460; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(VejLockstep, TheMagnetDuelReplaysBitForBitInlineAndThreaded) {
  const HealthConditions conditions;
  const DuelFighterData data = VejData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunVejDuel(h, 45, false);
  EXPECT_GT(static_cast<kxPlayer_3_VEJ&>(h.Fighter(0)).magnetGauge.GetValue(), 0.0f) << "the shot struck";
  const std::vector<uint32_t> threaded = RunVejDuel(h, 45, true);
  const std::vector<uint32_t> again = RunVejDuel(h, 45, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace vejfighter
