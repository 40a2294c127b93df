// A horseback fighter knocked off its horse by a blow, as the battle makes
// it: each rider through its character-factory slot from its generated
// files, hit on the duel harness's floor. The horse flinches in its own
// reaction to the blow, steps away riderless and goes, so that its rider
// may call it again; it never holds the pose of its rider's reaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "pppfighterbuilder.h"
#include "qavfighterbuilder.h"
#include "qekfighterbuilder.h"
#include "yek7fighterbuilder.h"

namespace riderknockoff {

using namespace testsupport;

constexpr int32_t kJixId = 7;
// The stand-in takes an id no roster fighter has.
constexpr int32_t kStandIn = 2;
// The horse's flinch at its rider knocked off on the ground and in the
// air, and its riderless step away.
constexpr int32_t kAnmHorseHitGround = 221, kAnmHorseHitAir = 228, kAnmRideOff = 538;

DuelFighterData Data() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kJixId, kQekFighterId, kQavFighterId, kYek7FighterId, kPppFighterId};
  data.standInId = kStandIn;
  return data;
}

// What the horse went through after a blow: each change of its state and,
// from its loss of its rider, of its animation, in order.
struct Course {
  std::vector<int32_t> horseAnms;
  std::vector<std::string> horseStates;
  // Frames from the rider's loss of its horse to the horse gone.
  int32_t awayFrames = 0;
};

class RiderKnockOff : public ::testing::Test {
 protected:
  RiderKnockOff() : data_(Data()), h_(60, &data_) {}

  // Fighter 7 on side 0, the rider on its horse `gap` units before it on
  // side 1, both facing each other in their neutral action.
  kxPlayer_HorsebackStyle& StartDuel(int32_t riderId, float gap) {
    // No press of an earlier case's pads is left.
    for (int32_t side = 0; side < 2; ++side) h_.Pads().SetFrames(side, MakePadFrames({{0, 0, {}}}, 4));
    rosterduel::StartNumberedDuel(h_, kJixId, riderId, 31, false, 0);
    rosterduel::BeginFacingRound(h_);
    auto& rider = static_cast<kxPlayer_HorsebackStyle&>(h_.Fighter(1));
    Place(gap);
    rider.MountAtOnce();
    Place(gap);
    return rider;
  }
  void Place(float gap) {
    const zokxVector3 at = h_.Fighter(0).GetPositionRef();
    h_.Fighter(1).SetPosition(zokxVector3(at.x + gap, at.y, at.z));
    rosterduel::FaceEachOther(h_);
    for (int32_t i = 0; i < 4; ++i) h_.Step();
  }
  // The side's pad holds `held` from `from` logic frames on for two.
  void Press(int32_t side, uint32_t held, int32_t from = 1) {
    const int32_t now = h_.Pads().GetFrame();
    h_.Pads().SetFrames(side, MakePadFrames({{0, 0, {}}, {now + from, held, {}}, {now + from + 2, 0, {}}}, 4));
  }
  Course Play(kxPlayer_HorsebackStyle& rider, int32_t frames) {
    Course c;
    const kxCharacter_Horse* horse = rider.GetHorse();
    int32_t lostAt = -1;
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      const std::string state = horse->GetHorseState().c_str();
      if (c.horseStates.empty() || c.horseStates.back() != state) c.horseStates.push_back(state);
      if (state == "ForcedOut" && lostAt < 0) lostAt = i;
      if (lostAt >= 0 && state != "NoDisp") c.awayFrames = i - lostAt + 1;
      if (lostAt >= 0 && state == "ForcedOut" && (c.horseAnms.empty() || c.horseAnms.back() != horse->GetCurrentAnm()))
        c.horseAnms.push_back(horse->GetCurrentAnm());
    }
    return c;
  }

  rosterduel::HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

// Every horseback fighter, on its horse, is knocked off it by a blow of
// fighter 7: standing, by the heavy blow that blows it away; leaping, by
// the medium blow as it rises. The horse flinches in its own reaction,
// standing or in the air, steps away from its fallen rider and goes within
// three seconds. The horse held the first pose of its rider's reaction (its
// blow-away, its fall) until it left, having no flinch of its own.
TEST_F(RiderKnockOff, TheHorseOfARiderKnockedOffFlinchesStepsAwayAndGoes) {
  constexpr int32_t kAwayFrames = 180;
  struct Case {
    const char* what;
    float gap;
    uint32_t leap;   // side 1's press, one logic frame on
    uint32_t blow;   // side 0's press
    int32_t blowAt;  // logic frames on
    int32_t flinch;
  } const cases[] = {
      {"standing", 60.0f, 0, kPadHeavy, 1, kAnmHorseHitGround},
      {"in the air", 90.0f, kPadUp, kPadMedium, 7, kAnmHorseHitAir},
  };
  for (const int32_t riderId : {kQekFighterId, kQavFighterId, kYek7FighterId, kPppFighterId}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << "rider " << riderId << ", " << k.what);
      kxPlayer_HorsebackStyle& rider = StartDuel(riderId, k.gap);
      ASSERT_EQ(rider.IsRiding(), 1);
      if (k.leap != 0) Press(1, k.leap);
      Press(0, k.blow, k.blowAt);
      const Course c = Play(rider, 360);
      const std::vector<std::string> states = {"Riding", "ForcedOut", "NoDisp"};
      ASSERT_EQ(c.horseStates, states) << "the blow did not knock the rider off";
      const std::vector<int32_t> anms = {k.flinch, kAnmRideOff};
      EXPECT_EQ(c.horseAnms, anms) << "the horse's animations while it lost its rider";
      EXPECT_LE(c.awayFrames, kAwayFrames);
      EXPECT_EQ(rider.IsRiding(), 0);
      // Back on its feet on the floor, the rider calls its horse and rides.
      const float floor = h_.Fighter(0).GetPositionRef().z;
      EXPECT_NEAR(rider.GetPositionRef().z, floor, 1.0f) << "the fallen rider on the floor";
      ASSERT_TRUE(rider.GetActionManager().RequestAction(kxPlayer_HorsebackStyle::kActStyle, 0));
      for (int32_t i = 0; i < 120 && rider.IsRiding() == 0; ++i) h_.Step();
      EXPECT_NE(rider.IsRiding(), 0) << "mounted again";
    }
  }
}

}  // namespace riderknockoff
