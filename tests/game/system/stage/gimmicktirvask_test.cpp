// The QIX stage's runner on its generated gimmick file: the box live from
// the run's start, the time stop on the route, the voices after a hit and
// the round's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/stage/gimmick/kxstagegimmicktirvask.h"
#include "gimmickfixture.h"

namespace {

using gimmicktest::GimmickFixture;
using Tirvask = kxStageGimmickTirvask;

class TirvaskTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_8_QIX";
    row.damage = 35.0f;
    StartDuel(kQixIndex, {row});
    LoadFile(Tirvask::kFile, testsupport::BuildStageContainer(testsupport::TirvaskSpecDesc()));
    gimmick_ = MakeGimmick<Tirvask>();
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
  void BootToRun() {
    ASSERT_GE(RunUntilState("NoBoot"), 0);
    const zokxVector3& s = gimmick_->GetSwitchPosition();
    Place(1, s.x, s.y);
    Send("GimmickTrigger", 1);
    ASSERT_GE(RunUntilState("Gimmick"), 0);
  }
  // The voice cue's plays in the sound system's calls.
  int32_t VoicePlays(int32_t cue) {
    const std::string call = "PlayBgm 2 " + std::to_string(cue) + " 0 ";
    return static_cast<int32_t>(std::count_if(sound_.calls.begin(), sound_.calls.end(),
                                              [&](const std::string& c) { return c.rfind(call, 0) == 0; }));
  }

  static constexpr int32_t kQixIndex = 11;
  Tirvask* gimmick_ = nullptr;
};

TEST_F(TirvaskTest, TheRunBoxIsLiveThroughTheWaitAtTheRoutesStart) {
  BootToRun();
  EXPECT_EQ(gimmick_->GetStep(), Tirvask::kWaiting);
  EXPECT_EQ(gimmick_->GetAnimation(), Tirvask::kAnmRun);
  EXPECT_EQ(gimmick_->HasDanger(), 1);
  // The zone lies along the route's points (x from 1000 to -1000 at y 0).
  EXPECT_TRUE(gimmick_->IsInDanger(zokxVector3(-950, 0, 0)));
  EXPECT_FALSE(gimmick_->IsInDanger(zokxVector3(0, 150, 0)));
  // He stands at the route's start while the notices count down.
  EXPECT_NEAR(gimmick_->GetRunnerPoint().x, testsupport::kTirvaskRouteFrom[0], 1e-3f);
  for (int32_t i = 0; i < 60; ++i) {
    gimmick_->GetStrike().Collect(ContactOf(0, zokxVector3(1000, 0, 0)));
    gimmick_->Update();
  }
  EXPECT_EQ(gimmick_->GetStep(), Tirvask::kWaiting);
  EXPECT_EQ(Hits(0), 1) << "hit in the wait, once";
  EXPECT_EQ(Hits(1), 0);
  const kxDamageInfo& hit = *Fighter(0).GetDamage()->GetIncomingHit(0);
  EXPECT_EQ(hit.damage, 35.0f);
  EXPECT_EQ(hit.attackDirection.x, 1.0f) << "standing still: along x";
  // The run begins more than 120 frames after the run's start (whose update
  // counted the first).
  EXPECT_EQ(1 + 60 + RunUntil([&] { return gimmick_->GetStep() == Tirvask::kRunning; }), 121);
}

TEST_F(TirvaskTest, ATimeStopEarlyOnTheRouteGoesBackTo200AndLaterToTheEnd) {
  struct Case {
    const char* name;
    int32_t runFrames;
    bool toEnd;
  } cases[] = {{"just begun", 10, false}, {"at 4800", 48, false}, {"past 5000", 60, true}};
  BootToRun();
  ASSERT_GE(RunUntil([&] { return gimmick_->GetStep() == Tirvask::kRunning; }), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (gimmick_->GetRouteTime() < c.runFrames * 100) gimmick_->Update();
    gimmick_->OnTimeStopBegin();
    const int32_t time = gimmick_->GetRouteTime();
    if (c.toEnd) {
      EXPECT_EQ(time, gimmick_->GetRouteEnd());
      // He has left the route's start for its end.
      EXPECT_NEAR(gimmick_->GetRunnerPoint().x, testsupport::kTirvaskRouteTo[0], 1.0f);
    } else {
      EXPECT_GE(time, 200);
      EXPECT_LE(time, 300);
    }
  }
  // At the end the run stops and the gimmick rests for the battle.
  ASSERT_GE(RunUntilState("Ready"), 0);
  EXPECT_EQ(gimmick_->GetStep(), Tirvask::kResting);
  EXPECT_EQ(gimmick_->GetAnimation(), Tirvask::kAnmRest);
  EXPECT_EQ(gimmick_->GetCompanionStep(), 2);
}

TEST_F(TirvaskTest, AfterAHitTheThreeVoicesFollowTheStopBy10_150And290Frames) {
  BootToRun();
  ASSERT_GE(RunUntil([&] { return gimmick_->GetStep() == Tirvask::kRunning; }), 0);
  kxDamageInfo hit;
  hit.attackDirection.Set(0, 0, 1);
  gimmick_->OnHitApplied(hit, &Fighter(0));
  EXPECT_EQ(VoicePlays(36), 1) << "voice 66 at the hit";
  EXPECT_EQ(gimmick_->IsVoiceTimerRunning(), 0) << "not before the stop";
  ASSERT_GE(RunUntilState("Ready"), 0);
  ASSERT_EQ(gimmick_->IsVoiceTimerRunning(), 1);
  // The timer counts from the stop's last update in the attack.
  const int32_t since = gimmick_->GetVoiceFrames();
  ASSERT_GT(since, 0);
  int32_t at[3] = {-1, -1, -1};
  for (int32_t n = 1; n <= 400; ++n) {
    gimmick_->Update();
    for (int32_t v = 0; v < 3; ++v)
      if (at[v] < 0 && VoicePlays(37 + v) > 0) at[v] = n + since;
  }
  EXPECT_EQ(at[0], 10);
  EXPECT_EQ(at[1], 150);
  EXPECT_EQ(at[2], 290);
  EXPECT_EQ(VoicePlays(37) + VoicePlays(38) + VoicePlays(39), 3);
}

TEST_F(TirvaskTest, ARoundEndSendsHimHomeAndKeepsReady) {
  // Before the boot a round end leaves everything.
  gimmick_->OnRoundEnd();
  gimmick_->Update();
  EXPECT_TRUE(In("NoBoot"));
  BootToRun();
  ASSERT_GE(RunUntilState("Ready"), 0);
  gimmick_->OnRoundEnd();
  gimmick_->Update();
  EXPECT_TRUE(In("Ready"));
  EXPECT_EQ(gimmick_->GetStep(), Tirvask::kResting);
  EXPECT_EQ(gimmick_->GetRunnerPoint().x, -900.0f);
  EXPECT_EQ(gimmick_->GetRunnerPoint().y, 500.0f);
  // The gimmick cannot be set off again.
  Send("GimmickTrigger", 1);
  EXPECT_EQ(gimmick_->triggered, 0);
}

}  // namespace
