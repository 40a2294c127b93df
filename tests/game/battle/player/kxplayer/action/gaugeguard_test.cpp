// The gauge guard played through the action duel: when it may start, its
// three states, the gauge it drains while held, and the frame its loop ends
// in when the gauge runs out or the fourth button or back is let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguard.h"

namespace {

using namespace testsupport;

constexpr int32_t kNut = 1, kGaugeGuard = 67;
constexpr int32_t kRequestInput = 14;

const std::vector<std::pair<std::string, std::string>> kCost = {{"GaugeGuardHHGaugeConsumption", "10"}};
const std::vector<DuelFighterData::Motion> kGuardMotions = {
    {"PL_ANM_GRD_GAUGE_ST", 300, false, {}},
    {"PL_ANM_GRD_GAUGE_LP", 3000, true, {}},
    {"PL_ANM_GRD_GAUGE_ED", 300, false, {}},
};

struct Sample {
  bool held;  // the fighter's input holds the fourth button and back
  int32_t action;
  std::string state;
  float gauge;
  bool guarding;
};

TEST(GaugeGuard, StartsOnlyWithPermissionGaugeAndItsAnimation) {
  struct Case {
    const char* what;
    bool allowed;
    float gauge;
    bool withAnimations;
    bool starts;
  };
  const Case cases[] = {
      {"allowed with gauge", true, 50.0f, true, true},
      {"the fighter has no gauge guard", false, 50.0f, true, false},
      {"an empty gauge", true, 0.0f, true, false},
      {"without the start animation", true, 50.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel(kCost, c.withAnimations ? kGuardMotions : std::vector<DuelFighterData::Motion>{});
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    f.gaugeGuardAllowed = c.allowed;
    f.SetGauge(c.gauge);
    f.AddAction<kxPlAct_GaugeGuard>(kGaugeGuard, "spm_1", 6);
    EXPECT_EQ(f.GetActionManager().RequestActionEx(kGaugeGuard, 9, true, false, kRequestInput, -1), c.starts);
    duel.StepDuelFrame();
    EXPECT_EQ(duel.CurrentAction(0), c.starts ? kGaugeGuard : kNut);
  }
}

TEST(GaugeGuard, TheLoopEndsInTheFrameTheGaugeEmptiesOrTheGuardIsLetGo) {
  struct Case {
    const char* what;
    float gauge;
    int32_t releaseFrame;  // pad frame of the release (-1: held on)
    bool keepButton;       // the release lets go of back only
  };
  const Case cases[] = {
      {"the gauge runs out", 45.0f, -1, false},
      {"the fourth button is let go", 300.0f, 12, false},
      {"back is let go", 300.0f, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel(kCost, kGuardMotions);
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    f.gaugeGuardAllowed = true;
    f.AddAction<kxPlAct_GaugeGuard>(kGaugeGuard, "spm_1", 6);
    // Side 0 faces word 1: back is left.
    const uint32_t fourth = f.GetInput().GetButtonMask(9);
    std::vector<PadRow> pad = {{0, fourth | kPadLeft, {}}};
    if (c.releaseFrame >= 0) pad.push_back({c.releaseFrame, c.keepButton ? fourth : kPadLeft, {}});
    duel.SetPad(0, pad);
    duel.StepDuelFrame();
    f.SetGauge(c.gauge);
    ASSERT_TRUE(f.GetActionManager().RequestActionEx(kGaugeGuard, 9, true, false, kRequestInput, -1));
    std::vector<Sample> samples;
    for (int32_t i = 0; i < 40; ++i) {
      duel.StepDuelFrame();
      kxPlayerActionCommand* action = f.GetActionManager().GetCurrentAction();
      const bool held = f.GetInput().TestButton(9) && f.GetInput().IsSideDirection(true);
      samples.push_back(
          {held, duel.CurrentAction(0), action->GetCurrentStateName().c_str(), f.GetGauge(), f.IsGaugeGuarding()});
    }
    // The states in order, each for a run of frames.
    std::vector<std::string> order;
    for (const Sample& s : samples)
      if (s.action == kGaugeGuard && (order.empty() || order.back() != s.state)) order.push_back(s.state);
    EXPECT_EQ(order, (std::vector<std::string>{"Start", "Loop", "End"}));
    EXPECT_NE(samples.back().action, kGaugeGuard) << "the end hands over to neutral";

    // The loop's last frame is the one that empties the gauge or first sees
    // the release; the gauge drains 10 per held loop frame and no more.
    size_t last = 0;
    for (size_t i = 0; i < samples.size(); ++i)
      if (samples[i].state == "Loop") last = i;
    ASSERT_LT(last + 1, samples.size());
    EXPECT_EQ(samples[last + 1].state, "End");
    EXPECT_FALSE(samples[last + 1].guarding) << "no gauge guard once the loop is left";
    if (c.releaseFrame < 0) {
      EXPECT_FLOAT_EQ(samples[last].gauge, 0.0f);
      EXPECT_GT(samples[last - 1].gauge, 0.0f) << "the loop ends in the frame the gauge reaches 0";
      int32_t paid = 0;
      for (size_t i = 1; i <= last; ++i) paid += samples[i].gauge < samples[i - 1].gauge ? 1 : 0;
      EXPECT_EQ(paid, 5) << "45 in steps of 10";
    } else {
      EXPECT_FALSE(samples[last].held) << "the loop ends in the frame whose input lets go";
      EXPECT_TRUE(samples[last - 1].held);
      EXPECT_FLOAT_EQ(samples[last].gauge, samples[last - 1].gauge) << "the release frame pays nothing";
      EXPECT_TRUE(samples[last - 1].guarding);
    }
    EXPECT_FLOAT_EQ(samples.back().gauge, samples[last].gauge);
  }
}

}  // namespace
