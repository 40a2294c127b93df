// The second Morvanto stage's horse on its generated gimmick file: its
// set-up, the run's hits and its run sound while the gimmick may not act.
#include <gtest/gtest.h>

#include <string>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/stage/gimmick/kxstagegimmickhorse.h"
#include "gimmickfixture.h"

namespace {

using gimmicktest::GimmickFixture;
using Horse = kxStageGimmickHorse;

constexpr int32_t kMorvantoIndex = 1;

class HorseGimmickTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_2_MORVANTO";
    row.damage = 35.0f;
    StartDuel(kMorvantoIndex, {row});
    LoadFile(Horse::kFile, testsupport::BuildStageContainer(testsupport::HorseSpecDesc()));
    horse_ = MakeGimmick<Horse>();
  }
  void TearDown() override {
    Remove(horse_);
    GimmickFixture::TearDown();
  }
  int32_t CallsWith(const std::string& prefix) {
    int32_t n = 0;
    for (const std::string& c : sound_.calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  Horse* horse_ = nullptr;
};

TEST_F(HorseGimmickTest, ItWaitsInIdlingWithItsSymbolAndSwitch) {
  EXPECT_TRUE(horse_->GetStates().IsState("Idling"));
  EXPECT_EQ(horse_->HasSwitch(), 1);
  // The symbol's seven capsules along the path.
  EXPECT_TRUE(horse_->GetDangerSymbol().Contains(zokxVector3(-537, 140, 0)));
  EXPECT_TRUE(horse_->GetDangerSymbol().Contains(zokxVector3(448, -532, 100)));
  EXPECT_FALSE(horse_->GetDangerSymbol().Contains(zokxVector3(448, 532, 0)));
  for (int i = 0; i < 60; ++i) horse_->Update();
  EXPECT_TRUE(horse_->GetStates().IsState("Idling"));
}

TEST_F(HorseGimmickTest, EachFighterIsHitOncePerRun) {
  for (int32_t run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    horse_->ChangeState(horse_->GetStates(), "Driving", 1);
    for (int i = 0; i < 8; ++i) {
      horse_->GetStrike().Collect(ContactOf(0, zokxVector3(1, 2, 3)));
      horse_->GetStrike().Collect(ContactOf(1, zokxVector3(4, 5, 6)));
      horse_->GetStrike().Collect(ContactOf(0, zokxVector3(1, 2, 3)));
      horse_->ApplyDamage();
      horse_->Update();
    }
    ASSERT_EQ(Hits(0), 1);
    ASSERT_EQ(Hits(1), 1);
    const kxDamageInfo& hit = *Fighter(1).GetDamage()->GetIncomingHit(0);
    EXPECT_EQ(hit.damage, 35.0f);
    EXPECT_EQ(hit.hitPosition.x, 4.0f);
    const zokxVector3 direction = horse_->GetHitDirection();
    EXPECT_EQ(hit.attackDirection.x, direction.x);
    EXPECT_EQ(hit.attackDirection.y, direction.y);
    EXPECT_NEAR(direction.Length(), 1.0f, 1e-4f);
    ClearHits();
    horse_->ChangeState(horse_->GetStates(), "Idling", 1);
  }
}

TEST_F(HorseGimmickTest, TheRunSoundStopsWhileItMayNotActAndResumes) {
  horse_->ChangeState(horse_->GetStates(), "Driving", 1);
  const std::string run = "PlayAt 0x3006";
  EXPECT_EQ(CallsWith(run), 1);
  EXPECT_GE(horse_->soundSlot, 0);
  // A direction that forbids the gimmick (a battle-end lock) runs.
  horse_->finished = 1;
  horse_->Update();
  EXPECT_EQ(horse_->soundSlot, -1);
  EXPECT_EQ(horse_->IsSoundPaused(), 1);
  EXPECT_EQ(CallsWith("StopSlot "), 1);
  horse_->Update();
  EXPECT_EQ(CallsWith(run), 1);
  horse_->finished = 0;
  horse_->Update();
  EXPECT_EQ(horse_->IsSoundPaused(), 0);
  EXPECT_EQ(CallsWith(run), 2);
  EXPECT_GE(horse_->soundSlot, 0);
}

}  // namespace
