// The Zub stage's heal wall on its generated gimmick file: arming at half
// life, the switch's range, the boot, the wall's rise, reach and expiry,
// who takes it, and the same walls from the same seed.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "battle/stage/gimmick/kxstagegimmickhealwall.h"
#include "cmn/kxgameutil.h"
#include "effects/zokxlayer.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "gimmickfixture.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "zokxrandom.h"

namespace {

using gimmicktest::GimmickFixture;
using HealWall = kxStageGimmickHealWall;

constexpr int32_t kZubIndex = 10;

class HealWallTest : public GimmickFixture {
 protected:
  void SetUp() override {
    StartDuel(kZubIndex, {});
    LoadFile(HealWall::kFile, testsupport::BuildStageContainer(testsupport::HealWallSpecDesc()));
    gimmick_ = MakeGimmick<HealWall>();
  }
  void TearDown() override {
    Remove(gimmick_);
    GimmickFixture::TearDown();
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  template <class Done>
  int32_t RunUntil(Done done, int32_t limit = 3000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (done()) return n;
      gimmick_->Update();
    }
    return -1;
  }
  int32_t RunUntilState(const char* state) {
    return RunUntil([&] { return In(state); });
  }
  int32_t RunUntilWall(int32_t wall) {
    return RunUntil([&] { return gimmick_->GetWallState() == wall; });
  }
  void SetLifeRatio(int32_t side, float ratio) { Fighter(side).SetLife(Fighter(side).GetMaxLife() * ratio, 1); }
  // Side 0 at half life, side 1 on the switch: the trigger, the cut-in and
  // the first wall rising; the fighters then far from every spot.
  void BootToFirstWall() {
    SetLifeRatio(0, 0.5f);
    ASSERT_GE(RunUntilState("NoBoot"), 0);
    const zokxVector3& s = gimmick_->GetSwitchPosition();
    Place(1, s.x, s.y);
    Send("GimmickTrigger", 1);
    ASSERT_GE(RunUntilState("Gimmick"), 0);
    ASSERT_EQ(gimmick_->GetWallState(), HealWall::kWallRising);
    Place(0, 0, -3000);
    Place(1, 0, -3000);
  }

