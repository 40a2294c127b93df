// The village stage's creature on its generated gimmick file: the boot from
// the switch, the landing that hurts once, the life-weighted target and the
// spot search, the round change, the notices without the HUD and one seed
// replayed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "animation/zokxanm.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/stage/gimmick/kxstagegimmickbrundekolvars.h"
#include "gimmickfixture.h"
#include "math/kxboundingvolume.h"
#include "zokxrandom.h"

namespace {

using Kolvars = kxStageGimmickBrundeKolvars;

constexpr int32_t kTembyIndex = 16;

class BrundeKolvarsTest : public gimmicktest::GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_7_TEMBY";
    row.damage = 30.0f;
    StartDuel(kTembyIndex, {row});
    LoadFile(Kolvars::kFile, testsupport::BuildStageContainer(testsupport::BrundeKolvarsSpecDesc()));
    Make();
  }
  void TearDown() override {
    if (gimmick_ != nullptr) Remove(gimmick_);
    ClearHits();
    for (int32_t side = 0; side < 2; ++side) SetLifeRatio(side, 1.0f);
    Duel().GetTimerManager().Reset();
    GimmickFixture::TearDown();
  }
  void Make() {
    if (gimmick_ != nullptr) Remove(gimmick_);
    gimmick_ = MakeGimmick<Kolvars>();
    gimmick_->Update();  // enters "STANDBY"
  }
  void SetLifeRatio(int32_t side, float ratio) { Fighter(side).SetLife(Fighter(side).GetMaxLife() * ratio, 1); }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  // Updates until the state; the updates it took, -1 past the limit.
  int32_t RunUntilState(const char* state, int32_t limit = 3000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (In(state)) return n;
      gimmick_->Update();
    }
    return -1;
  }
  // Fighter 1 at the switch sets the creature off; the cut-in runs.
  void SetOff() {
    ASSERT_TRUE(In("STANDBY"));
    Place(1, testsupport::kKolvarsSwitch[0], testsupport::kKolvarsSwitch[1]);
    Send("GimmickTrigger", 1);
    ASSERT_GE(RunUntilState("ACTIVE"), 0);
  }
  int32_t CallsOf(const std::string& prefix) {
    int32_t n = 0;
    for (const std::string& c : sound_.calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  int32_t VoicePlays(int32_t index) {
    const std::string call = "PlayBgm 2 " + std::to_string(kxStageGimmickSound::GetVoiceCue(index)) + " ";
    int32_t n = 0;
    for (const std::string& c : sound_.calls) n += c.rfind(call, 0) == 0 ? 1 : 0;
    return n;
  }
  // The collision pass's part: a fighter inside the enabled sphere touches
  // it.
  void TouchSphere() {
    const BVSphere* sphere = gimmick_->GetSphere();
    if (gimmick_->IsSphereEnabled() == 0 || sphere == nullptr) return;
    for (int32_t side = 0; side < 2; ++side) {
      zokxVector3 p;
      Fighter(side).GetPosition(&p);
      const zokxVector3& c = sphere->GetCenter();
      const float dx = p.x - c.x, dy = p.y - c.y;
      if (std::sqrt(dx * dx + dy * dy) < sphere->GetRadius()) gimmick_->CollectContact(ContactOf(side, p));
    }
  }

  Kolvars* gimmick_ = nullptr;
};

// The first attack: the cut-in's cues, the landing on the spot nearest the
// target, a fighter standing there hit once while the creature lands and
// one who walks onto the spot after it not at all; the leap back, the rest
// and the next attack 450 duel frames later.
TEST_F(BrundeKolvarsTest, TheLandingHurtsTheFighterOnTheSpotOnce) {
  SetLifeRatio(1, 0.1f);  // side 0 far ahead: the target whatever the draw
  Place(0, testsupport::kKolvarsSpots[1][0] + 20.0f, testsupport::kKolvarsSpots[1][1]);
  SetOff();
  EXPECT_EQ(VoicePlays(76), 1) << "the cut-in's voice";
  EXPECT_EQ(gimmick_->GetTarget(), 0);
  EXPECT_EQ(gimmick_->GetSpotIndex(), 1);
  EXPECT_EQ(gimmick_->HasDanger(), 1);
  ASSERT_GE(RunUntilState("Driving"), 0);
  int32_t landingFrom = -1, landingTo = -1;
  while (In("Driving") && gimmick_->GetJumpPhase() == 2) {
    // The time the update places the creature by.
    const int32_t t = gimmick_->GetCreature().GetFrame();
    gimmick_->Update();
    if (gimmick_->IsSphereEnabled() != 0) {
      if (landingFrom < 0) landingFrom = t;
      landingTo = t;
      EXPECT_NEAR(gimmick_->GetSphere()->GetCenter().x, testsupport::kKolvarsSpots[1][0], 1e-3f);
    }
    TouchSphere();
  }
  EXPECT_GE(landingFrom, Kolvars::kLandFrom);
  EXPECT_LT(landingTo, Kolvars::kLandTo);
  EXPECT_GE(landingTo, landingFrom);
  // The contact of the last landing update is dealt on the next one.
  gimmick_->Update();
  EXPECT_EQ(Hits(0), 1);
  // Side 1 steps onto the spot after the landing.
  Place(1, testsupport::kKolvarsSpots[1][0], testsupport::kKolvarsSpots[1][1]);
  ASSERT_GE(RunUntilState("WAITE"), 0);
  EXPECT_EQ(Hits(0), 1);
  EXPECT_EQ(Hits(1), 0);
  // More than 450 duel frames, then the update that applies the request.
  EXPECT_EQ(RunUntilState("ACTIVE"), kxStageGimmick::TicksToFrames(Kolvars::kRestTicks) + 2);
}

TEST_F(BrundeKolvarsTest, TheTargetIsDrawnByLifeAndAFixedSeedAlwaysDrawsTheSame) {
  struct Case {
    const char* name;
    float life0, life1;
  } cases[] = {{"equal life", 1.0f, 1.0f}, {"side 0 behind", 0.3f, 0.9f}, {"side 1 behind", 0.9f, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLifeRatio(0, c.life0);
    SetLifeRatio(1, c.life1);
    int32_t seen[2] = {0, 0};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      zokxRandomSeed(seed);
      const float r = static_cast<float>(static_cast<uint32_t>(zokxRandom()) % 10u) * 0.1f;
      const int32_t expected = c.life0 + r >= c.life1 + (1.0f - r) ? 0 : 1;
      for (int32_t again = 0; again < 2; ++again) {
        gimmick_->ChangeState(gimmick_->GetStates(), "STANDBY", 1);
        zokxRandomSeed(seed);
        gimmick_->ChangeState(gimmick_->GetStates(), "ACTIVE", 1);
        ASSERT_EQ(gimmick_->GetTarget(), expected) << "seed " << seed << " r " << r;
      }
      ++seen[expected];
    }
    if (c.life0 == c.life1) {
      EXPECT_GT(seen[0], 0) << "fighter 0 when r >= 0.5";
      EXPECT_GT(seen[1], 0);
    }
  }
}

TEST_F(BrundeKolvarsTest, TheSpotSearchKeepsTheHigherSpotOnATieAndTheNearestBeyondReach) {
  const zokxVector3 spots[6] = {{-200, 0, 0}, {200, 0, 0}, {0, 300, 0}, {0, -300, 0}, {900, 0, 0}, {-900, 0, 0}};
  struct Case {
    const char* name;
    zokxVector3 at;
    int32_t spot;
  } cases[] = {{"halfway between 0 and 1", {0, 0, 0}, 1},
               {"halfway between 2 and 3 (and farther from 0 and 1)", {0, 0, 250}, 1},
               {"nearer 0", {-10, 0, 0}, 0},
               {"halfway between 4 and 1", {550, 0, 0}, 4},
               {"every spot out of reach: the nearest", {30000, 0, 0}, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Kolvars::NearestSpot(spots, 6, c.at), c.spot);
  }
}

TEST_F(BrundeKolvarsTest, TheSwitchReachesJustUnder700AcrossTheFloor) {
  struct Case {
    float dx, dy;
    int32_t pending;
  } cases[] = {{699, 0, 1}, {701, 0, 0}, {0, -699, 1}, {0, 701, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx + c.dy);
    gimmick_->triggered = 0;
    Place(0, testsupport::kKolvarsSwitch[0] + c.dx, testsupport::kKolvarsSwitch[1] + c.dy);
    Send("GimmickTrigger", 0);
    EXPECT_EQ(gimmick_->triggered, c.pending);
  }
}

// A round that ends while the creature leaps puts it to sleep; the next
// round begins in its resting loop and the next attack comes 450 duel
// frames later. One never set off stays on standby.
TEST_F(BrundeKolvarsTest, ARoundEndWhileLeapingSleepsAndTheNextRoundRestsFirst) {
  gimmick_->OnRoundEnd();
  gimmick_->OnRoundBegin();
  EXPECT_TRUE(In("STANDBY"));
  SetOff();
  ASSERT_GE(RunUntilState("Driving"), 0);
  for (int32_t n = 0; n < 20; ++n) gimmick_->Update();
  gimmick_->OnRoundEnd();
  EXPECT_TRUE(In("SLEEP"));
  EXPECT_EQ(gimmick_->IsSphereEnabled(), 0);
  EXPECT_EQ(gimmick_->GetCreature().drawEnabled, 0);
  for (int32_t n = 0; n < 600; ++n) gimmick_->Update();
  EXPECT_TRUE(In("SLEEP"));
  gimmick_->OnRoundBegin();
  EXPECT_TRUE(In("WAITE"));
  EXPECT_EQ(gimmick_->GetCreature().GetIndex(), Kolvars::kRest);
  EXPECT_EQ(RunUntilState("ACTIVE"), kxStageGimmick::TicksToFrames(Kolvars::kRestTicks) + 2);
}

// Two hits of one attack: one notice voice, two hit sounds and two lettering
// countdowns; the next attack's first hit has its voice again.
TEST_F(BrundeKolvarsTest, TwoHitsOfOneAttackGiveOneVoiceAndTwoCountdowns) {
  SetOff();
  ASSERT_GE(RunUntilState("Driving"), 0);
  kxDamageInfo hit;
  hit.hitPosition = zokxVector3(1.0f, 2.0f, 3.0f);
  gimmick_->OnHitApplied(hit, &Fighter(0));
  gimmick_->OnHitApplied(hit, &Fighter(1));
  EXPECT_EQ(VoicePlays(81), 1);
  EXPECT_EQ(CallsOf("Play 0x1020"), 2);
  EXPECT_EQ(gimmick_->GetPendingCatchCount(), 2);
  gimmick_->Update();
  EXPECT_EQ(gimmick_->GetPendingCatchCount(), 0) << "both countdowns ran out";
  ASSERT_GE(RunUntilState("WAITE"), 0);
  ASSERT_GE(RunUntilState("Driving"), 0);
  gimmick_->OnHitApplied(hit, &Fighter(0));
  EXPECT_EQ(VoicePlays(81), 2);
}

// Without the HUD's notices the three-step announcement still ends: one
// sound and one voice, then the leap.
TEST_F(BrundeKolvarsTest, WithoutHudNoticesTheAnnouncementPlaysOnceAndTheLeapFollows) {
  SetOff();  // the update that entered "ACTIVE" ran its first step
  int32_t n = 0;
  for (; n < 5 && !In("Driving"); ++n) gimmick_->Update();
  EXPECT_TRUE(In("Driving"));
  EXPECT_EQ(VoicePlays(77), 1);
  EXPECT_EQ(CallsOf("Play 0x104b"), 1);
  EXPECT_EQ(VoicePlays(80), 1) << "the leap's voice";
}

// One seed, one script (the creature set off, a fighter on the chosen spot
// now and then, the life of side 0 falling) replayed: the same targets,
// spots, leaps and hits frame by frame.
TEST_F(BrundeKolvarsTest, TheSameSeedReplaysTheAttacksFrameByFrame) {
  auto run = [this](uint32_t seed) {
    zokxRandomSeed(seed);
    Make();
    SetLifeRatio(0, 1.0f);
    SetOff();
    std::vector<uint32_t> digests;
    for (int32_t n = 0; n < 3000; ++n) {
      if (n % 400 == 0) SetLifeRatio(0, 1.0f - 0.1f * static_cast<float>(n / 400));
      if (gimmick_->GetSpotIndex() >= 0 && n % 3 == 0) {
        const zokxVector3& s = gimmick_->GetSpot(gimmick_->GetSpotIndex());
        Place(n % 2, s.x, s.y);
      }
      TouchSphere();
      gimmick_->Update();
      uint32_t h = 2166136261u;
      for (uint32_t v :
           {static_cast<uint32_t>(gimmick_->GetTarget()), static_cast<uint32_t>(gimmick_->GetSpotIndex()),
            static_cast<uint32_t>(gimmick_->GetJumpPhase()), static_cast<uint32_t>(gimmick_->GetCreature().GetFrame()),
            static_cast<uint32_t>(gimmick_->GetStates().GetFrameCount()), static_cast<uint32_t>(Hits(0)),
            static_cast<uint32_t>(Hits(1)), static_cast<uint32_t>(gimmick_->GetPendingCatchCount())})
        h = (h ^ v) * 16777619u;
      digests.push_back(h);
    }
    digests.push_back(static_cast<uint32_t>(zokxRandom()));
    ClearHits();
    kxStageGimmickSound::ClearLists();
    return digests;
  };
  const std::vector<uint32_t> first = run(5u);
  const std::vector<uint32_t> second = run(5u);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
}

}  // namespace
