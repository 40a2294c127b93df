// The ZEQ stage's painting on its generated gimmick file, seen by a still
// camera on screen 0: one visit a round, the short direction of a hit
// aimed back at the camera, the time stop on the route and the fade near
// the camera.
#include <gtest/gtest.h>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/stage/gimmick/kxstagegimmickgelvastrinok.h"
#include "cmn/kxgameutil.h"
#include "gimmickfixture.h"
#include "kxcmncameraoperator.h"
#include "memory/zokxmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"

namespace {

using gimmicktest::GimmickFixture;
using Gelva = kxStageGimmickGelvaStrinok;

class GelvaStillCamera : public kxCmnCameraOperator {
 public:
  void UpdateCamera() override {}
  void OnChangeEnd() override {}
  void OnLeave() override {}
};

class GelvaStrinokTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_4_ZEQ";
    StartDuel(kZeqIndex, {row});
    LoadFile(Gelva::kFile, testsupport::BuildStageContainer(testsupport::GelvaStrinokSpecDesc()));
    screens_.Create(1);
    SetGameScreenManager(&screens_);
    screens_.GetCameraTable(0)->Set(0, ZOKX_NEW GelvaStillCamera());
    // Far above the stage, looking along +y.
    Look(zokxVector3(0, -5000, 3000), zokxVector3(0, 0, 3000));
    gimmick_ = MakeGimmick<Gelva>();
  }
  void TearDown() override {
    Remove(gimmick_);
    screens_.GetCameraTable(0)->Delete(0);
    SetGameScreenManager(nullptr);
    screens_.Destroy();
    GimmickFixture::TearDown();
  }
  void Look(const zokxVector3& eye, const zokxVector3& target) {
    kxCmnCamera* camera = screens_.GetCameraTable(0)->GetCurrent();
    camera->eye = eye;
    camera->target = target;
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
  void BootToFlight() {
    ASSERT_GE(RunUntilState("NoBoot"), 0);
    const zokxVector3& s = gimmick_->GetSwitchPosition();
    Place(1, s.x, s.y);
    Send("GimmickTrigger", 1);
    ASSERT_GE(RunUntilState("Gimmick"), 0);
    ASSERT_GE(RunUntil([&] { return gimmick_->GetStep() == Gelva::kFlying; }), 0);
  }

  static constexpr int32_t kZeqIndex = 4;
  kxCmnScreenManager screens_;
  Gelva* gimmick_ = nullptr;
};

TEST_F(GelvaStrinokTest, OneVisitARoundHurtsEachFighterOnceAndASecondTriggerDoesNothing) {
  BootToFlight();
  ASSERT_GE(RunUntil([&] { return gimmick_->GetPicture() == Gelva::kPictureAttack; }), 0);
  EXPECT_GE(gimmick_->GetRouteTime(), 3000) << "the attack from route frame 30";
  for (int32_t i = 0; i < 20; ++i) {
    gimmick_->GetStrike().Collect(ContactOf(0, zokxVector3(1, 2, 3)));
    gimmick_->GetStrike().Collect(ContactOf(1, zokxVector3(1, 2, 3)));
    gimmick_->Update();
  }
  EXPECT_EQ(Hits(0), 1);
  EXPECT_EQ(Hits(1), 1);
  // Along the route's line.
  const kxDamageInfo& hit = *Fighter(0).GetDamage()->GetIncomingHit(0);
  EXPECT_NEAR(hit.attackDirection.x, -0.970f, 1e-3f);
  ASSERT_GE(RunUntilState("Ready"), 0);
  EXPECT_EQ(gimmick_->HasDanger(), 0);
  Send("GimmickTrigger", 1);
  EXPECT_EQ(gimmick_->triggered, 0);
  for (int32_t i = 0; i < 200; ++i) gimmick_->Update();
  EXPECT_TRUE(In("Ready"));
  // The round's end hangs the painting again.
  gimmick_->OnRoundEnd();
  gimmick_->Update();
  EXPECT_TRUE(In("NoBoot"));
  EXPECT_EQ(gimmick_->GetStep(), Gelva::kIdle);
}

