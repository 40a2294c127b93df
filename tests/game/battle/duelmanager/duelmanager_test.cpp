#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxplayerctrlthread.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer.h"
#include "database/kxplayerparam.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "stagepolygonbuilder.h"

namespace {

// Moves one coordinate (0 x, 1 y, 2 z) of a fighter's position.
void SetCoord(kxPlayer* p, int axis, float value) {
  zokxVector3 q = p->GetPositionRef();
  if (axis == 0) q.x = value;
  if (axis == 1) q.y = value;
  if (axis == 2) q.z = value;
  p->SetPosition(q);
}

// A fighter that records what the duel manager and its side ask of it.
class RecordingFighter : public kxPlayer {
 public:
  void OnLifeLost(float amount) override { lifeLost.push_back(amount); }
  void CtrlAnmAndMove0Work() override {
    ++anmSteps;
    workerThread = std::this_thread::get_id();
  }
  void AfterCharacterCollisionWork() override { ++collisionSteps; }
  void AddHealthRequest(const kxHealthRequest& r) override { requests.push_back(r.conditionId); }
  void ApplyAnmOffsetsTo(kxPlayer* other) override { pairedWith = other; }
  kxPlayer* GetStand() const override { return stand; }
  // Carries one byte: the first byte of entry 0's first item.
  void LoadCarryOver(const kxDuelCarryOverRecord& record) override {
    const auto& items = record.entries[0].items;
    carried = items.empty() ? -1 : items[0].bytes[0];
  }
  void StoreCarryOver(kxDuelCarryOverRecord* record) const override {
    record->entries[0].items.assign(1, kxDuelCarryOverEntry::Item32{});
    record->entries[0].items[0].bytes[0] = static_cast<uint8_t>(carried);
  }
  kxPlayer* pairedWith = nullptr;
  RecordingFighter* stand = nullptr;
  int32_t carried = -1;
  std::vector<float> lifeLost;
  std::atomic<int> anmSteps{0};
  std::atomic<int> collisionSteps{0};
  std::thread::id workerThread;
  std::vector<int32_t> requests;
};

// Character rows of the fighters the tests use: id 7 has 1500 life; other
// ids have no row.
class Rows : public kxPlayerParam {
 public:
  Rows() { row7.maxLife = 1500; }
  const kxPlayerParamRow* GetRowById(int32_t id) const override { return id == 7 ? &row7 : nullptr; }
  kxPlayerParamRow row7{};
};

TEST(DuelSideSlot, LifeOperationsStayWithinZeroAndMax) {
  RecordingFighter f;
  kxDuelSideSlot slot;
  EXPECT_EQ(slot.GetLife(), 0.0f);  // no entry: every query gives 0
  slot.SubLife(5.0f);
  slot.AddPlayer(nullptr);
  EXPECT_EQ(slot.GetPlayer(), nullptr);
  slot.AddPlayer(&f);  // no character tables: 1000 life
  EXPECT_EQ(slot.GetMaxLife(), 1000.0f);

  slot.SetLife(100.0f);
  slot.SubLife(30.0f);
  EXPECT_EQ(slot.GetLife(), 70.0f);
  slot.SubLife(500.0f);  // beyond the life: 0, and only 70 were removed
  EXPECT_EQ(slot.GetLife(), 0.0f);
  slot.SubLife(10.0f);  // nothing left to remove
  EXPECT_EQ(f.lifeLost, (std::vector<float>{30.0f, 70.0f, 0.0f}));

  slot.SetLife(990.0f);
  slot.AddLife(50.0f);
  EXPECT_EQ(slot.GetLife(), 1000.0f);
  slot.SetLife(-1.0f);
  EXPECT_EQ(slot.GetLife(), 0.0f);
  slot.RemovePlayer(&f);
  EXPECT_EQ(slot.GetPlayer(), nullptr);
}

TEST(DuelSideSlot, MaxLifeComesFromTheRowUntilTheRoundReset) {
  Rows rows;
  kxGame::Get().owned.playerParam = &rows;
  RecordingFighter withRow, withoutRow;
  withRow.SetCharaId(7);
  withoutRow.SetCharaId(9);
  kxDuelManager duel;
  duel.GetSideSlot(0).AddPlayer(&withRow);
  duel.GetSideSlot(1).AddPlayer(&withoutRow);
  EXPECT_EQ(duel.GetSideSlot(0).GetMaxLife(), 1500.0f);
  EXPECT_EQ(duel.GetSideSlot(0).GetLife(), 1500.0f);
  EXPECT_EQ(duel.GetSideSlot(1).GetMaxLife(), 1000.0f);
  duel.GetSideSlot(0).SubLife(200.0f);
  duel.ResetRound();
  EXPECT_EQ(duel.GetSideSlot(0).GetLife(), 1000.0f);
  EXPECT_EQ(duel.GetSideSlot(0).GetMaxLife(), 1000.0f);
  kxGame::Get().owned.playerParam = nullptr;
}

// The duel manager with fighters made by the factory: ids 1-99 make
// recording fighters, id 100 makes nothing.
class DuelSides : public ::testing::Test {
 protected:
  static kxCharacterBase* Create(int32_t id) { return id == 100 ? nullptr : kxNew<RecordingFighter>(); }
  void SetUp() override { kxCharacterFactory::SetOverride(&Create); }
  void TearDown() override {
    duel.Clear();
    kxCharacterFactory::SetOverride(nullptr);
  }
  void Files(int32_t side, int32_t fighter, int32_t support) {
    duel.GetFighterFileSet(side).charaId = fighter;
    duel.GetSupportFileSet(side).charaId = support;
  }
  RecordingFighter* Fighter(int32_t side) { return static_cast<RecordingFighter*>(duel.GetPlayer(side)); }
  RecordingFighter* Support(int32_t side) {
    kxSupportChara* s = duel.GetSupport(side);
    return s != nullptr ? static_cast<RecordingFighter*>(s->GetFighter()) : nullptr;
  }
  kxDuelManager duel;
};

TEST_F(DuelSides, CreateSideMakesFighterAndSupportOnlyWhenBothExist) {
  struct Case {
    const char* name;
    int32_t fighter, support;
    bool hasFighter, hasSupport;
  } const cases[] = {
      {"fighter and support", 3, 4, true, true},  {"no character", 0, 4, false, false},
      {"fighter not made", 100, 4, false, false}, {"support not made", 3, 100, true, false},
      {"no support", 3, 0, true, false},
  };
  for (const Case& c : cases) {
    Files(0, c.fighter, c.support);
    kxHealthRequest r;
    r.conditionId = 12;
    duel.GetDuelParam().GetPlayerParam(0)->SetRequests(nullptr, 0, &r, 1);
    duel.CreateSide(0, 0);
    EXPECT_EQ(duel.GetPlayer(0) != nullptr, c.hasFighter) << c.name;
    EXPECT_EQ(duel.GetSupport(0) != nullptr, c.hasSupport) << c.name;
    if (c.hasFighter) {
      EXPECT_EQ(Fighter(0)->GetCharaId(), c.fighter) << c.name;
      EXPECT_EQ(Fighter(0)->isSupport, 0) << c.name;
    }
    if (c.hasSupport) {
      EXPECT_EQ(Support(0)->isSupport, 1) << c.name;
      EXPECT_EQ(Support(0)->requests, std::vector<int32_t>{12}) << c.name;
      EXPECT_EQ(duel.GetSupport(0)->GetSide(), 0) << c.name;
    }
    duel.DestroySide(0);
    EXPECT_EQ(duel.GetPlayer(0), nullptr) << c.name;
    EXPECT_EQ(duel.GetSupport(0), nullptr) << c.name;
  }
}

TEST_F(DuelSides, LinkEnemiesPairsFightersAndSupports) {
  Files(0, 3, 4);
  Files(1, 5, 0);
  duel.CreateSide(0, 0);
  duel.CreateSide(1, 1);
  duel.LinkEnemies();
  EXPECT_EQ(Fighter(0)->enemy, Fighter(1));
  EXPECT_EQ(Fighter(1)->enemy, Fighter(0));
  EXPECT_EQ(duel.GetSupport(0)->GetEnemy(), Fighter(1));
  EXPECT_EQ(Support(0)->enemy, Fighter(1)) << "the support's body";
  duel.GetSupport(0)->SetLockedOpponent(Fighter(1));
  // A side destroyed between bouts (the team battle's loser) leaves the
  // other fighter and its support, which stay and keep running, without a
  // link to it until the next pairing.
  duel.DestroySide(1);
  EXPECT_EQ(Fighter(0)->enemy, nullptr);
  EXPECT_EQ(duel.GetSupport(0)->GetEnemy(), nullptr);
  EXPECT_EQ(duel.GetSupport(0)->GetLockedOpponent(), nullptr);
  EXPECT_EQ(Support(0)->enemy, nullptr) << "the support's body";
}

TEST_F(DuelSides, PairingAndCarryOverNeedTheirFighters) {
  Files(0, 3, 0);
  Files(1, 5, 0);
  duel.CreateSide(0, 0);
  duel.CreateSide(1, 1);
  duel.PairPlayers();
  EXPECT_EQ(Fighter(0)->pairedWith, Fighter(1));
  EXPECT_EQ(Fighter(1)->pairedWith, Fighter(0));

  // Side 1's fighter takes record A, its Stand record B, and gives them back.
  RecordingFighter stand;
  Fighter(1)->stand = &stand;
  duel.GetCarryOverA().entries[0].items.assign(1, {{7}});
  duel.GetCarryOverB().entries[0].items.assign(1, {{9}});
  duel.ApplySideData();
  EXPECT_EQ(Fighter(1)->carried, 7);
  EXPECT_EQ(stand.carried, 9);
  EXPECT_EQ(Fighter(0)->carried, -1);
  Fighter(1)->carried = 11;
  stand.carried = 13;
  duel.StoreSideData();
  EXPECT_EQ(duel.GetCarryOverA().entries[0].items[0].bytes[0], 11);
  EXPECT_EQ(duel.GetCarryOverB().entries[0].items[0].bytes[0], 13);

  // Without a side-1 fighter nothing is paired or carried.
  duel.DestroySide(1);
  Fighter(0)->pairedWith = nullptr;
  duel.PairPlayers();
  EXPECT_EQ(Fighter(0)->pairedWith, nullptr);
  duel.ClearSideData();
  duel.StoreSideData();
  EXPECT_TRUE(duel.GetCarryOverA().entries[0].items.empty());
}

TEST_F(DuelSides, ThreadsRunTheRequestedStepsAndJoinAtTheWait) {
  Files(0, 3, 0);  // side 0 without support: one thread
  Files(1, 5, 6);
  duel.CreateSide(0, 0);
  duel.CreateSide(1, 1);
  duel.StartPlayerCtrlThreads(0);
  duel.StartPlayerCtrlThreads(1);
  EXPECT_NE(duel.GetThread(0), nullptr);
  EXPECT_EQ(duel.GetThread(1), nullptr);
  EXPECT_NE(duel.GetThread(2), nullptr);
  EXPECT_NE(duel.GetThread(3), nullptr);
  EXPECT_EQ(Fighter(0)->threaded, 1);
  EXPECT_EQ(duel.GetThread(2)->GetSide(), 1);

  // No step handed over: the wait returns at once (it would block forever
  // on a slot without a step).
  duel.WaitPlayerTask();

  // Step 1 to side 0's fighter and side 1's support only.
  duel.RequestPlayerStep(kxPlayerCtrlThread::kStepAnmAndMove, 0, false);
  duel.RequestPlayerStep(kxPlayerCtrlThread::kStepAnmAndMove, 1, true);
  duel.WaitPlayerTask();
  EXPECT_EQ(Fighter(0)->anmSteps.load(), 1);
  EXPECT_EQ(Support(1)->anmSteps.load(), 1);
  EXPECT_EQ(Fighter(1)->anmSteps.load(), 0);
  EXPECT_NE(Fighter(0)->workerThread, std::this_thread::get_id());
  for (int i = 0; i < 4; ++i)
    if (duel.GetThread(i) != nullptr) {
      EXPECT_EQ(duel.GetThread(i)->GetStep(), 0) << i;
    }

  // A frame's two hand-overs for all three threads.
  for (int32_t step : {kxPlayerCtrlThread::kStepAnmAndMove, kxPlayerCtrlThread::kStepAfterCollision}) {
    duel.RequestPlayerStep(step, 0, false);
    duel.RequestPlayerStep(step, 1, false);
    duel.RequestPlayerStep(step, 1, true);
    duel.WaitPlayerTask();
  }
  EXPECT_EQ(Fighter(0)->anmSteps.load(), 2);
  EXPECT_EQ(Fighter(1)->collisionSteps.load(), 1);
  EXPECT_EQ(Support(1)->collisionSteps.load(), 1);

  // Destroying side 0 stops side 1's threads too.
  duel.DestroySide(0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(duel.GetThread(i), nullptr) << i;
  EXPECT_NE(duel.GetPlayer(1), nullptr);
  EXPECT_EQ(Fighter(1)->threaded, 0);  // runs its steps itself again
}

TEST_F(DuelSides, ReferencePointsFollowTheFighters) {
  Files(0, 3, 0);
  Files(1, 5, 0);
  duel.CreateSide(0, 0);
  duel.CreateSide(1, 1);
  kxDuelManager::Vec3 axis;
  EXPECT_EQ(duel.GetDuelAxis(&axis), 0);  // points coincide at the start

  SetCoord(Fighter(0), 0, -100.0f);
  SetCoord(Fighter(1), 0, 100.0f);
  SetCoord(Fighter(1), 2, 50.0f);  // heights do not count
  duel.ResetSidePoints(false);
  EXPECT_FLOAT_EQ(duel.GetPoint(0).x, -500.0f);
  EXPECT_FLOAT_EQ(duel.GetPoint(1).x, 500.0f);
  ASSERT_EQ(duel.GetDuelAxis(&axis), 1);
  EXPECT_FLOAT_EQ(axis.x, 1.0f);
  kxDuelManager::Vec3 fwd, side, up;
  ASSERT_EQ(duel.GetDuelBasis(&fwd, &side, &up), 1);
  EXPECT_FLOAT_EQ(side.y, 1.0f);
  EXPECT_FLOAT_EQ(up.z, 1.0f);

  // Within 30 units horizontally nothing moves.
  SetCoord(Fighter(0), 0, 40.0f);
  SetCoord(Fighter(0), 1, 20.0f);
  SetCoord(Fighter(1), 0, 60.0f);
  duel.Update();
  EXPECT_FLOAT_EQ(duel.GetPoint(0).x, -500.0f);
  EXPECT_FLOAT_EQ(duel.GetTarget(1).x, 500.0f);
  EXPECT_FLOAT_EQ(duel.GetPrevious(1).x, 500.0f);

  // Fighters that swap sides keep the order along the previous axis.
  SetCoord(Fighter(0), 0, 200.0f);
  SetCoord(Fighter(0), 1, 0.0f);
  SetCoord(Fighter(1), 0, -200.0f);
  duel.Update();
  EXPECT_FLOAT_EQ(duel.GetTarget(0).x, -500.0f);
  EXPECT_FLOAT_EQ(duel.GetTarget(1).x, 500.0f);

  // Eased focus: 40% of the way to the targets.
  SetCoord(Fighter(0), 0, 0.0f);
  SetCoord(Fighter(1), 0, 0.0f);
  SetCoord(Fighter(1), 1, 300.0f);
  duel.UpdateCameraFocus(false);
  EXPECT_FLOAT_EQ(duel.GetTarget(1).y, 650.0f);
  EXPECT_FLOAT_EQ(duel.GetPoint(1).y, 0.4f * 650.0f);
  EXPECT_FLOAT_EQ(duel.GetPoint(1).x, 500.0f * 0.6f);
}

// A battle that ends leaves no side points behind: the next duel starts
// without an axis, as a fresh duel does (a peer that played before must
// agree with one that did not).
TEST_F(DuelSides, ClearingTheDuelForgetsTheSidePoints) {
  Files(0, 3, 0);
  Files(1, 5, 0);
  duel.CreateSide(0, 0);
  duel.CreateSide(1, 1);
  SetCoord(Fighter(0), 0, -100.0f);
  SetCoord(Fighter(1), 0, 100.0f);
  duel.ResetSidePoints(false);
  kxDuelManager::Vec3 axis;
  ASSERT_EQ(duel.GetDuelAxis(&axis), 1);
  duel.Clear();
  EXPECT_EQ(duel.GetDuelAxis(&axis), 0);
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_EQ(duel.GetPoint(side).x, 0.0f);
    EXPECT_EQ(duel.GetTarget(side).x, 0.0f);
    EXPECT_EQ(duel.GetPrevious(side).x, 0.0f);
  }
}

TEST_F(DuelSides, SidePointsStandAroundTheStageCentre) {
  Files(0, 3, 0);
  Files(1, 5, 0);
  duel.CreateSide(0, 0);
  duel.CreateSide(1, 1);
  SetCoord(Fighter(0), 1, -100.0f);
  SetCoord(Fighter(1), 1, 100.0f);
  duel.ResetSidePoints(false);
  // Without a stage the points stand around the origin.
  duel.UpdateSidePoints();
  EXPECT_FLOAT_EQ(duel.GetPoint(0).y, -500.0f);
  testsupport::StagePolygonBuilder stage;
  stage.Start(0, zokxVector3(100, 0, 0)).Start(1, zokxVector3(300, 40, 20)).Install();
  duel.UpdateSidePoints();
  EXPECT_FLOAT_EQ(duel.GetPoint(0).x, 200.0f);
  EXPECT_FLOAT_EQ(duel.GetPoint(0).y, -480.0f);
  EXPECT_FLOAT_EQ(duel.GetPoint(1).y, 520.0f);
  EXPECT_FLOAT_EQ(duel.GetTarget(1).y, 520.0f);
}

TEST_F(DuelSides, SetupJudgeSkipsEmptyGoalsAndClearsCounters) {
  kxDuelRule& rule = duel.GetDuelParam().GetRule();
  rule.firstGoals[1].id = 32;
  rule.secondGoals[0].id = 48;
  rule.secondGoals[3].id = 33;
  rule.SetTimeLimit(60);
  duel.GetSideCounters(1)[17] = 4;
  duel.SetupJudge();
  EXPECT_EQ(duel.GetJudge().resultGoalCount, 1);
  EXPECT_EQ(duel.GetJudge().goalCount, 2);
  EXPECT_EQ(duel.GetJudge().goals[1].id, 33);
  EXPECT_EQ(duel.GetJudge().GetLimitSeconds(), 60);
  EXPECT_EQ(duel.GetSideCounters(1)[17], 0);
}

}  // namespace
