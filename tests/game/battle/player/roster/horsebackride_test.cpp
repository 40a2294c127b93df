// The four riders of the roster walk their horses: held forward and held
// back move rider and horse together along the duel axis, about as far as
// on foot, with the rider staying on the saddle. The movement reset after
// the horse has moved once cleared the rider's speed, so a ridden horse
// took a single step and then stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "actionduel.h"
#include "duelharness.h"
#include "padscript.h"
#include "pppfighterbuilder.h"
#include "qavfighterbuilder.h"
#include "qekfighterbuilder.h"
#include "rosterduel.h"
#include "yek7fighterbuilder.h"

namespace {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kWalkFrames = 40;

struct Walk {
  float rider = 0.0f;  // along x, from the first frame
  float horse = 0.0f;
  float offSaddle = 0.0f;  // the largest distance along x between rider and horse
};

DuelFighterData RiderData(int32_t id) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {id};
  data.standInId = kStandIn;
  data.stageWorld = true;
  return data;
}

Walk WalkFor(DuelHarness& h, int32_t id, uint32_t pad, bool riding) {
  rosterduel::StartFacingDuel(h, id, kStandIn, 7, false);
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  auto& rider = static_cast<kxPlayer_HorsebackStyle&>(h.Fighter(0));
  if (riding) {
    rider.MountAtOnce();
  } else if (rider.IsRiding() != 0) {
    rider.PutAwayHorse();
  }
  h.Step();
  EXPECT_EQ(rider.IsRiding() != 0, riding) << "fighter " << id;
  // The opponent stands far off, out of the way of the walk.
  h.Fighter(1).Warp(zokxVector3(600.0f, 0.0f, 0.0f), zokxVector3(-1.0f, 0.0f, 0.0f));
  h.Step();
  const float riderStart = rider.GetPositionRef().x;
  const float horseStart = rider.GetHorse()->GetPositionRef().x;
  h.Pads().SetFrames(0, MakePadFrames({{0, pad, {}}}, kWalkFrames));
  Walk walk;
  for (int32_t i = 0; i < kWalkFrames; ++i) {
    h.Step();
    if (riding)
      walk.offSaddle =
          std::max(walk.offSaddle, std::fabs(rider.GetPositionRef().x - rider.GetHorse()->GetPositionRef().x));
  }
  walk.rider = rider.GetPositionRef().x - riderStart;
  walk.horse = rider.GetHorse()->GetPositionRef().x - horseStart;
  return walk;
}

TEST(HorsebackRide, AHeldDirectionWalksTheRiddenHorseAsFarAsAWalkOnFoot) {
  struct Case {
    int32_t id;
    uint32_t pad;
    float sign;  // forward +1, back -1
  };
  const Case cases[] = {
      {kYek7FighterId, kPadRight, 1.0f}, {kYek7FighterId, kPadLeft, -1.0f}, {kQekFighterId, kPadRight, 1.0f},
      {kQavFighterId, kPadRight, 1.0f},  {kPppFighterId, kPadRight, 1.0f},  {kPppFighterId, kPadLeft, -1.0f},
  };
  int32_t loaded = -1;
  DuelFighterData data;
  std::unique_ptr<DuelHarness> h;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fighter " << c.id << " pad " << c.pad);
    if (c.id != loaded) {
      h.reset();
      data = RiderData(c.id);
      h = std::make_unique<DuelHarness>(60, &data);
      loaded = c.id;
    }
    const Walk foot = WalkFor(*h, c.id, c.pad, false);
    const Walk ride = WalkFor(*h, c.id, c.pad, true);
    ASSERT_GT(foot.rider * c.sign, 40.0f) << "the walk on foot";
    // Riding, the horse carries the rider at the parameter row's speed:
    // at least half the distance on foot (a single step is about 6).
    EXPECT_GT(ride.horse * c.sign, foot.rider * c.sign * 0.5f) << "horse " << ride.horse << " foot " << foot.rider;
    // The saddle sits over the horse's back, a few units off its centre.
    EXPECT_NEAR(ride.rider, ride.horse, 5.0f);
    EXPECT_LT(ride.offSaddle, 5.0f);
  }
}

}  // namespace
