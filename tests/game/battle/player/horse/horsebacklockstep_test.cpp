// Two riders on their horses in the duel harness: the rider sits on the
// saddle every frame, and one script gives one checksum per frame whether
// the fighters' work steps run on their control threads or inline.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "cmn/kxgame.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "duelharness.h"
#include "horsefiles.h"

namespace {

using namespace testsupport;

constexpr int32_t kHorseId = 73;

// A horse that keeps the animation ids its rider hands it.
class RecordingHorse : public kxCharacter_Horse {
 public:
  using kxCharacter_Horse::kxCharacter_Horse;
  void RequestAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                  int32_t privateRow) override {
    requested.push_back(anmId);
    kxCharacter_Horse::RequestAnm(anmId, speed, blendFrames, start, conditionFlags, privateRow);
  }
  std::vector<int32_t> requested;
};

// The harness's fighter riding horse 73: it makes its horse in its
// constructor, as the riding fighter classes do.
class RiderStandIn : public kxPlayer_HorsebackStyle {
 public:
  explicit RiderStandIn(kxCharacterManager& manager) : kxPlayer_HorsebackStyle(manager) {
    RecordingHorse* h = kxNew<RecordingHorse>(manager);
    manager.AddCharacter(h);
    SetHorse(h, kHorseId);
  }
  // The horse's motions join the duel's file set of this fighter before
  // the style sets the horse up.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override {
    if (m_charaFiles != nullptr) m_charaFiles->AddFile(kHorseId, kHorseMotions, 0);
    kxPlayer_HorsebackStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  }
  static constexpr const char* kHorseMotions = HorseFiles::kMotionPath;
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
  data.companions.push_back(HorseFiles::Character(kHorseId));
  return data;
}

class HorsebackLockstep : public ::testing::Test {
 protected:
  void SetUp() override {
    kxCharacterFactory::SetOverride(&CreateRider);
    HorseFiles horse;
    horse.extraParts = {"ride_d"};
    horse.extraPartOffsets = {{0.0f, 0.0f, 80.0f}};
    horse.Motion("PL_ANM_NUT", "nut", true).Motion("PL_ANM_BAS_R_NUT", "rnut", true);
    ASSERT_TRUE(horse.Install(harness_.Load()));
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
        // The saddle coordinate is 80 above the horse's root.
        const zokxVector3& h = r.GetHorse()->GetPositionRef();
        const zokxVector3& at = r.GetPositionRef();
        const float off = std::fabs(at.x - h.x) + std::fabs(at.y - h.y) + std::fabs(at.z - (h.z + 80.0f));
        EXPECT_LT(off, 1e-3f) << "side " << side << ", frame " << i << " rider " << at.x << "," << at.y << "," << at.z
                              << " horse " << h.x << "," << h.y << "," << h.z;
      }
    }
    return sums;
  }

  // One run: side 0 rides and side 1 on foot catches it in a throw at
  // frame 20 (no escape window) with the catch's hit stop; the checksum of
  // every frame.
  std::vector<uint32_t> RunThrown(uint32_t seed, bool threaded, int32_t frames) {
    harness_.Start(seed, threaded);
    Rider(0).MountAtOnce();
    EXPECT_EQ(Rider(0).IsRiding(), 1);
    std::vector<uint32_t> sums;
    for (int32_t i = 0; i < frames; ++i) {
      if (i == 20) {
        kxPlayerActionManager& thrown = Rider(0).GetActionManager();
        Rider(0).holder = &harness_.Fighter(1);
        thrown.RequestAction(18, 0);
        thrown.ApplyRequest();
        EXPECT_EQ(thrown.GetCurrentId(), 18);
        // The catch's hit stop, in which the held fighter's input step runs.
        kxGame::Get().owned.duelManager->GetTimerManager().RequestStopA(6, true);
      }
      harness_.Step();
      sums.push_back(harness_.Checksum());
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

// The standard fighter has the standing animation (41) but not its riding
// twin (61): the rider plays the id it asked for, and the horse is handed
// the asked id to remap on its own.
TEST_F(HorsebackLockstep, ATwinWithoutDataPlaysTheRequestedIdAndTheHorseGetsIt) {
  harness_.Start(3, false);
  kxPlayer_HorsebackStyle& r = Rider(0);
  r.MountAtOnce();
  auto* horse = static_cast<RecordingHorse*>(r.GetHorse());
  ASSERT_NE(r.GetAnmData(41, 0), nullptr);
  ASSERT_EQ(r.GetAnmData(61, 0), nullptr);
  r.SetAnm(1, 1.0f, -1, 0, 0, 0, 0);
  horse->requested.clear();
  r.SetAnmInternal(41, 1.0f, -1, 0, 0, 0);
  EXPECT_EQ(r.GetCurrentAnmId(), 41);
  ASSERT_EQ(horse->requested.size(), 1u);
  EXPECT_EQ(horse->requested[0], 41);
}

TEST_F(HorsebackLockstep, ARiderThrownOffItsHorseAgreesThreadedAndInline) {
  constexpr int32_t kFrames = 60;
  const std::vector<uint32_t> threaded = RunThrown(31, true, kFrames);
  EXPECT_EQ(Rider(0).IsRiding(), 0) << "the throw threw the rider off";
  EXPECT_EQ(Rider(0).GetActionManager().GetCurrentId(), 18) << "no escape without a window";
  const std::vector<uint32_t> inlined = RunThrown(31, false, kFrames);
  const std::vector<uint32_t> again = RunThrown(31, true, kFrames);
  ASSERT_EQ(threaded.size(), inlined.size());
  for (size_t i = 0; i < threaded.size(); ++i) {
    ASSERT_EQ(threaded[i], inlined[i]) << "threaded against inline, frame " << i;
    ASSERT_EQ(threaded[i], again[i]) << "two threaded runs, frame " << i;
  }
  EXPECT_NE(threaded[19], threaded[kFrames - 1]) << "the throw changed the duel";
}

}  // namespace
