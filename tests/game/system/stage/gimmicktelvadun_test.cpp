// The Tavelora stage's reel on its generated gimmick file: the entrance,
// the switch's range, the boot, the spot each cast takes, the hook's hits
// and the round's end.
#include <gtest/gtest.h>

#include <string>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/stage/gimmick/kxstagegimmicktelvadun.h"
#include "gimmickfixture.h"

namespace {

using gimmicktest::GimmickFixture;
using TelvaDun = kxStageGimmickTelvaDun;

class TelvaDunTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_5_TAVELORA";
    row.damage = 40.0f;
    StartDuel(kTaveloraIndex, {row});
    LoadFile(TelvaDun::kFile, testsupport::BuildStageContainer(testsupport::TelvaDunSpecDesc()));
    gimmick_ = MakeGimmick<TelvaDun>();
  }
  void TearDown() override {
    Remove(gimmick_);
    GimmickFixture::TearDown();
  }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  // Updates until `done` holds; the updates it took, -1 past the limit.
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
  // From the entrance to the first cast: side 1 knocked down on the switch.
  void BootToFirstCast() {
    ASSERT_GE(RunUntilState("NoBoot"), 0);
    const zokxVector3& s = gimmick_->GetSwitchPosition();
    Place(1, s.x, s.y);
    Send("GimmickTrigger", 1);
    ASSERT_GE(RunUntilState("Gimmick"), 0);
  }
  void RunUntilStrike() {
    ASSERT_GE(RunUntil([&] { return gimmick_->GetReelState() == TelvaDun::kReelStrike; }), 0);
  }

  TelvaDun* gimmick_ = nullptr;
};

TEST_F(TelvaDunTest, TheSwitchRangeEndsJustBefore700AcrossTheFloor) {
  const zokxVector3& s = gimmick_->GetSwitchPosition();
  struct Case {
    const char* name;
    float dx, dy, height;
    int32_t inRange;
  } cases[] = {
      {"on the switch", 0, 0, 0, 1},
      {"699.9 away", 699.9f, 0, 0, 1},
      {"exactly 700 away", 0, -700, 0, 0},
      {"high above, 699 away", 699, 0, 5000, 1},
  };
  for (const Case& c : cases) {
    Fighter(0).SetGroundPosition(zokxVector3(s.x + c.dx, s.y + c.dy, c.height));
    EXPECT_EQ(gimmick_->IsInTriggerRange(&Fighter(0)), c.inRange) << c.name;
  }
}

TEST_F(TelvaDunTest, OnlyAFighterOnTheSwitchBootsItOnceTheEntranceIsOver) {
  const zokxVector3& s = gimmick_->GetSwitchPosition();
  Place(1, s.x, s.y);
  // During the entrance the gimmick is not idle.
  Send("GimmickTrigger", 1);
  EXPECT_EQ(gimmick_->triggered, 0);
  ASSERT_GT(RunUntilState("NoBoot"), 0);
  Place(0, s.x + 800.0f, s.y);
  Send("GimmickTrigger", 0);
  EXPECT_EQ(gimmick_->triggered, 0);
  Send("GimmickTrigger", 1);
  gimmick_->Update();
  EXPECT_TRUE(In("BootWait"));
  EXPECT_EQ(TriggerCount(0), 1);
  // The cut-in, then the first cast.
  EXPECT_GT(RunUntilState("FirstBoot"), 0);
  EXPECT_EQ(gimmick_->GetReelState(), TelvaDun::kReelCutIn);
  EXPECT_EQ(Fighter(0).stageGimmickLock, 1);
  EXPECT_GT(RunUntilState("Gimmick"), 0);
  EXPECT_EQ(Fighter(0).stageGimmickLock, 0);
  EXPECT_EQ(gimmick_->GetReelState(), TelvaDun::kReelFlying);
  EXPECT_EQ(gimmick_->HasDanger(), 1);
}

