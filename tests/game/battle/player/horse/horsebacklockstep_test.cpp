// Two riders on their horses in the duel harness: the rider sits on the
// saddle every frame, and one script gives one checksum per frame whether
// the fighters' work steps run on their control threads or inline.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "charactermodelbuilder.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "tgbin/zokxtgbindocmanager.h"

namespace {

using namespace testsupport;

constexpr int32_t kHorseId = 73;

// The harness's fighter riding horse 73: it makes its horse in its
// constructor, as the riding fighter classes do.
class RiderStandIn : public kxPlayer_HorsebackStyle {
 public:
  explicit RiderStandIn(kxCharacterManager& manager) : kxPlayer_HorsebackStyle(manager) {
    kxCharacter_Horse* h = kxNew<kxCharacter_Horse>(manager);
    manager.AddCharacter(h);
    SetHorse(h, kHorseId);
  }
};

kxCharacterBase* CreateRider(int32_t) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  RiderStandIn* rider = kxNew<RiderStandIn>(*manager);
  manager->AddCharacter(rider);
  return rider;
}

DuelFighterData RiderData() {
  DuelFighterData data = DuelHarness::StandardFighterData();
  CharacterSpec horse;
  horse.id = kHorseId;
  horse.code = "9hrs";
  horse.row.modelCodes = {"9hrs00"};
  data.companions.push_back(horse);
  return data;
}

class HorsebackLockstep : public ::testing::Test {
 protected:
  void SetUp() override {
    kxCharacterFactory::SetOverride(&CreateRider);
    CharacterModelBuilder model("9hrs00");
    model.extraParts = {"ride_d"};
    model.extraPartOffsets = {{0.0f, 0.0f, 80.0f}};
    ASSERT_TRUE(harness_.Load().Write(model.BodyPath(), model.BodyFile()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(model.BodyPath().c_str(), false), nullptr);
  }
  void TearDown() override { kxCharacterFactory::SetOverride(nullptr); }

  kxPlayer_HorsebackStyle& Rider(int32_t side) {
    return *static_cast<kxPlayer_HorsebackStyle*>(&harness_.Fighter(side));
  }

  // One run: both riders mount at once, side 0 walks forward, side 1 steps
  // back; the checksum of every frame. Every frame each rider must sit on
  // its horse's saddle.
  std::vector<uint32_t> Run(uint32_t seed, bool threaded, int32_t frames) {
    harness_.Start(seed, threaded);
    for (int32_t side = 0; side < 2; ++side) {
      kxPlayer_HorsebackStyle& r = Rider(side);
      EXPECT_NE(r.GetHorse(), nullptr);
      EXPECT_TRUE(r.GetHorse()->IsSetUp());
      r.MountAtOnce();
      EXPECT_EQ(r.IsRiding(), 1);
    }
    harness_.Pads().SetFrames(0, MakePadFrames({{0, 0, {}}, {10, 0x10, {1.0f, 0.0f}}, {60, 0, {}}}, 200));
    harness_.Pads().SetFrames(1, MakePadFrames({{0, 0, {}}, {30, 0x10, {-1.0f, 0.0f}}, {80, 0, {}}}, 200));
    std::vector<uint32_t> sums;
    for (int32_t i = 0; i < frames; ++i) {
      if (i == 40) Rider(1).GetMovement().forwardSpeed = -3.0f;
      if (i == 90) Rider(1).GetMovement().forwardSpeed = 0.0f;
      harness_.Step();
      sums.push_back(harness_.Checksum());
      for (int32_t side = 0; side < 2; ++side) {
        kxPlayer_HorsebackStyle& r = Rider(side);
        zokxVector3 saddle;
        r.ComputeSaddlePlacement(&saddle, nullptr, nullptr, nullptr);
        const zokxVector3& at = r.GetPositionRef();
        const float off = std::fabs(at.x - saddle.x) + std::fabs(at.y - saddle.y) + std::fabs(at.z - saddle.z);
        EXPECT_LT(off, 1e-3f) << "side " << side << ", frame " << i;
      }
    }
    return sums;
  }

  DuelHarness harness_{60, &RiderDataRef()};
  static const DuelFighterData& RiderDataRef() {
    static const DuelFighterData data = RiderData();
    return data;
  }
};

TEST_F(HorsebackLockstep, RidersSitOnTheSaddleAndAgreeThreadedAndInline) {
  constexpr int32_t kFrames = 160;
  const std::vector<uint32_t> threaded = Run(23, true, kFrames);
  // Side 0 rode forward, on the saddle 80 above the floor.
  EXPECT_GT(Rider(0).GetPositionRef().x, Rider(0).GetHorse()->GetPositionRef().x - 1.0f);
  EXPECT_NEAR(Rider(0).GetPositionRef().z, 80.0f, 1e-3f);
  const std::vector<uint32_t> inlined = Run(23, false, kFrames);
  const std::vector<uint32_t> again = Run(23, true, kFrames);
  ASSERT_EQ(threaded.size(), inlined.size());
  for (size_t i = 0; i < threaded.size(); ++i) {
    ASSERT_EQ(threaded[i], inlined[i]) << "threaded against inline, frame " << i;
    ASSERT_EQ(threaded[i], again[i]) << "two threaded runs, frame " << i;
  }
  int32_t changes = 0;
  for (size_t i = 1; i < threaded.size(); ++i) changes += threaded[i] != threaded[i - 1] ? 1 : 0;
  EXPECT_GT(changes, kFrames / 4) << "the riders move";
}

}  // namespace
