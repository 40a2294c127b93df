#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelobjectmanager.h"
#include "battle/duelmanager/kxplayeritemstock.h"
#include "battle/kxbattledirectionmanager.h"
#include "duelframe.h"
#include "effects/zokxeffectmanager.h"

namespace {

using testsupport::DuelFrame;
using D = kxBattleDirectionManager;

// A duel in its first round with the item kinds set up.
class ItemTest : public ::testing::Test {
 protected:
  ItemTest() {
    f.Duel().SetupJudge();
    f.Duel().GetJudge().BeginRound();
    f.Duel().GetJudge().SetActive();
  }
  kxDuelObjectManager& items() { return f.Duel().GetObjectManager(); }
  const kxDuelItem& Item(int32_t kind, int32_t index) { return items().GetKind(kind).items[index]; }
  zokxEffectManager& effects() { return *zokxEffectManager::GetInstance(); }
  // Throws a kind-1 item from `from` along the duel axis and lets it land.
  void ThrowAndLand(const zokxVector3& from) {
    stock.Mark(1);
    stock.Reset();
    ASSERT_EQ(stock.Use(1, from, 1), 1);
    for (int i = 0; i < 60 && Item(1, 0).state == kxDuelItem::kFlying; ++i) f.Step();
    ASSERT_EQ(Item(1, 0).state, kxDuelItem::kLying);
  }
  DuelFrame f;
  kxPlayerItemStock stock;
};

TEST_F(ItemTest, KindZeroAppearsEveryTenSecondsTheFirstSilently) {
  stock.Mark(0);
  stock.Mark(1);
  struct Spawn {
    int32_t elapsed;
    size_t sounds;
  };
  std::vector<Spawn> spawns;
  for (int frame = 0; frame < 2400; ++frame) {
    const int32_t before = items().GetKind(0).spawnedCount;
    f.Step();
    const int32_t after = items().GetKind(0).spawnedCount;
    ASSERT_LE(after - before, 1);
    if (after != before) spawns.push_back({f.Duel().GetJudge().GetElapsedSeconds(), f.sound.played.size()});
  }
  ASSERT_EQ(spawns.size(), 3u);
  EXPECT_EQ(spawns[0].elapsed, 0);
  EXPECT_EQ(spawns[1].elapsed, 10);
  EXPECT_EQ(spawns[2].elapsed, 20);
  EXPECT_EQ(spawns[0].sounds, 0u);
  EXPECT_EQ(f.sound.played, (std::vector<int32_t>{kxDuelObjectManager::kSoundSpawn, kxDuelObjectManager::kSoundSpawn}));
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const kxDuelItem& item = Item(0, i);
    EXPECT_EQ(item.state, kxDuelItem::kLying);
    // Within 80% of the 650 radius, on the floor, shown by both effects.
    EXPECT_LT(std::fabs(item.position.x), 520.0f);
    EXPECT_LT(std::fabs(item.position.y), 520.0f);
    EXPECT_EQ(item.position.z, 0.0f);
    ASSERT_NE(effects().FindEffect(item.bodyHandle), nullptr);
    EXPECT_EQ(effects().FindEffect(item.bodyHandle)->effectId, 88);
    EXPECT_EQ(effects().FindEffect(item.markerHandle)->effectId, 91);
  }
  // Kind 1 never appears by itself and has no stock-full presentation.
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(Item(1, i).state, kxDuelItem::kTaken);
  EXPECT_EQ(items().ShowStockFull(1, zokxVector3(0, 0, 0)), 0);
  EXPECT_EQ(items().ShowStockFull(0, zokxVector3(0, 0, 0)), 1);
}

TEST_F(ItemTest, AThrowOutwardLandsOnTheAreaEdge) {
  ThrowAndLand(zokxVector3(600.0f, 0.0f, 0.0f));
  const kxDuelItem& item = Item(1, 0);
  EXPECT_FLOAT_EQ(item.position.x, 650.0f);
  EXPECT_FLOAT_EQ(item.position.y, 0.0f);
  EXPECT_EQ(item.position.z, 0.0f);
  EXPECT_EQ(item.velocityX, 0.0f);
  EXPECT_EQ(stock.GetCount(1), 0);
  EXPECT_EQ(f.sound.played, std::vector<int32_t>{kxDuelObjectManager::kSoundThrow});
  ASSERT_NE(effects().FindEffect(item.markerHandle), nullptr);
  EXPECT_EQ(effects().FindEffect(item.markerHandle)->effectId, 139);
  // The effects follow the item.
  EXPECT_FLOAT_EQ(effects().FindEffect(item.bodyHandle)->position.x, 650.0f);
}