TEST_F(TelvaDunTest, EachCastTakesTheSpotNearestTheFightersAndTiesTakeTheLower) {
  // Spots at x = -400, -200, 0, 200, 400 (y 300).
  struct Case {
    const char* name;
    float x0, x1;
    int32_t spot;
  } cases[] = {
      {"midway between spots 1 and 2", -150, -50, 1},
      {"on spot 3", 150, 250, 3},
      {"beyond spot 0", -900, -500, 0},
  };
  ASSERT_GE(RunUntilState("NoBoot"), 0);
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (first) {
      const zokxVector3& s = gimmick_->GetSwitchPosition();
      Place(1, s.x, s.y);
      Send("GimmickTrigger", 1);
      ASSERT_GE(RunUntilState("FirstBoot"), 0);
    } else {
      ASSERT_GE(RunUntilState("Ready"), 0);
    }
    first = false;
    Place(0, c.x0, 300.0f);
    Place(1, c.x1, 300.0f);
    ASSERT_GE(RunUntilState("Gimmick"), 0);
    EXPECT_EQ(gimmick_->GetSpot(), c.spot);
    const zokxVector3& spot = gimmick_->GetSpotPosition(c.spot);
    EXPECT_TRUE(gimmick_->IsInDanger(zokxVector3(spot.x, spot.y, 0)));
    EXPECT_TRUE(gimmick_->IsInDanger(zokxVector3(spot.x - 1600, spot.y, 0)));
    EXPECT_FALSE(gimmick_->IsInDanger(zokxVector3(spot.x + 200, spot.y, 0)));
  }
}

TEST_F(TelvaDunTest, TheHookHitsEachSideOncePerCast) {
  BootToFirstCast();
  for (int32_t cast = 1; cast <= 2; ++cast) {
    SCOPED_TRACE(cast);
    RunUntilStrike();
    // Both fighters touch the hook on several frames of the strike.
    for (int i = 0; i < 10; ++i) {
      gimmick_->GetStrike().Collect(ContactOf(0, zokxVector3(1, 2, 3)));
      gimmick_->GetStrike().Collect(ContactOf(1, zokxVector3(4, 5, 6)));
      gimmick_->GetStrike().Collect(ContactOf(0, zokxVector3(1, 2, 3)));
      gimmick_->Update();
    }
    ASSERT_EQ(Hits(0), 1);
    ASSERT_EQ(Hits(1), 1);
    const kxDamageInfo& hit = *Fighter(0).GetDamage()->GetIncomingHit(0);
    EXPECT_EQ(hit.sourceKind, 5);
    EXPECT_EQ(hit.damage, 40.0f);
    EXPECT_EQ(hit.hitPosition.z, 3.0f);
    EXPECT_NEAR(hit.attackDirection.Length(), 1.0f, 1e-5f);
    ClearHits();
    ASSERT_GE(RunUntilState("Ready"), 0);
    ASSERT_GE(RunUntilState("Gimmick"), 0);
  }
  // A contact while the round is decided is not kept.
  RunUntilStrike();
  Duel().GetJudge().SetInactive();
  gimmick_->GetStrike().Collect(ContactOf(0, zokxVector3()));
  EXPECT_FALSE(gimmick_->GetStrike().HasContacts());
}

TEST_F(TelvaDunTest, ARoundEndDuringTheWaitRestartsTheEntranceButNotDuringTheEntrance) {
  const int32_t entrance = RunUntilState("NoBoot");
  ASSERT_GT(entrance, 100);
  gimmick_->OnRoundEnd();
  EXPECT_TRUE(In("BootReady"));
  // The entrance starts again from its beginning.
  EXPECT_EQ(RunUntilState("NoBoot"), entrance);
  // Begun anew, 100 updates in: a round end lets the entrance go on.
  gimmick_->OnRoundBegin();
  for (int i = 0; i < 100; ++i) gimmick_->Update();
  gimmick_->OnRoundEnd();
  EXPECT_TRUE(In("BootReady"));
  EXPECT_EQ(RunUntilState("NoBoot"), entrance - 100);
}

}  // namespace
