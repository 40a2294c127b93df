// The Zembu stage's car on its generated gimmick file, with the stage's
// traffic animation in the stage object manager's list: the boot, the
// countdown on the traffic's time, the drive's hits once per side, the
// time-stop jumps, the round end, a stage without its traffic, and the same
// drive twice from one seed.
#include <gtest/gtest.h>

#include <vector>

#include "adventure/base/kxadvbaseanm.h"
#include "battle/stage/gimmick/kxstagegimmickzembucar.h"
#include "gimmickfixture.h"
#include "memory/zokxmemory.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "zokxrandom.h"

namespace {

using gimmicktest::GimmickFixture;
using Car = kxStageGimmickZembuCar;

constexpr int32_t kZembuIndex = 3;

class ZembuCarTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_3_ZEMBU";
    StartDuel(kZembuIndex, {row});
    const std::vector<uint8_t> bytes = testsupport::BuildStageContainer(testsupport::ZembuCarSpecDesc());
    LoadFile(Car::kFile, bytes);
    LoadFile(Car::kRouteFile, bytes);
    kxStageObjectManager::Create()->SetStage(static_cast<int32_t>(kxStageIdOfIndex(kZembuIndex)), &list_);
  }
  void TearDown() override {
    if (car_ != nullptr) Remove(car_);
    kxStageObjectManager::Destroy();
    list_.Clear();
    GimmickFixture::TearDown();
  }
  // The stage's traffic animation, as the stage's record places it.
  void AddTraffic() {
    kxStagePlacement placement;
    placement.file = Car::kRouteFile;
    placement.name = Car::kTrafficAnm;
    placement.kind = 1;
    placement.speed = 1.0f;
    auto* anm = ZOKX_NEW kxStageAnm();
    anm->Setup(placement, 1);
    list_.anims.push_back(anm);
  }
  void MakeCar() {
    kxCharacterManager& characters = *kxGame::Get().owned.characterManager;
    car_ = static_cast<Car*>(characters.Find(characters.Create<Car>()));
    car_->Setup(Car::CarRecord());
  }
  bool In(const char* state) const { return car_->GetStates().IsState(state); }
  // A frame of the battle: the stage's animations, then the car.
  void Frame() {
    for (kxStageAnm* anm : list_.anims) anm->Ctrl();
    car_->Update();
  }
  int32_t RunUntilState(const char* state, int32_t limit) {
    for (int32_t n = 0; n < limit; ++n) {
      if (In(state)) return n;
      Frame();
    }
    return -1;
  }
  // Side 0 knocked down by the switch; the car runs to its drive.
  void StartTheDrive() {
    Place(0, -100.0f, 0.0f);
    Place(1, 100.0f, 0.0f);
    Send("GimmickTrigger", 0);
    Frame();
    ASSERT_TRUE(In("ACTIVE_DEMO_WAIT"));
    ASSERT_GE(RunUntilState("ACTIVE_DEMO", 200), 0);
    // The cut-in sets the traffic to 40 s; the drive starts at 43.3 s.
    const int32_t cutIn = RunUntilState("ACTIVE", 200);
    ASSERT_GE(cutIn, 0);
    const int32_t countdown = RunUntilState("Driving", 200);
    ASSERT_GE(countdown, 0);
    EXPECT_NEAR(cutIn + countdown, 100, 2);
    Frame();
  }

  kxStageObjectList list_;
  Car* car_ = nullptr;
};

