// The rush speed compare: the start and its refusals, the presses that
// decide the contest (a lead of 25 or the count after 150 steps), the draw,
// the rush camera's span and the contest's pace at 60 frames per second.
#include <gtest/gtest.h>

#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxrushspeedcompare.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "cmn/kxgame.h"
#include "duelframe.h"
#include "saverecord.h"

namespace {

constexpr int32_t kPressButton = 5;

// A fighter whose rush-start animation has always ended, so the contest
// moves from its placing to the presses at once.
class RushFighter : public kxPlayer {
 public:
  int32_t GetCurrentAnmId() const override { return 529; }
  bool IsAnmEnd() const override { return true; }
};

class RushContest : public ::testing::Test {
 protected:
  RushContest() {
    for (int32_t side = 0; side < 2; ++side) {
      f_.Duel().GetSideSlot(side).RemovePlayer(&f_.Fighter(side));
      fighters_[side].SetSide(side);
      fighters_[side].GetInput().SetupButtons(side);
      f_.Duel().GetSideSlot(side).AddPlayer(&fighters_[side]);
    }
    f_.Duel().LinkEnemies();
    f_.Duel().SetupJudge();
    f_.Duel().GetJudge().BeginRound();
    f_.Duel().GetJudge().SetActive();
    rush_.Init();
  }
  ~RushContest() override {
    for (int32_t side = 0; side < 2; ++side) {
      f_.Duel().GetSideSlot(side).RemovePlayer(&fighters_[side]);
      f_.Duel().GetSideSlot(side).AddPlayer(&f_.Fighter(side));
    }
  }
  // One display frame: the contest's task, then the duel frame moves on.
  void Frame() {
    rush_.Ctrl();
    f_.Step();
  }
  // One duel step (two display frames), each side pressing or not.
  void Step(bool press0, bool press1) {
    const bool press[2] = {press0, press1};
    for (int32_t side = 0; side < 2; ++side) {
      kxPlayerInput& input = fighters_[side].GetInput();
      // A release, then the press or a frame more of the release.
      input.PushFrame(0);
      input.PushFrame(press[side] ? input.GetButtonMask(kPressButton) : 0);
    }
    if (!kxGame::IsEvenDuelFrame()) Frame();
    Frame();
    Frame();
  }
  // Steps without presses until the contest takes the presses.
  void ToRushLoop() {
    ASSERT_EQ(rush_.Start(), 1);
    for (int32_t i = 0; i < 40 && rush_.GetState() != kxRushSpeedCompare::kRushLoop; ++i) Step(false, false);
    ASSERT_EQ(rush_.GetState(), kxRushSpeedCompare::kRushLoop);
  }

  testsupport::DuelFrame f_;
  RushFighter fighters_[2];
  kxRushSpeedCompare rush_;
};

// A rush start is a battle event of each human side (achievement 29).
TEST_F(RushContest, AStartCountsTheRushForEachHumanSide) {
  ScopedSaveRecord save;
  f_.Duel().GetDuelParam().GetPlayerParam(1)->SetCpuFlag(1);
  ASSERT_EQ(rush_.Start(), 1);
  EXPECT_EQ(save->GetAchievementCounter(29), 1) << "side 0 only";
  f_.Duel().GetDuelParam().GetPlayerParam(1)->SetCpuFlag(0);
}

TEST_F(RushContest, SixtyPressesAgainstThirtyFiveDecideAtALeadOfTwentyFive) {
  ToRushLoop();
  const int32_t i = rush_.initiator;
  for (int32_t step = 0; step < 60 && rush_.winner == -1; ++step) Step(true, step < 35);
  EXPECT_EQ(rush_.presses[0], 60);
  EXPECT_EQ(rush_.presses[1], 35);
  EXPECT_EQ(rush_.winner, 0);
  // The loop's first step came without presses: the 60th press step made
  // the lead 25.
  EXPECT_EQ(rush_.decidedAfter, 60);
  EXPECT_LT(rush_.decidedAfter, kxRushSpeedCompare::kMaxSteps);
  // In floats the gauge stops a rounding step short of its end, which is
  // why the decision counts whole presses.
  EXPECT_NEAR(rush_.GetBalance(), i == 0 ? 1.0f : 0.0f, 1e-6f);
  Step(false, false);
  EXPECT_EQ(rush_.GetState(), kxRushSpeedCompare::kSettled);
  EXPECT_FALSE(rush_.WantsCamera()) << "the camera leaves at the settling";
  EXPECT_TRUE(kxBattleDirectionManager::IsDirectionKind(kxRushSpeedCompare::kDirectionFinish, -1));
}

TEST_F(RushContest, EqualCountsAfterAHundredAndFiftyStepsAreADraw) {
  ToRushLoop();
  const int32_t stepsLeft = kxRushSpeedCompare::kMaxSteps - rush_.GetFramesInState();
  int32_t frames = 0;
  while (rush_.GetFramesInState() < kxRushSpeedCompare::kMaxSteps) {
    rush_.Ctrl();
    f_.Step();
    ++frames;
    for (RushFighter& fighter : fighters_) fighter.GetInput().PushFrame(0);
  }
  EXPECT_NEAR(frames, 2 * stepsLeft, 1) << "the contest moves on even duel frames only";
  EXPECT_EQ(rush_.winner, -1);
  for (int32_t step = 0; step < 3 && rush_.GetState() == kxRushSpeedCompare::kRushLoop; ++step) Step(true, true);
  EXPECT_EQ(rush_.winner, -1);
  EXPECT_EQ(rush_.presses[0], rush_.presses[1]);
  Step(false, false);
  EXPECT_EQ(rush_.GetState(), kxRushSpeedCompare::kDraw) << "a draw: no settling, so no knock-back damage";
  // The rush camera stays six steps into the draw (the first of them
  // already taken).
  for (int32_t step = 1; step <= 6; ++step) {
    EXPECT_TRUE(rush_.WantsCamera()) << step;
    Step(false, false);
  }
  EXPECT_FALSE(rush_.WantsCamera());
}

TEST_F(RushContest, TheRushCameraRunsFromThePlacingOn) {
  ASSERT_EQ(rush_.Start(), 1);
  EXPECT_TRUE(rush_.IsRunning());
  std::vector<int32_t> states;
  for (int32_t step = 0; step < 20; ++step) {
    Step(false, false);
    const bool wants = rush_.WantsCamera();
    EXPECT_EQ(wants, rush_.GetState() >= kxRushSpeedCompare::kRushBegin) << "state " << rush_.GetState();
  }
  EXPECT_EQ(rush_.GetState(), kxRushSpeedCompare::kRushLoop);
}

TEST_F(RushContest, AStartIsRefusedWhileItCannotRun) {
  struct Case {
    const char* name;
    bool judgeActive;
    float life1;
    bool alreadyRunning;
  } const cases[] = {
      {"the judge is not active", false, 1000.0f, false},
      {"a fighter at zero life", true, 0.0f, false},
      {"a contest already runs", true, 1000.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f_.Duel().GetSideSlot(1).SetLife(c.life1);
    if (c.judgeActive)
      f_.Duel().GetJudge().SetActive();
    else
      f_.Duel().GetJudge().SetInactive();
    if (c.alreadyRunning) {
      ASSERT_EQ(rush_.Start(), 1);
    }
    EXPECT_EQ(rush_.Start(), 0);
    EXPECT_EQ(fighters_[0].inRush, c.alreadyRunning ? 1 : 0);
    f_.Duel().GetSideSlot(1).SetLife(1000.0f);
  }
}

}  // namespace