TEST_F(GelvaStrinokTest, AHitAimedBackAtTheCameraStartsOneShortDirectionAVisit) {
  BootToFlight();
  struct Case {
    const char* name;
    zokxVector3 direction;
    int32_t starts;
  } cases[] = {
      {"along the view", {0, 1, 0}, 0},
      {"sideways", {1, 0, 0}, 0},
      {"40 degrees off the camera", {0.6428f, -0.7660f, 0}, 0},
      {"back at the camera", {0, -1, 0}, 1},
      {"back at the camera again", {0, -1, 0}, 0},
  };
  int32_t started = 0;
  for (const Case& c : cases) {
    kxDamageInfo hit;
    hit.attackDirection = c.direction;
    const int32_t before = gimmick_->GetDirectionFrames();
    gimmick_->OnHitApplied(hit, &Fighter(0));
    const bool now = gimmick_->IsDirectionRunning() != 0 && gimmick_->GetDirectionFrames() != before;
    EXPECT_EQ(now ? 1 : 0, c.starts) << c.name;
    started += now ? 1 : 0;
  }
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Duel().GetTimerManager().slow.requestedRate, 0.04f) << "slow motion on every hit";
  EXPECT_EQ(kxStageGimmickManager::IsDirectionActive(), 1);
  // It lasts 30 frames.
  EXPECT_EQ(RunUntil([] { return kxStageGimmickManager::IsDirectionActive() == 0; }), 30);
}

TEST_F(GelvaStrinokTest, ATimeStopBeforeRouteFrame72GoesTo30AndLaterTo30BeforeTheEnd) {
  struct Case {
    const char* name;
    int32_t routeFrame;
    int32_t to;  // in frames; negative: before the end
  } cases[] = {{"at frame 10", 10, 30}, {"at frame 71", 71, 30}, {"at frame 72", 72, -30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gimmick_->OnRoundEnd();
    BootToFlight();
    ASSERT_GE(RunUntil([&] { return gimmick_->GetRouteTime() >= c.routeFrame * 100; }), 0);
    ASSERT_EQ(gimmick_->GetRouteTime(), c.routeFrame * 100);
    gimmick_->OnTimeStopBegin();
    const int32_t expected = c.to > 0 ? c.to * 100 : gimmick_->GetRouteEnd() + c.to * 100;
    // The jump, then one step of the route.
    EXPECT_EQ(gimmick_->GetRouteTime(), expected + 100);
  }
}

TEST_F(GelvaStrinokTest, TheFlightMovesAtTheBattlesTimeRate) {
  BootToFlight();
  for (float rate : {1.0f, 0.5f, 0.25f, 1.0f}) {
    SCOPED_TRACE(rate);
    kxDuelSpeedRate = rate;
    // One update takes the rate up, the next moves by it.
    gimmick_->Update();
    const int32_t before = gimmick_->GetRouteTime();
    gimmick_->Update();
    EXPECT_EQ(gimmick_->GetRouteTime() - before, static_cast<int32_t>(100 * rate));
  }
  kxDuelSpeedRate = 1.0f;
}

TEST_F(GelvaStrinokTest, TheCameraWithin215OfThePaintingFadesItBy02AnUpdate) {
  BootToFlight();
  ASSERT_EQ(gimmick_->GetOpacity(), 1.0f);
  struct Case {
    float away;
    float opacity;
  } cases[] = {{200, 0.8f}, {214, 0.6f}, {100, 0.4f}, {216, 0.6f}, {500, 0.8f}, {500, 1.0f}, {500, 1.0f}};
  for (const Case& c : cases) {
    // The painting moves on with the update: the camera is placed ahead of
    // it along its flight by its next step.
    const zokxVector3 p = gimmick_->GetPosition();
    const float step = (testsupport::kGelvaRouteTo[0] - testsupport::kGelvaRouteFrom[0]) /
                       static_cast<float>(testsupport::kGelvaRouteTicks);
    const float stepY = (testsupport::kGelvaRouteTo[1] - testsupport::kGelvaRouteFrom[1]) /
                        static_cast<float>(testsupport::kGelvaRouteTicks);
    Look(zokxVector3(p.x + step, p.y + stepY, p.z + c.away), zokxVector3(p.x, p.y + 1000, p.z));
    gimmick_->Update();
    EXPECT_NEAR(gimmick_->GetOpacity(), c.opacity, 1e-5f) << c.away;
  }
}

}  // namespace
