// The online-mission reward window: the gold count-up with its sounds, the
// gold cap, decide during and after the count, and the item window.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "mode/versusonline/onlinemission/kxuionlinemissionrewardwindow.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "uiwindowfixture.h"

namespace {

using Count = kxOnlineMissionGoldCount;

// Frames of the count without decide until it waits (at most `limit`).
struct CountRun {
  int32_t frames = 0;
  int32_t countSounds = 0;
  std::vector<int32_t> last;
  std::vector<int64_t> shown;
};
CountRun CountUp(Count& count, int32_t limit) {
  CountRun run;
  while (count.GetPhase() == Count::kCounting && run.frames < limit) {
    run.last = count.Step(false);
    ++run.frames;
    run.shown.push_back(count.GetShown());
    for (int32_t s : run.last) run.countSounds += s == Count::kSoundCount ? 1 : 0;
  }
  return run;
}

TEST(OnlineMissionGoldCount, CountsUpOverThreeSecondsToTheCappedSum) {
  struct Case {
    const char* name;
    int64_t owned, paid;
    int32_t frameRate;
    int64_t step, target;
    int32_t frames, countSounds;
    std::vector<int32_t> last;
  } const cases[] = {
      {"1,800 gold at 60 fps", 0, 1800, 60, 10, 1800, 180, 180, {20, 6}},
      {"1,800 gold at 30 fps", 0, 1800, 30, 20, 1800, 90, 90, {20, 6}},
      {"a payment below one a frame counts by 1", 99999990, 100, 60, 1, 99999999, 9, 9, {20, 6}},
      {"a payment past the cap in 64 bits",
       99999999,
       std::numeric_limits<int32_t>::max(),
       60,
       11930464,
       99999999,
       1,
       1,
       {20, 6}},
      {"a negative payment counts down", 500, -360, 60, -2, 140, 180, 180, {20, 22}},
      {"nothing paid ends at once", 700, 0, 60, 0, 700, 1, 0, {22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Count count;
    count.Start(c.owned, c.paid, c.frameRate);
    EXPECT_EQ(count.GetStep(), c.step);
    EXPECT_EQ(count.GetTarget(), c.target);
    const CountRun run = CountUp(count, 1000);
    EXPECT_EQ(run.frames, c.frames);
    EXPECT_EQ(run.countSounds, c.countSounds) << "sound 20 on every counting frame";
    EXPECT_EQ(run.last, c.last);
    EXPECT_EQ(count.GetShown(), c.target);
    EXPECT_EQ(count.GetPhase(), Count::kWaiting);
    if (c.step == 10) {
      EXPECT_EQ(run.shown[0], 10);
    }
  }
}

TEST(OnlineMissionGoldCount, DecideJumpsToTheEndAndASecondDecideCloses) {
  Count count;
  count.Start(1000, 1800, 60);
  for (int i = 0; i < 5; ++i) count.Step(false);
  EXPECT_EQ(count.GetShown(), 1050);
  EXPECT_EQ(count.Step(true), std::vector<int32_t>{Count::kSoundCountEnd}) << "no count sound for the jump";
  EXPECT_EQ(count.GetShown(), 2800);
  EXPECT_EQ(count.GetPhase(), Count::kWaiting);
  EXPECT_TRUE(count.Step(false).empty()) << "waiting for decide";
  EXPECT_EQ(count.Step(true), std::vector<int32_t>{Count::kSoundClose});
  EXPECT_EQ(count.GetPhase(), Count::kDone);
  Count item;
  item.StartWaiting();
  EXPECT_EQ(item.Step(true), std::vector<int32_t>{Count::kSoundClose}) << "the item window closes on its first decide";
  EXPECT_EQ(item.GetPhase(), Count::kDone);
}

class OnlineMissionRewardWindow : public testsupport::UiWindowFixture {
 protected:
  void TearDown() override {
    window_.reset();
    UiWindowFixture::TearDown();
  }
  kxUiOnlineMissionRewardWindow& Open(int32_t variant, const kxOnlineMission& mission) {
    window_ = std::make_unique<kxUiOnlineMissionRewardWindow>();
    window_->Build(variant);
    window_->SetMission(&mission);
    window_->kxUiTransition::Open();
    for (int i = 0; i < 11; ++i) window_->Ctrl();
    return *window_;
  }
  ScopedSaveRecord save_;
  std::unique_ptr<kxUiOnlineMissionRewardWindow> window_;
};

TEST_F(OnlineMissionRewardWindow, TheGoldWindowStoresTheCappedGoldAndShowsItsEnd) {
  save_->collection.gold = 99999990;
  kxOnlineMission mission;
  mission.gold = 100;
  mission.slot = 2;
  kxUiOnlineMissionRewardWindow& w = Open(kxUiOnlineMissionRewardWindow::kGold, mission);
  EXPECT_EQ(save_->collection.gold, 99999999u) << "stored at once, capped";
  ASSERT_EQ(w.GetPhase(), kxUiTransition::kOpened);
  for (int i = 0; i < 20 && w.GetCount().GetPhase() == Count::kCounting; ++i) w.Ctrl();
  EXPECT_EQ(w.GetCount().GetPhase(), Count::kWaiting);
  EXPECT_EQ(w.GetOwnedText(), "99999999");
  w.Step(true);
  for (int i = 0; i < 12; ++i) w.Ctrl();
  EXPECT_EQ(w.GetPhase(), kxUiTransition::kClosed);
}

TEST_F(OnlineMissionRewardWindow, TheItemWindowClosesOnItsFirstDecide) {
  kxOnlineMission mission;
  mission.rewardKind = 3;
  mission.rewardName = "NO_SUCH_CARD";
  kxUiOnlineMissionRewardWindow& w = Open(kxUiOnlineMissionRewardWindow::kItem, mission);
  ASSERT_EQ(w.GetPhase(), kxUiTransition::kOpened);
  EXPECT_EQ(w.GetCount().GetPhase(), Count::kWaiting);
  w.Step(true);
  for (int i = 0; i < 12; ++i) w.Ctrl();
  EXPECT_EQ(w.GetPhase(), kxUiTransition::kClosed);
}

}  // namespace
