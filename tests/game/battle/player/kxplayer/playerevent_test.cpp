#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer.h"
#include "battle/supportchara/kxsupportchara.h"
#include "duelframe.h"

namespace {

using testsupport::DuelFrame;

// Both fighters and a sub-character of side 0 listen; side 0's support
// character is on the stage.
class ControlEvents : public testing::Test {
 protected:
  ControlEvents() : f(60) {}
  void SetUp() override {
    sub.SetSide(0);
    sub.isSupport = 1;
    support = new kxSupportChara(&sub);
    support->Setup(0);
    support->GetActionCtrl().SetStep(0);  // on the field
    f.Duel().GetSideSlot(0).SetSupport(support);
    for (kxPlayer* p : {&f.Fighter(0), &f.Fighter(1), &sub}) p->RegisterEventListener();
  }
  void TearDown() override {
    f.Duel().GetSideSlot(0).SetSupport(nullptr);
    delete support;
    for (kxPlayer* p : {&f.Fighter(0), &f.Fighter(1), &sub}) p->UnregisterEventListener();
  }
  // Dispatches everything posted so far.
  void Frames() { f.Steps(3); }

  DuelFrame f;
  kxPlayer sub;
  kxSupportChara* support = nullptr;
};

TEST_F(ControlEvents, SwitchesReachTheirSideAndTheActiveSupportsSubCharacter) {
  struct Case {
    const char* name;
    std::function<void(kxPlayer& p0, kxPlayer& p1, kxPlayer& sub)> before;
    const char* event;
    int32_t side;
    bool p0, p1, sub;  // control after the event
  };
  auto allOff = [](kxPlayer& p0, kxPlayer& p1, kxPlayer& s) {
    p0.LeaveReadyState();
    p1.LeaveReadyState();
    s.LeaveReadyState();
  };
  auto none = [](kxPlayer&, kxPlayer&, kxPlayer&) {};
  const Case cases[] = {
      {"EnableCtrl for the other side", allOff, "EnableCtrl", 1, false, true, false},
      {"EnableCtrl_GC for the other side", allOff, "EnableCtrl_GC", 1, false, true, true},
      {"DisableCtrl for side 0", none, "DisableCtrl", 0, false, true, false},
      {"DisableCtrl_GC for side 1", none, "DisableCtrl_GC", 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (kxPlayer* p : {&f.Fighter(0), &f.Fighter(1), &sub}) p->EnterReadyState();
    c.before(f.Fighter(0), f.Fighter(1), sub);
    kxPostEventTo(c.event, 0, c.side);
    Frames();
    EXPECT_EQ(f.Fighter(0).IsCtrlEnabled(), c.p0);
    EXPECT_EQ(f.Fighter(1).IsCtrlEnabled(), c.p1);
    EXPECT_EQ(sub.IsCtrlEnabled(), c.sub);
  }
}

TEST_F(ControlEvents, TheJustGuardHoldIsSetOnceAndReleasedOnlyWhenSet) {
  kxPlayer& p = f.Fighter(0);
  kxPostEventTo("EnableCtrl_JG", 0, 0);  // nothing to release
  Frames();
  EXPECT_FALSE(p.IsCtrlDisabledByJustGuard());
  for (int i = 0; i < 2; ++i) {
    kxPostEventTo("DisableCtrl_JG", 0, 0);
    Frames();
    EXPECT_TRUE(p.IsCtrlDisabledByJustGuard());
    EXPECT_TRUE(p.IsCtrlEnabled());  // control itself stays
    EXPECT_TRUE(p.IsInHitStop());
    EXPECT_TRUE(p.IsInDuelFreeze());
  }
  kxPostEventTo("EnableCtrl_JG", 0, 0);
  Frames();
  EXPECT_FALSE(p.IsCtrlDisabledByJustGuard());
  EXPECT_FALSE(p.IsInDuelFreeze());
}

TEST_F(ControlEvents, SimultaneousDisableRequestsLeaveBothSidesInControl) {
  struct Case {
    const char* name;
    bool side0Asks, side1Asks;
    bool p0, p1;
  };
  const Case cases[] = {
      {"both ask", true, true, true, true},
      {"side 0 asks", true, false, true, false},
      {"side 1 asks", false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.Fighter(0).EnterReadyState();
    f.Fighter(1).EnterReadyState();
    if (c.side0Asks) {
      EXPECT_EQ(f.Fighter(0).RequestDisableCtrl(2), 1);
    }
    if (c.side1Asks) {
      EXPECT_EQ(f.Fighter(1).RequestDisableCtrl(2), 1);
    }
    Frames();
    EXPECT_EQ(f.Fighter(0).IsCtrlEnabled(), c.p0);
    EXPECT_EQ(f.Fighter(1).IsCtrlEnabled(), c.p1);
  }
  // Without an opponent nothing is posted.
  kxPlayer alone;
  alone.SetSide(0);
  EXPECT_EQ(alone.RequestDisableCtrl(2), 0);
  const size_t before = f.events.size();
  Frames();
  EXPECT_EQ(f.events.size(), before);
}

TEST_F(ControlEvents, ReadyStateChangesOnlyOnAChange) {
  kxPlayer& p = f.Fighter(0);
  p.EnableBodyCapsule();
  p.EnterReadyState();  // already enabled: the shapes stay as they are
  EXPECT_TRUE(p.IsCtrlEnabled());
  p.LeaveReadyState();
  EXPECT_FALSE(p.IsCtrlEnabled());
  p.LeaveReadyState();
  EXPECT_FALSE(p.IsCtrlEnabled());
  p.EnterReadyState();
  EXPECT_TRUE(p.IsCtrlEnabled());
}

TEST_F(ControlEvents, PracticeSettingsApplyOnlyInPractice) {
  for (int32_t mode : {1, 3}) {
    SCOPED_TRACE(mode);
    f.Duel().GetDuelParam().SetMode(mode);
    f.Fighter(0).Ctrl();  // clears an earlier application
    kxPostEventTo("PracSetChanged", 0, 0);
    Frames();
    EXPECT_EQ(f.Fighter(0).IsPracticeApplied(), mode == 3);
    EXPECT_EQ(f.Fighter(1).IsPracticeApplied(), mode == 3);
  }
}

// A support character that records the practice calls it gets.
class PracticeSupport : public kxSupportChara {
 public:
  using kxSupportChara::kxSupportChara;
  void ApplyPracticeSettings(const kxDuelPracticeSettings&) override { calls.push_back("settings"); }
  void ResetForPractice() override { calls.push_back("reset"); }
  std::vector<std::string> calls;
};

TEST_F(ControlEvents, TheNextCtrlHandsThePracticeSettingsToTheSupportCharacter) {
  struct Case {
    int32_t option, secondOption;
    std::vector<std::string> calls;
  };
  const Case cases[] = {{1, 0, {"settings", "reset"}}, {1, 1, {"settings"}}, {0, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.option << "," << c.secondOption);
    kxPlayer helper;
    PracticeSupport practiceSupport(&helper);
    f.Duel().GetSideSlot(1).SetSupport(&practiceSupport);
    kxDuelParam& param = f.Duel().GetDuelParam();
    param.SetMode(3);
    param.practice.supportOption = c.option;
    param.practice.supportSecondOption = c.secondOption;
    f.Fighter(1).ApplyPracticeSettings();
    EXPECT_TRUE(practiceSupport.calls.empty());  // not before the fighter's control step
    f.Fighter(1).Ctrl();
    f.Fighter(1).Ctrl();  // once per application
    EXPECT_EQ(practiceSupport.calls, c.calls);
    EXPECT_FALSE(f.Fighter(1).IsPracticeApplied());
    f.Duel().GetSideSlot(1).SetSupport(nullptr);
  }
}

TEST_F(ControlEvents, BattleNotices) {
  kxPostEventTo("StartGimmickZovidad", 0, 1);
  kxPostEventTo("BurnedByAirFriction", 0, 1);
  Frames();
  EXPECT_EQ(f.Fighter(0).IsGimmickZovidad(), 1);
  EXPECT_EQ(f.sound.played, (std::vector<int32_t>{4173}));  // side 1 only
  kxPostEventTo("EndGimmickZovidad", 0, 0);
  Frames();
  EXPECT_EQ(f.Fighter(0).IsGimmickZovidad(), 0);
}

}  // namespace
