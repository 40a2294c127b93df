// The fighter's duel items (picking one up, handing them over, dropping one
// at a free place, the count that throws), the side's start conditions a
// practice reset applies, a support character's activation and the
// time-stop queries of a side.
#include <gtest/gtest.h>

#include <vector>

#include "battle/duelmanager/kxdueljudge.h"
#include "battle/duelmanager/kxduelobjectmanager.h"
#include "battle/duelmanager/kxplayeritemstock.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxhealthrequest.h"
#include "duelframe.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxframework.h"

namespace {

using namespace testsupport;

// A fighter that records the status conditions it is asked to start.
class ConditionFighter : public kxPlayer {
 public:
  void AddHealthRequest(const kxHealthRequest& r) override { requests.push_back(r.conditionId); }
  std::vector<int32_t> requests;
};

// A duel in its first round whose item kinds are in play; fighter 0 holds
// the one item of kind 1 a round starts with.
class FighterItems : public testing::Test {
 protected:
  FighterItems() {
    f.Duel().SetupJudge();
    f.Duel().GetJudge().BeginRound();
    f.Duel().GetJudge().SetActive();
    f.Fighter(0).itemStock.Mark(1);
    f.Fighter(0).itemStock.Reset();
  }
  kxDuelObjectManager& Items() { return f.Duel().GetObjectManager(); }
  int32_t Lying(int32_t kind) {
    int32_t n = 0;
    for (const kxDuelItem& item : Items().GetKind(kind).items) n += item.state == kxDuelItem::kLying ? 1 : 0;
    return n;
  }
  // Counts `n` more items of kind 1 into `stock`.
  static void Give(kxPlayerItemStock* stock, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      kxPlayerItemStock giver;
      giver.ResetCounts();
      giver.Transfer(1, stock);
    }
  }
  DuelFrame f;
};