  HealWall* gimmick_ = nullptr;
};

TEST_F(HealWallTest, ItArmsOnceAFightersLifeIsAtHalfButNotAfterARoundEnd) {
  SetLifeRatio(0, 0.51f);
  for (int i = 0; i < 30; ++i) gimmick_->Update();
  EXPECT_TRUE(In("BootReady"));
  SetLifeRatio(1, 0.5f);
  EXPECT_GE(RunUntilState("NoBoot"), 1);
  // A round end out of "NoBoot" suspends arming until the next round.
  gimmick_->OnRoundEnd();
  EXPECT_TRUE(In("BootReady"));
  EXPECT_EQ(gimmick_->IsSuspended(), 1);
  for (int i = 0; i < 30; ++i) gimmick_->Update();
  EXPECT_TRUE(In("BootReady"));
  gimmick_->OnRoundBegin();
  EXPECT_GE(RunUntilState("NoBoot"), 1);
}

TEST_F(HealWallTest, TheSwitchRangeEndsJustBefore700AcrossTheFloor) {
  const zokxVector3& s = gimmick_->GetSwitchPosition();
  struct Case {
    const char* name;
    float dx, dy, height;
    int32_t inRange;
  } cases[] = {
      {"on the switch", 0, 0, 0, 1},
      {"699.9 away", 0, 699.9f, 0, 1},
      {"exactly 700 away", -700, 0, 0, 0},
      {"high above, 699 away", 699, 0, 5000, 1},
  };
  for (const Case& c : cases) {
    Fighter(0).SetGroundPosition(zokxVector3(s.x + c.dx, s.y + c.dy, c.height));
    EXPECT_EQ(gimmick_->IsInTriggerRange(&Fighter(0)), c.inRange) << c.name;
  }
}

TEST_F(HealWallTest, TheWallRisesAfter100TicksExpiresAfter300AndRisesAgain180Later) {
  BootToFirstWall();
  EXPECT_EQ(gimmick_->HasPoint(), 1);
  zokxVector3 point;
  EXPECT_EQ(gimmick_->GetPoint(&point), 1);
  EXPECT_EQ(point.x, gimmick_->GetSpotPosition(gimmick_->GetSpot()).x);
  EXPECT_EQ(gimmick_->GetWallPosition().x, point.x);
  // Without a screen every spot is off screen: a drawn spot, shown.
  EXPECT_GE(gimmick_->GetSpot(), 0);
  EXPECT_LT(gimmick_->GetSpot(), HealWall::kSpotCount);
  EXPECT_TRUE(gimmick_->GetSpotArea(gimmick_->GetSpot()).anm.drawEnabled);
  // "Gimmick" shows once its entry has raised the wall and stepped it once;
  // a state asked for takes effect at the next update.
  for (int32_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(RunUntilWall(HealWall::kWallActive), 100);
    EXPECT_EQ(RunUntilWall(HealWall::kWallExpired), 301);
    gimmick_->Update();
    EXPECT_TRUE(In("Ready"));
    // More than 180 ticks of the expired wall, then the next one.
    EXPECT_EQ(RunUntilState("Gimmick"), 181);
    EXPECT_EQ(gimmick_->GetWallState(), HealWall::kWallRising);
  }
  EXPECT_EQ(gimmick_->GetTaker(), -1);
}

TEST_F(HealWallTest, AFighterWithin80AndNoHigherThan300TakesTheWallOnce) {
  struct Case {
    const char* name;
    float dx, height;
    bool takes;
  } cases[] = {
      {"exactly 80 away", 80, 0, true},
      {"80.5 away", 80.5f, 0, false},
      {"300 high", 0, 300, true},
      {"301 high", 0, 301, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gimmick_->OnRoundBegin();
    BootToFirstWall();
    ASSERT_EQ(RunUntilWall(HealWall::kWallActive), 100);
    const zokxVector3 wall = gimmick_->GetWallPosition();
    const float gauge = Fighter(0).GetGauge();
    Fighter(0).SetGroundPosition(zokxVector3(wall.x + c.dx, wall.y, c.height));
    gimmick_->Update();
    EXPECT_EQ(gimmick_->GetWallState() == HealWall::kWallUsed, c.takes);
    EXPECT_EQ(gimmick_->GetTaker(), c.takes ? 0 : -1);
    if (!c.takes) continue;
    EXPECT_GT(Fighter(0).GetGauge(), gauge);
    EXPECT_EQ(gimmick_->GetBystanderAnimation(0), 1);
    gimmick_->Update();
    EXPECT_TRUE(In("Ready"));
    // A used wall never rises again this round.
    for (int i = 0; i < 2000; ++i) gimmick_->Update();
    EXPECT_TRUE(In("Ready"));
    EXPECT_EQ(gimmick_->GetWallState(), HealWall::kWallUsed);
  }
}

// Both fighters at the active wall: the lower life never takes it; on equal
// life either may, the same seed always choosing the same.
TEST_F(HealWallTest, TheHigherLifeTakesTheWallAndEqualLivesDrawFromTheSeed) {
  auto takerAfter = [&](uint32_t seed, float life0, float life1) {
    gimmick_->OnRoundBegin();
    BootToFirstWall();
    EXPECT_EQ(RunUntilWall(HealWall::kWallActive), 100);
    SetLifeRatio(0, life0);
    SetLifeRatio(1, life1);
    const zokxVector3 wall = gimmick_->GetWallPosition();
    Place(0, wall.x + 10, wall.y);
    Place(1, wall.x - 10, wall.y);
    zokxRandomSeed(seed);
    gimmick_->Update();
    return gimmick_->GetTaker();
  };
  EXPECT_EQ(takerAfter(1, 0.3f, 0.4f), 1);
  EXPECT_EQ(takerAfter(1, 0.45f, 0.4f), 0);
  std::set<int32_t> seen;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    const int32_t first = takerAfter(seed, 0.5f, 0.5f);
    EXPECT_EQ(takerAfter(seed, 0.5f, 0.5f), first) << seed;
    seen.insert(first);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1}));
}

// Screen 0 looking down the z axis from `distance` away, in the 1280 x 720
// reference space: the spots (x = -600 .. 600) project to 640 + 640 x /
// distance.
class HealWallOnScreen : public HealWallTest {
 protected:
  void Look(float distance) {
    if (screens_.GetScreen(0) == nullptr) {
      zokxLayerManager::Create();
      zokxRegisterRenderLayers();
      screens_.Create(1);
      SetGameScreenManager(&screens_);
    }
    kxCmnScreen* screen = screens_.GetScreen(0);
    screen->SetViewport(0, 0, 1280, 720, 1, 10000);
    zokxView* view = screen->GetView();
    view->view = zokxMatrix44();
    view->view.m[2][3] = distance;
    view->projection = zokxMatrix44();
    view->projection.m[3][2] = 1.0f;
    view->projection.m[3][3] = 0.0f;
  }
  void TearDown() override {
    SetGameScreenManager(nullptr);
    if (screens_.GetScreen(0) != nullptr) {
      screens_.Destroy();
      zokxReleaseRenderLayers();
      zokxLayerManager::Destroy();
    }
    HealWallTest::TearDown();
  }
  kxCmnScreenManager screens_;
};