TEST_F(ZembuCarTest, TheBootedCarDrivesOnTheTrafficsTimeAndHitsEachSideOnce) {
  AddTraffic();
  MakeCar();
  EXPECT_TRUE(In("STANDBY"));
  EXPECT_EQ(car_->GetCar().drawEnabled, 0) << "parked out of sight";
  // 700 from the switch is out of range.
  Place(0, 0.0f, 300.0f);
  EXPECT_EQ(car_->IsInTriggerRange(&Fighter(0)), 0);
  Place(0, 0.0f, 299.0f);
  EXPECT_EQ(car_->IsInTriggerRange(&Fighter(0)), 1);
  StartTheDrive();
  EXPECT_EQ(car_->HasDanger(), 1);
  EXPECT_EQ(car_->GetCar().drawEnabled, 1);
  // The route's capsules lie along x = 0.
  EXPECT_EQ(car_->IsInDanger(zokxVector3(0.0f, 0.0f, 0.0f)), 1);
  EXPECT_EQ(car_->IsInDanger(zokxVector3(400.0f, 0.0f, 0.0f)), 0);
  // Both fighters caught on several frames: each is hit once.
  for (int32_t n = 0; n < 20; ++n) {
    car_->GetStrike().Collect(ContactOf(0, zokxVector3(0.0f, 0.0f, 50.0f)));
    if (n % 2 == 0) car_->GetStrike().Collect(ContactOf(0, zokxVector3(0.0f, 0.0f, 60.0f)));
    if (n >= 5) car_->GetStrike().Collect(ContactOf(1, zokxVector3(0.0f, 0.0f, 50.0f)));
    Frame();
  }
  EXPECT_EQ(Hits(0), 1);
  EXPECT_EQ(Hits(1), 1);
  // The hit goes the car's way: its node's -y.
  const kxDamageInfo* hit = Fighter(0).GetDamage()->GetIncomingHit(0);
  ASSERT_NE(hit, nullptr);
  EXPECT_FLOAT_EQ(hit->attackDirection.y, -1.0f);
  ASSERT_GE(RunUntilState("Finished", 400), 0);
  EXPECT_EQ(car_->HasDanger(), 0);
  // The round's end parks the car again; the next round's trigger boots it.
  car_->OnRoundEnd();
  EXPECT_EQ(car_->GetCar().drawEnabled, 0);
  EXPECT_EQ(car_->GetPendingCatchCount(), 0);
}

TEST_F(ZembuCarTest, ATimeStopMovesTheCarOutOfTheFenceBreak) {
  AddTraffic();
  MakeCar();
  StartTheDrive();
  struct Case {
    int32_t tick, expected;
  } cases[] = {{100, 110}, {85, 80}, {120, 120}, {80, 80}, {95, 110}, {110, 110}, {79, 79}};
  for (const Case& c : cases) {
    car_->GetCar().SetFrame(c.tick * 100);
    car_->OnTimeStopBegin();
    EXPECT_EQ(car_->GetCar().GetFrame(), c.expected * 100) << c.tick;
  }
}

TEST_F(ZembuCarTest, WithoutTheStagesTrafficTheDriveNeverStarts) {
  MakeCar();
  Place(0, 0.0f, 0.0f);
  Send("GimmickTrigger", 0);
  ASSERT_GE(RunUntilState("ACTIVE", 200), 0);
  EXPECT_EQ(RunUntilState("Driving", 3000), -1);
  EXPECT_TRUE(In("ACTIVE"));
}

// The drive twice from one seed: the same states, car times, hits and
// draws (the letterings' signs and angles) frame by frame.
TEST_F(ZembuCarTest, TheSameSeedReplaysTheDriveFrameByFrame) {
  AddTraffic();
  auto run = [this](uint32_t seed) {
    zokxRandomSeed(seed);
    MakeCar();
    std::vector<uint32_t> digests;
    Place(0, -100.0f, 0.0f);
    Send("GimmickTrigger", 0);
    for (int32_t n = 0; n < 400; ++n) {
      if (In("Driving") && n % 4 == 0) car_->GetStrike().Collect(ContactOf(n % 8 == 0 ? 0 : 1, zokxVector3()));
      Frame();
      uint32_t h = 2166136261u;
      for (uint32_t v : {static_cast<uint32_t>(car_->GetStates().GetFrameCount()),
                         static_cast<uint32_t>(car_->GetCar().GetFrame()), static_cast<uint32_t>(Hits(0)),
                         static_cast<uint32_t>(Hits(1)), static_cast<uint32_t>(car_->GetPendingCatchCount())})
        h = (h ^ v) * 16777619u;
      digests.push_back(h);
    }
    digests.push_back(static_cast<uint32_t>(zokxRandom()));
    Remove(car_);
    car_ = nullptr;
    ClearHits();
    list_.anims[0]->anm->SetFrame(0);
    kxStageGimmickSound::ClearLists();
    return digests;
  };
  const std::vector<uint32_t> first = run(77u);
  const std::vector<uint32_t> second = run(77u);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
}

}  // namespace