TEST_F(FighterItems, UsingItemsMovesAtMostTwoAndTheLastOneClearsTheFlag) {
  struct Case {
    const char* what;
    int32_t held;
    int32_t moved;
    int32_t flag;
    int32_t conditions;  // starts of the given condition
  } const cases[] = {
      {"none held", 0, 0, 1, 0},
      {"the last one", 1, 1, 0, 1},
      {"two, both go", 2, 2, 0, 1},
      {"three, one stays", 3, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConditionFighter user;
    kxPlayerItemStock nowhere;
    user.itemStock.ResetCounts();
    user.itemStock.Transfer(1, &nowhere);  // from the round's one item to none
    Give(&user.itemStock, c.held);
    ASSERT_EQ(user.itemStock.GetCount(1), c.held);
    kxPlayerItemStock receiver;
    receiver.ResetCounts();
    EXPECT_EQ(user.UseItems(&receiver, 30), c.moved);
    EXPECT_EQ(receiver.GetCount(1), 1 + c.moved);
    EXPECT_EQ(user.itemStock.GetCount(1), c.held - c.moved);
    EXPECT_EQ(user.GetItemFlag(), c.flag);
    EXPECT_EQ(static_cast<int32_t>(user.requests.size()), c.conditions);
    if (c.conditions > 0) {
      EXPECT_EQ(user.requests[0], 30);
    }
  }
}

// The judge tallies what a side hands over, and nothing for the other side.
TEST_F(FighterItems, TheJudgeTalliesTheItemsASideHandsOver) {
  kxPlayer& p = f.Fighter(1);
  kxDuelJudge& judge = f.Duel().GetJudge();
  const int32_t before0 = judge.GetSideTally(0), before1 = judge.GetSideTally(1);
  kxPlayerItemStock receiver;
  receiver.ResetCounts();
  Give(&p.itemStock, 2);
  const int32_t held = p.itemStock.GetCount(1);
  ASSERT_GE(held, 2);
  EXPECT_EQ(p.UseItems(&receiver, 30), 2);
  EXPECT_EQ(judge.GetSideTally(1), before1 + 2);
  EXPECT_EQ(judge.GetSideTally(0), before0);
}

TEST_F(FighterItems, AFighterPicksUpTheItemItStandsOnAndDropsItAgainWhereItStands) {
  kxPlayer& p = f.Fighter(0);
  // Thrown from the fighter, the item lands somewhere along the duel axis.
  ASSERT_EQ(p.itemStock.Use(1, p.GetPositionRef(), 1), 1);
  for (int i = 0; i < 120 && Lying(1) == 0; ++i) f.Step();
  ASSERT_EQ(Lying(1), 1);
  const zokxVector3 lying = Items().GetKind(1).items[0].position;

  // Away from it nothing is picked up; on it the item comes back.
  p.SetPosition(zokxVector3(lying.x + 400.0f, lying.y, lying.z));
  p.PlaceItem();
  EXPECT_EQ(p.itemStock.GetCount(1), 0);
  p.SetPosition(lying);
  p.PlaceItem();
  EXPECT_EQ(p.itemStock.GetCount(1), 1);
  EXPECT_EQ(Lying(1), 0);
  EXPECT_EQ(p.GetItemFlag(), 1);

  // Dropped on a free spot, it lies right there; then nothing is left to
  // drop.
  p.SetPosition(zokxVector3(0.0f, 50.0f, 0.0f));
  EXPECT_TRUE(p.TryDropItem());
  EXPECT_EQ(p.itemStock.GetCount(1), 0);
  ASSERT_EQ(Lying(1), 1);
  const zokxVector3 dropped = Items().GetKind(1).items[0].position;
  EXPECT_FLOAT_EQ(dropped.x, 0.0f);
  EXPECT_FLOAT_EQ(dropped.y, 50.0f);
  EXPECT_FALSE(p.TryDropItem());
}

TEST_F(FighterItems, ADropMovesOffAnItemLyingThereAndStaysInsideTheArea) {
  kxPlayer& p = f.Fighter(0);
  // Another stock drops the second item of the kind where the fighter
  // stands.
  kxPlayerItemStock other;
  other.ResetCounts();
  ASSERT_EQ(other.Drop(1, p.GetPositionRef()), 1);
  ASSERT_EQ(Lying(1), 1);
  EXPECT_TRUE(p.TryDropItem());
  ASSERT_EQ(Lying(1), 2);
  const zokxVector3 a = Items().GetKind(1).items[0].position;
  const zokxVector3 b = Items().GetKind(1).items[1].position;
  const float r = Items().GetPickupRadius(1);
  EXPECT_GE((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y), r * r * 0.99f);
}

TEST_F(FighterItems, AFighterOutsideTheAreaDropsOnItsEdge) {
  kxPlayer& p = f.Fighter(0);
  p.SetPosition(zokxVector3(5000.0f, 0.0f, 0.0f));
  EXPECT_TRUE(p.TryDropItem());
  ASSERT_EQ(Lying(1), 1);
  const zokxVector3 at = Items().GetKind(1).items[0].position;
  EXPECT_NEAR(at.x, Items().GetAreaCentre().x + Items().GetAreaRadius() * 0.8f, 1e-2f);
  EXPECT_NEAR(at.y, Items().GetAreaCentre().y, 1e-2f);
}

TEST_F(FighterItems, TheCountThrowsOneOnceTwoAreHeld) {
  kxPlayer& p = f.Fighter(0);
  EXPECT_EQ(p.GetItemCount(), 1);
  EXPECT_EQ(p.itemStock.GetCount(1), 1);
  Give(&p.itemStock, 1);
  ASSERT_EQ(p.itemStock.GetCount(1), 2);
  EXPECT_EQ(p.GetItemCount(), 1);  // the answer of the throw
  EXPECT_EQ(p.itemStock.GetCount(1), 1);
  EXPECT_EQ(Items().GetKind(1).items[0].state, kxDuelItem::kFlying);
}

// Knocked down, a fighter with two or more items of kind 1 throws one out
// of its stock; with one it keeps it.
TEST_F(FighterItems, AKnockDownThrowsOneOutOnceTwoAreHeld) {
  struct Case {
    const char* what;
    int32_t held, left;
    bool thrown;
  };
  for (const Case& c : {Case{"one held", 1, 1, false}, Case{"two held", 2, 1, true}}) {
    SCOPED_TRACE(c.what);
    kxPlayer& p = f.Fighter(0);
    p.itemStock.Reset();
    Give(&p.itemStock, c.held - 1);
    ASSERT_EQ(p.itemStock.GetCount(1), c.held);
    p.DropItemOnKnockDown();
    EXPECT_EQ(p.itemStock.GetCount(1), c.left);
    EXPECT_EQ(Items().GetKind(1).items[0].state == kxDuelItem::kFlying, c.thrown);
  }
}

TEST(StartConditions, APracticeResetStartsTheSidesRequestsAndCondition19OnlyWhenLetThrough) {
  struct Case {
    const char* what;
    float condition19Value;
    std::vector<int32_t> started;
  } const cases[] = {
      {"condition 19 held back", 0.0f, {4, 7}},
      {"condition 19 let through", -1.0f, {4, 19, 7, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DuelFrame f;
    kxDuelInput* setting = f.Duel().GetDuelParam().GetPlayerParam(1);
    kxHealthRequest start[2];
    start[0].conditionId = 4;
    start[1].conditionId = 19;
    setting->SetRequests(start, 2, nullptr, 0);
    kxHealthRequest options[3];
    options[0].conditionId = 7;
    options[2].conditionId = 19;
    setting->SetItemRequests(options, 3);
    setting->SetItemValue(3, c.condition19Value);
    ConditionFighter p;
    p.SetSide(1);
    p.ResetDamageState();
    EXPECT_EQ(p.requests, c.started);
  }
}

TEST(StartConditions, ASupportCharacterTakesTheSupportRecordsRequests) {
  DuelFrame f;
  kxHealthRequest support[3];
  support[0].conditionId = 19;
  support[2].conditionId = 12;
  f.Duel().GetDuelParam().GetPlayerParam(0)->SetRequests(nullptr, 0, support, 3);
  ConditionFighter p;
  p.SetSide(0);
  p.ApplySupportInitialConditions();
  EXPECT_EQ(p.requests, (std::vector<int32_t>{19, 12}));
}

TEST(SupportActivation, ALeftSupportCharacterNoLongerHearsItsSidesControlSwitch) {
  DuelHarness h;
  h.Start(5, false);
  kxPlayer& p = h.Fighter(0);
  h.Step();
  // A posted switch arrives within two frames at 60 frames per second.
  auto twoFrames = [&h]() {
    h.Step();
    h.Step();
  };
  p.Deactivate();
  EXPECT_FALSE(p.IsCtrlEnabled());
  EXPECT_FALSE(p.IsInputEnabled());
  p.PostEnableCtrl(0);
  twoFrames();
  EXPECT_FALSE(p.IsCtrlEnabled());
  // Back on the stage it is ready at once and hears the switches again.
  p.Activate();
  EXPECT_TRUE(p.IsCtrlEnabled());
  p.LeaveReadyState();
  p.PostEnableCtrl(0);
  twoFrames();
  EXPECT_TRUE(p.IsCtrlEnabled());
}

TEST(TimeStopQueries, EachSideReadsItsOwnWords) {
  struct Case {
    const char* what;
    int32_t stopping, stopped, skipped;  // side 0's words
    bool active, isSkipped, isStopped;
  } const cases[] = {
      {"nothing", 0, 0, 0, false, false, false},
      {"holds a stop", 1, 0, 0, true, false, false},
      {"stopped", 0, 1, 0, true, false, true},
      {"skipped", 0, 0, 1, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DuelFrame f;
    kxDuelTimeStopManager& stop = f.Duel().GetTimeStopManager();
    stop.stopping[0] = c.stopping;
    stop.stopped[0] = c.stopped;
    stop.SetSideSkipped(0, c.skipped);
    EXPECT_EQ(f.Fighter(0).IsTimeStopActive(), c.active);
    EXPECT_EQ(f.Fighter(0).IsTimeSkipped(), c.isSkipped);
    EXPECT_EQ(f.Fighter(0).IsStopped(), c.isStopped);
    // The other side's words are its own.
    EXPECT_FALSE(f.Fighter(1).IsTimeStopActive());
    EXPECT_FALSE(f.Fighter(1).IsTimeSkipped());
    EXPECT_FALSE(f.Fighter(1).IsStopped());
  }
}

}  // namespace
