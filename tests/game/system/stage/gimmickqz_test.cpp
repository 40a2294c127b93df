// The sd06c stage's QZ creature on the generated gimmick file: the spot of
// the triggering side's fighter, the lock protocol with the fighters
// ("LockGimmickQZ", the attack on the tumble, the bind on the down, the
// loop while bound and "UnLockGimmickQZ" when the fighter gets free), and
// the drop's end when the battle stops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/stage/gimmick/kxstagegimmickqz.h"
#include "gimmickfixture.h"

namespace {

using gimmicktest::GimmickFixture;
using Qz = kxStageGimmickQZ;
using QzWithWarnings = gimmicktest::WithEndedWarnings<Qz>;

constexpr int32_t kWetlandIndex = 15;

// The spots lie at x = -600 + 200 i, y = 200.
float QzSpotX(int32_t spot) { return -600.0f + 200.0f * static_cast<float>(spot); }

class QzTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_6_WETLAND";
    row.damage = 30.0f;
    StartDuel(kWetlandIndex, {row});
    LoadFile(Qz::kFile, testsupport::BuildStageContainer(testsupport::QzSpecDesc()));
    kxFramework::Get().eventManager->AddListener(this, &QzTest::Heard);
  }
  void TearDown() override {
    kxFramework::Get().eventManager->RemoveListener(this);
    if (gimmick_ != nullptr) Remove(gimmick_);
    ClearHits();
    for (int32_t side = 0; side < 2; ++side) Act(side, kPlActNut);
    GimmickFixture::TearDown();
  }
  static void Heard(void* self, const kxEventRecord* event) {
    auto* test = static_cast<QzTest*>(self);
    if (event->nameHash == kxEventNameHash(Qz::kLockEvent)) test->heard.push_back("lock");
    if (event->nameHash == kxEventNameHash(Qz::kUnlockEvent)) test->heard.push_back("unlock");
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  // One frame: the gimmick, then the queued events.
  void Frame() {
    gimmick_->Update();
    kxFramework::Get().eventManager->Update();
  }
  template <class Done>
  int32_t RunUntil(Done done, int32_t limit = 3000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (done()) return n;
      Frame();
    }
    return -1;
  }
  void Act(int32_t side, int32_t action) {
    Fighter(side).GetActionManager().MakeRequestCurrent(kxPlayerActionRequest{action, 0, -1});
  }
  // Booted for `side` (the cut-in already seen) and run into the drop until
  // the creature's box is live.
  void DropFor(int32_t side) {
    gimmick_ = MakeGimmick<QzWithWarnings>();
    gimmick_->firstDemoPending = 0;
    gimmick_->triggerSide = side;
    gimmick_->Boot();
    ASSERT_GE(RunUntil([&] { return In("DangerExecute"); }), 100);
    ASSERT_GE(RunUntil([&] { return gimmick_->GetPart(0)->live != 0; }), 0);
  }
  void Touch(int32_t side) {
    kxCollisionContact c = ContactOf(side, gimmick_->GetPart(0)->position);
    gimmick_->GetPart(0)->collision->DeliverContact(&c);
  }

  Qz* gimmick_ = nullptr;
  std::vector<std::string> heard;
};

