// The first Yekcastle stage's chandelier on its generated gimmick file: the
// switch's range, the start, the banners' wait, the fall and its hits, and
// the chandelier staying down until the round ends.
#include <gtest/gtest.h>

#include "battle/stage/gimmick/kxstagegimmickchandelier.h"
#include "gimmickfixture.h"

namespace {

using gimmicktest::GimmickFixture;
using Chandelier = kxStageGimmickChandelier;

class ChandelierTest : public GimmickFixture {
 protected:
  void SetUp() override {
    StartDuel(kYekCastleIndex, {testsupport::GimmickDamageRowDesc{}});
    LoadFile(Chandelier::kFile, testsupport::BuildStageContainer(testsupport::ChandelierSpecDesc()));
    gimmick_ = MakeGimmick<Chandelier>();
  }
  void TearDown() override {
    Remove(gimmick_);
    GimmickFixture::TearDown();
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  int32_t RunUntilState(const char* state, int32_t limit = 2000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (In(state)) return n;
      gimmick_->Update();
    }
    return -1;
  }
  // Side 0 knocked down on the switch; the chandelier runs to its fall.
  void StartTheFall() {
    Place(0, 0.0f, 0.0f);
    Send("GimmickTrigger", 0);
    ASSERT_GE(RunUntilState("ACTION"), 0);
  }
  Chandelier* gimmick_ = nullptr;
};

TEST_F(ChandelierTest, TheSwitchRangeEndsJustBefore500) {
  struct Case {
    float dx, dy;
    int32_t inRange;
  } cases[] = {{0, 0, 1}, {499.9f, 0, 1}, {500, 0, 0}, {0, -500, 0}, {300, 400, 0}, {300, 399, 1}};
  for (const Case& c : cases) {
    Place(0, c.dx, c.dy);
    EXPECT_EQ(gimmick_->IsInTriggerRange(&Fighter(0)), c.inRange) << c.dx << ", " << c.dy;
  }
  // At 500 a trigger is dropped.
  Place(0, 500.0f, 0.0f);
  Send("GimmickTrigger", 0);
  gimmick_->Update();
  EXPECT_TRUE(In("STANDBY"));
}

TEST_F(ChandelierTest, TheChandelierStartsSwingsWhileDangerousAndFalls) {
  Place(0, 0.0f, 0.0f);
  Send("GimmickTrigger", 0);
  gimmick_->Update();
  EXPECT_TRUE(In("ACTIVE_DEMO_WAIT"));
  EXPECT_EQ(TriggerCount(1), 1);
  ASSERT_GE(RunUntilState("ACTIVE_DEMO"), 0);
  EXPECT_EQ(gimmick_->GetChandelier().GetIndex(), Chandelier::kStart);
  EXPECT_EQ(kxStageGimmickManager::IsDirectionActive(), 1);
  ASSERT_GE(RunUntilState("ACTIVE"), 0);
  EXPECT_EQ(kxStageGimmickManager::IsDirectionActive(), 0);
  EXPECT_EQ(gimmick_->HasDanger(), 1);
  EXPECT_TRUE(gimmick_->IsInDanger(zokxVector3(0, 300, 50)));
  EXPECT_FALSE(gimmick_->IsInDanger(zokxVector3(0, 0, 50)));
  // Without a HUD the banners end at once after their wait.
  const int32_t wait = RunUntilState("ACTION");
  EXPECT_GE(wait, 120);
  EXPECT_EQ(gimmick_->GetChandelier().GetIndex(), Chandelier::kFall);
}

TEST_F(ChandelierTest, AfterItsFallTheChandelierStaysDownUntilTheRoundEnds) {
  StartTheFall();
  ASSERT_GE(RunUntilState("END"), 0);
  for (int i = 0; i < 600; ++i) gimmick_->Update();
  EXPECT_TRUE(In("END"));
  EXPECT_EQ(gimmick_->IsIdle(0, 1), 0);
  // A trigger is not taken while it lies there.
  Send("GimmickTrigger", 0);
  EXPECT_EQ(gimmick_->triggered, 0);
  gimmick_->OnRoundEnd();
  EXPECT_TRUE(In("STANDBY"));
  EXPECT_EQ(gimmick_->GetChandelier().GetIndex(), Chandelier::kIdle);
}

TEST_F(ChandelierTest, EachSideIsHitAtMostOnceARound) {
  for (int32_t round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    StartTheFall();
    for (int i = 0; i < 8; ++i) {
      gimmick_->GetStrike().Collect(ContactOf(0, zokxVector3()));
      gimmick_->GetStrike().Collect(ContactOf(1, zokxVector3()));
      gimmick_->Update();
    }
    ASSERT_EQ(Hits(0), round);
    ASSERT_EQ(Hits(1), round);
    // The hit goes along the fighter's facing reversed.
    const zokxVector3& facing = Fighter(0).GetFacingShown();
    EXPECT_EQ(Fighter(0).GetDamage()->GetIncomingHit(round - 1)->attackDirection.x, -facing.x);
    ASSERT_GE(RunUntilState("END"), 0);
    gimmick_->OnRoundEnd();
  }
}

}  // namespace