TEST_F(HealWallOnScreen, TheWallTakesTheOnScreenSpotFarthestFromTheFighters) {
  struct Case {
    const char* name;
    float distance;  // 1000: every spot on screen; 400: |x| <= 400 only
    float mid;       // the fighters' midpoint
    int32_t spot;
  } cases[] = {
      {"all on screen, midpoint at 0: the lower of the two ends", 1000, 0, 0},
      {"all on screen, midpoint at -300", 1000, -300, 6},
      {"the ends off screen, midpoint at 0", 400, 0, 1},
      {"the ends off screen, midpoint at 300", 400, 300, 1},
      {"the ends off screen, midpoint at -300", 400, -300, 5},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Look(c.distance);
    if (first) {
      SetLifeRatio(0, 0.5f);
      ASSERT_GE(RunUntilState("NoBoot"), 0);
      const zokxVector3& s = gimmick_->GetSwitchPosition();
      Place(1, s.x, s.y);
      Send("GimmickTrigger", 1);
      ASSERT_GE(RunUntilState("FirstBoot"), 0);
    } else {
      ASSERT_GE(RunUntilState("Ready"), 0);
    }
    first = false;
    Place(0, c.mid - 50, -3000);
    Place(1, c.mid + 50, -3000);
    ASSERT_GE(RunUntilState("Gimmick"), 0);
    EXPECT_EQ(gimmick_->GetSpot(), c.spot);
  }
}

uint32_t HealWallMix(uint32_t h, uint32_t v) { return (h ^ v) * 16777619u; }

// One script (armed, booted, each wall left to expire, the third reached by
// side 0) run twice from one seed gives the same spots and states frame by
// frame; another seed other spots.
TEST_F(HealWallTest, TheSameSeedGivesTheSameWallsFrameByFrame) {
  auto run = [&](uint32_t seed, std::vector<int32_t>* spots) {
    Remove(gimmick_);
    zokxRandomSeed(seed);
    gimmick_ = MakeGimmick<HealWall>();
    SetLifeRatio(0, 0.5f);
    Place(0, 0, -3000);
    Place(1, 0, -3000);
    std::vector<uint32_t> frames;
    int32_t walls = 0;
    bool inGimmick = false;
    for (int32_t frame = 0; frame < 6000; ++frame) {
      if (gimmick_->GetStates().IsState("NoBoot") && gimmick_->triggered == 0) Send("GimmickTriggerDbg", 0);
      if (gimmick_->GetWallState() == HealWall::kWallActive && walls >= 8) {
        const zokxVector3& w = gimmick_->GetWallPosition();
        Place(0, w.x, w.y);
      }
      gimmick_->Update();
      const bool now = gimmick_->GetStates().IsState("Gimmick");
      if (now && !inGimmick) {
        spots->push_back(gimmick_->GetSpot());
        ++walls;
      }
      inGimmick = now;
      uint32_t h = 2166136261u;
      for (uint32_t v : {static_cast<uint32_t>(gimmick_->GetSpot()), static_cast<uint32_t>(gimmick_->GetWallState()),
                         static_cast<uint32_t>(gimmick_->GetWallFrames()), static_cast<uint32_t>(gimmick_->GetTaker()),
                         static_cast<uint32_t>(gimmick_->GetStates().GetFrameCount())})
        h = HealWallMix(h, v);
      frames.push_back(h);
    }
    Place(0, 0, -3000);
    return frames;
  };
  std::vector<int32_t> spots1, spots2, spots3;
  const std::vector<uint32_t> first = run(99u, &spots1);
  const std::vector<uint32_t> second = run(99u, &spots2);
  ASSERT_GE(spots1.size(), 8u);
  EXPECT_EQ(spots1, spots2);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  EXPECT_EQ(gimmick_->GetTaker(), 0);
  run(12345u, &spots3);
  EXPECT_NE(spots3, spots1);
}

}  // namespace