TEST_F(QzTest, TheCreatureFallsOnTheSpotNearestTheTriggeringSidesFighter) {
  struct Case {
    const char* name;
    int32_t side;
    float x0, x1;
    int32_t spot;
  } cases[] = {
      {"side 0", 0, QzSpotX(1), QzSpotX(5), 1},
      {"side 1", 1, QzSpotX(1), QzSpotX(5), 5},
      {"no side: fighter 0", -1, QzSpotX(1), QzSpotX(5), 1},
      // Halfway between spots 2 and 3: spot 3 comes first in the free list.
      {"equal distances", 0, (QzSpotX(2) + QzSpotX(3)) / 2.0f, QzSpotX(6), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (gimmick_ != nullptr) Remove(gimmick_);
    gimmick_ = MakeGimmick<QzWithWarnings>();
    Place(0, c.x0, 200.0f);
    Place(1, c.x1, 200.0f);
    gimmick_->firstDemoPending = 0;
    gimmick_->triggerSide = c.side;
    gimmick_->Boot();
    ASSERT_TRUE(In("DangerRequest"));
    const kxStageGimmickCommon::Part* part = gimmick_->GetPart(0);
    EXPECT_EQ(part->spot, c.spot);
    EXPECT_EQ(part->active, 1);
    EXPECT_FLOAT_EQ(part->position.x, QzSpotX(c.spot));
    EXPECT_FLOAT_EQ(part->danger.anm.position.x, QzSpotX(c.spot));
    EXPECT_EQ(gimmick_->GetFreeSpots().size(), 6u);
  }
}

TEST_F(QzTest, ALockedFighterIsAttackedBoundAndReleasedWhenItLeavesTheBind) {
  DropFor(0);
  Touch(0);
  Frame();
  EXPECT_EQ(gimmick_->GetLockedFighter(), &Fighter(0));
  EXPECT_EQ(Hits(0), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"lock"}));

  // The tumble brings the attack onto the fighter, facing it.
  Place(0, 123.0f, 45.0f);
  Fighter(0).SyncModelTransform();
  Act(0, Qz::kActionTumble);
  Frame();
  kxStageGimmickAnm& attack = gimmick_->GetExtra(Qz::kExtraAttack);
  ASSERT_EQ(attack.drawEnabled, 1);
  EXPECT_FLOAT_EQ(attack.position.x, Fighter(0).GetModelMatrix().m[0][3]);
  EXPECT_FLOAT_EQ(attack.position.y, Fighter(0).GetModelMatrix().m[1][3]);
  EXPECT_GE(attack.GetTick(), static_cast<float>(Qz::kAttackStartTick));

  // Down: bound, and the drop is over.
  Act(0, Qz::kActionDown);
  Frame();
  const kxPlayerActionManager& actions = Fighter(0).GetActionManager();
  ASSERT_EQ(actions.IsPendingValid(), 1);
  EXPECT_EQ(actions.GetPending().id, Qz::kActionBindDown);
  EXPECT_EQ(gimmick_->hasHit, 0);
  Act(0, Qz::kActionBindDown);
  Frame();
  EXPECT_TRUE(In("Wait"));

  // The attack ends into the loop, which loops as long as the bind lasts.
  kxStageGimmickAnm& loop = gimmick_->GetExtra(Qz::kExtraLoop);
  ASSERT_GE(RunUntil([&] { return loop.drawEnabled != 0; }), 0);
  EXPECT_EQ(attack.drawEnabled, 0);
  int32_t restarts = 0;
  for (int32_t frame = 0; frame < 300; ++frame) {
    const float before = loop.GetTick();
    Frame();
    if (loop.GetTick() < before) ++restarts;
    ASSERT_EQ(loop.drawEnabled, 1) << frame;
  }
  EXPECT_GE(restarts, 2);
  EXPECT_EQ(heard.size(), 1u);

  // Free again: the first frame ends the loop and releases the lock.
  Act(0, kPlActNut);
  Frame();
  EXPECT_EQ(loop.drawEnabled, 0);
  EXPECT_EQ(gimmick_->GetExtra(Qz::kExtraEnd).drawEnabled, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"lock", "unlock"}));
  for (int32_t frame = 0; frame < 100; ++frame) Frame();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(QzTest, TheBattleStoppingTheGimmickEndsTheDropWithoutReleasingTheLock) {
  DropFor(1);
  Touch(1);
  Frame();
  ASSERT_EQ(gimmick_->GetLockedFighter(), &Fighter(1));
  gimmick_->finished = 1;
  Frame();
  EXPECT_TRUE(In("Wait"));
  EXPECT_EQ(gimmick_->GetPart(0)->anm.drawEnabled, 0);
  EXPECT_EQ(gimmick_->GetPart(0)->live, 0);
  EXPECT_EQ(gimmick_->GetPart(0)->danger.anm.drawEnabled, 0);
  Act(1, Qz::kActionDown);
  for (int32_t frame = 0; frame < 100; ++frame) Frame();
  gimmick_->finished = 0;
  EXPECT_EQ(heard, (std::vector<std::string>{"lock"}));
  EXPECT_EQ(Fighter(1).GetActionManager().IsPendingValid(), 0) << "no bind";
}

TEST_F(QzTest, TouchingBothFightersInOneFrameLocksNeitherAndReleasesNothing) {
  DropFor(0);
  Touch(0);
  Touch(1);
  Frame();
  EXPECT_EQ(Hits(0), 1);
  EXPECT_EQ(Hits(1), 1);
  EXPECT_EQ(gimmick_->GetLockedFighter(), nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"lock"}));
  // Neither fighter's fall brings the creature back.
  for (int32_t side = 0; side < 2; ++side) Act(side, Qz::kActionTumble);
  Frame();
  for (int32_t side = 0; side < 2; ++side) Act(side, Qz::kActionDown);
  for (int32_t frame = 0; frame < 200; ++frame) Frame();
  EXPECT_EQ(gimmick_->GetExtra(Qz::kExtraAttack).drawEnabled, 0);
  EXPECT_EQ(Fighter(0).GetActionManager().IsPendingValid(), 0);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(In("Wait")) << "the fall's end";
}

}  // namespace