TEST_F(ItemTest, PickUpNeedsARoundInPlayAndVisibleItems) {
  ThrowAndLand(zokxVector3(0.0f, 0.0f, 0.0f));
  const zokxVector3 at = Item(1, 0).position;
  const zokxVector3 near(at.x + 60.0f, at.y + 60.0f, 300.0f);  // height is ignored
  const zokxVector3 far(at.x + 80.0f, at.y + 80.0f, 0.0f);
  struct Case {
    const char* name;
    std::function<void()> set, undo;
    zokxVector3 from;
    int32_t canPickUp;
  } const cases[] = {
      {"in reach", [] {}, [] {}, near, 1},
      {"out of reach", [] {}, [] {}, far, 0},
      {"under a direction", [] { D::BeginDirection(0, 6); }, [] { D::EndDirection(6); }, near, 0},
      {"judge inactive", [&] { f.Duel().GetJudge().SetInactive(); }, [&] { f.Duel().GetJudge().SetActive(); }, near, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    EXPECT_EQ(items().CanPickUp(1, c.from, -1), c.canPickUp);
    EXPECT_EQ(items().CanPickUp(1, c.from, 0), c.canPickUp);
    c.undo();
  }
  // Hidden items keep their effects, hidden.
  D::BeginDirection(0, 6);
  EXPECT_TRUE(effects().IsHidden(Item(1, 0).bodyHandle));
  EXPECT_EQ(items().PickUp(1, near, -1), 0);
  D::EndDirection(6);
  EXPECT_FALSE(effects().IsHidden(Item(1, 0).bodyHandle));

  // After the round's result nothing is picked up.
  f.Fighter(1).koFlag = 1;
  f.Step();
  EXPECT_EQ(items().CanPickUp(1, near, -1), 0);
  EXPECT_EQ(stock.Place(1, near), 0);
}

TEST_F(ItemTest, TheStockCountsWhatItPicksUpAndThrows) {
  stock.Mark(0);
  EXPECT_EQ(stock.GetFlag(0), 1);
  stock.Reset();
  EXPECT_EQ(stock.GetCount(0), 0);
  EXPECT_EQ(stock.GetCount(1), 1);
  EXPECT_EQ(stock.GetFlag(0), 1);  // kept

  // Three kind-0 items appear; picking all up fills the stock.
  f.Steps(1900);
  ASSERT_EQ(items().GetKind(0).spawnedCount, 3);
  f.sound.played.clear();
  EXPECT_EQ(stock.CanPlace(0), 1);  // the item nearest the origin
  EXPECT_FALSE(stock.IsFull(0));
  for (int32_t i = 0; i < 3; ++i) {
    if (Item(0, i).state != kxDuelItem::kLying) continue;
    EXPECT_EQ(stock.Place(0, Item(0, i).position), 1);
  }
  EXPECT_EQ(stock.GetCount(0), 3);
  EXPECT_TRUE(stock.IsFull(0));
  EXPECT_EQ(f.sound.played,
            (std::vector<int32_t>{kxDuelObjectManager::kSoundPickUpKind0, kxDuelObjectManager::kSoundPickUpKind0,
                                  kxDuelObjectManager::kSoundStockFull}));
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Item(0, i).bodyHandle, -1);  // picked up: effects stopped

  kxPlayerItemStock other;
  EXPECT_EQ(stock.Transfer(0, &other), 1);
  EXPECT_EQ(other.GetCount(0), 1);
  EXPECT_EQ(stock.GetCount(0), 2);
  stock.ResetCounts();
  EXPECT_EQ(stock.GetCount(0), 0);
  EXPECT_EQ(stock.GetCount(1), 1);
  EXPECT_EQ(stock.GetFlag(0), 0);
  EXPECT_EQ(stock.Transfer(0, &other), 0);  // empty
  stock.SetKindActive(0);
  EXPECT_EQ(items().GetKind(0).spawnedCount, 0);
}

TEST_F(ItemTest, ScatterSpreadsEveryHeldItemAroundTheAxis) {
  stock.Mark(1);
  stock.Reset();
  // Kind 1 items are never free, so only another stock adds one.
  EXPECT_EQ(stock.Add(1), 0);
  kxPlayerItemStock other;
  other.ResetCounts();
  ASSERT_EQ(other.Transfer(1, &stock), 1);
  ASSERT_EQ(stock.GetCount(1), 2);
  EXPECT_EQ(stock.Scatter(1, zokxVector3(0, 0, 0), 0), 1);
  EXPECT_EQ(stock.GetCount(1), 0);
  for (int32_t i = 0; i < 2; ++i) {
    const kxDuelItem& item = Item(1, i);
    EXPECT_EQ(item.state, kxDuelItem::kFlying);
    // Forward 0: against the axis (+x), within 30 degrees.
    const float angle = std::atan2(item.velocityY, -item.velocityX);
    EXPECT_LT(item.velocityX, 0.0f);
    EXPECT_LE(std::fabs(angle), 0.5236f);
  }
  EXPECT_EQ(stock.Scatter(1, zokxVector3(0, 0, 0), 1), 0);  // nothing held
}

TEST_F(ItemTest, KindTwoIsRefusedEverywhere) {
  const zokxVector3 o(0, 0, 0);
  kxPlayerItemStock other;
  EXPECT_EQ(stock.GetCount(2), -1);
  EXPECT_EQ(items().GetCapacity(2), -1);
  EXPECT_EQ(items().GetPickupRadius(2), -1.0f);
  const std::pair<const char*, std::function<int32_t()>> ops[] = {
      {"GetFlag", [&] { return stock.GetFlag(2); }},
      {"Add", [&] { return stock.Add(2); }},
      {"Place", [&] { return stock.Place(2, o); }},
      {"CanPlace", [&] { return stock.CanPlace(2); }},
      {"IsFull", [&] { return static_cast<int32_t>(stock.IsFull(2)); }},
      {"Transfer", [&] { return stock.Transfer(2, &other); }},
      {"Use", [&] { return stock.Use(2, o, 1); }},
      {"Scatter", [&] { return stock.Scatter(2, o, 1); }},
      {"ReserveItem", [&] { return items().ReserveItem(2, -1); }},
      {"Throw", [&] { return items().Throw(2, o, zokxVector3(1, 0, 0)); }},
      {"FindNearest", [&] { return items().FindNearest(2, o, nullptr); }},
  };
  for (const auto& op : ops) {
    SCOPED_TRACE(op.first);
    EXPECT_EQ(op.second(), 0);
  }
  stock.Mark(2);
  stock.SetKindActive(2);
  EXPECT_EQ(stock.GetFlag(2), 0);
}

}  // namespace
