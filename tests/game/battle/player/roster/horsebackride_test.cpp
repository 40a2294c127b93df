// The four riders of the roster walk their horses: held forward and held
// back move rider and horse together along the duel axis, about as far as
// on foot, with the rider staying on the saddle, and the riding walk's
// steps raise their dust under the horse. The movement reset after the
// horse has moved once cleared the rider's speed, so a ridden horse took a
// single step and then stood; the horse's effects were never bound to its
// model, so nothing played on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/kxplayercamera.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/scene/kxscenebattle.h"
#include "actionduel.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "memory/zokxmemory.h"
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
  float offSaddle = 0.0f;     // the largest distance along x between rider and horse
  int32_t steps = 0;          // step dust made
  float stepOffHorse = 0.0f;  // the largest distance of a step's dust from the horse's place
};

// The step's dust (common effect 2): each one made, to be found where it
// was placed.
constexpr int32_t kStepDust = 44;
std::vector<StillEffect*> g_steps;
zokxEffect* MakeStepDust() {
  StillEffect* e = ZOKX_NEW StillEffect();
  g_steps.push_back(e);
  return e;
}

DuelFighterData RiderData(int32_t id) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {id};
  data.standInId = kStandIn;
  data.stageWorld = true;
  return data;
}

// A round begun with rider `id` facing the stand-in 600 away: the round's
// begin (`Revive`) puts the rider on its horse at rest.
kxPlayer_HorsebackStyle& BeginRidingRound(DuelHarness& h, int32_t id, uint32_t seed) {
  rosterduel::StartFacingDuel(h, id, kStandIn, seed, false);
  rosterduel::BeginFacingRound(h);
  auto& rider = static_cast<kxPlayer_HorsebackStyle&>(h.Fighter(0));
  h.Fighter(1).Warp(zokxVector3(600.0f, 0.0f, 0.0f), zokxVector3(-1.0f, 0.0f, 0.0f));
  rider.Revive();
  for (int32_t i = 0; i < 5; ++i) h.Step();
  return rider;
}

float Distance(const zokxVector3& a, const zokxVector3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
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
  g_steps.clear();
  for (int32_t i = 0; i < kWalkFrames; ++i) {
    h.Step();
    const zokxVector3& horse = rider.GetHorse()->GetPositionRef();
    if (riding) walk.offSaddle = std::max(walk.offSaddle, std::fabs(rider.GetPositionRef().x - horse.x));
    for (size_t n = static_cast<size_t>(walk.steps); n < g_steps.size(); ++n) {
      zokxVector3 at;
      g_steps[n]->GetPosition(&at);
      walk.stepOffHorse = std::max(walk.stepOffHorse, Distance(at, horse));
    }
    walk.steps = static_cast<int32_t>(g_steps.size());
  }
  walk.rider = rider.GetPositionRef().x - riderStart;
  walk.horse = rider.GetHorse()->GetPositionRef().x - horseStart;
  return walk;
}

TEST(HorsebackRide, AHeldDirectionWalksTheRiddenHorseAsFarAsAWalkOnFootAndRaisesItsStepDust) {
  struct Case {
    int32_t id;
    uint32_t pad;
    float sign;  // forward +1, back -1
  };
  const Case cases[] = {
      {kYek7FighterId, kPadRight, 1.0f}, {kYek7FighterId, kPadLeft, -1.0f}, {kQekFighterId, kPadRight, 1.0f},
      {kQavFighterId, kPadRight, 1.0f},  {kPppFighterId, kPadRight, 1.0f},  {kPppFighterId, kPadLeft, -1.0f},
  };
  std::vector<zokxEffectManager::Factory> table(StillEffectFactories(), StillEffectFactories() + kStillEffectIds);
  table[kStepDust] = &MakeStepDust;
  ScopedEffectManager effects(table.data(), kStillEffectIds);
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
    // The riding walk steps twice a loop, its dust on the floor where the
    // horse stands (within the frame's walk of it), far under the rider on
    // the saddle; the walk on foot raises none.
    EXPECT_EQ(foot.steps, 0);
    EXPECT_GE(ride.steps, 2);
    EXPECT_LT(ride.stepOffHorse, 10.0f);
  }
}

// The round's reset places a rider at its start point with its horse: the
// horse, led off while the rider stayed, is under the saddle again.
TEST(HorsebackRide, TheRoundsResetPutsTheHorseUnderItsRider) {
  const DuelFighterData data = RiderData(kYek7FighterId);
  DuelHarness h(60, &data);
  rosterduel::StartFacingDuel(h, kYek7FighterId, kStandIn, 9, false);
  auto& rider = static_cast<kxPlayer_HorsebackStyle&>(h.Fighter(0));
  rider.MountAtOnce();
  h.Step();
  ASSERT_NE(rider.IsRiding(), 0);
  kxCharacter_Horse& horse = *rider.GetHorse();
  horse.SetPosition(zokxVector3(rider.GetPositionRef().x + 300.0f, 0.0f, 0.0f));
  ASSERT_GT(std::fabs(rider.GetPositionRef().x - horse.GetPositionRef().x), 200.0f);
  kxSceneBattle::ResetSideForRound(0);
  EXPECT_NE(rider.IsRiding(), 0) << "the reset keeps the rider on its horse";
  EXPECT_NEAR(rider.GetPositionRef().x, horse.GetPositionRef().x, 5.0f);
  EXPECT_NEAR(rider.GetPositionRef().y, horse.GetPositionRef().y, 5.0f);
  EXPECT_GT(rider.GetPositionRef().z, horse.GetPositionRef().z + 40.0f) << "on the saddle";
  // And it stays there through the next frames.
  for (int32_t i = 0; i < 10; ++i) h.Step();
  EXPECT_NEAR(rider.GetPositionRef().x, horse.GetPositionRef().x, 5.0f);
  EXPECT_NEAR(rider.GetPositionRef().y, horse.GetPositionRef().y, 5.0f);
}

// The duel camera frames a rider by its camera focus: its place (its
// horse's while it rides) raised by 0.65 of the rider's own height. The
// chest point the style answers for its horse is not the camera's: while
// riding the two stand apart.
TEST(HorsebackRide, TheCameraFramesARiderByItsPlaceRaisedByItsOwnHeight) {
  const int32_t riders[] = {kQekFighterId, kYek7FighterId};
  for (int32_t id : riders) {
    SCOPED_TRACE(testing::Message() << "fighter " << id);
    const DuelFighterData data = RiderData(id);
    DuelHarness h(60, &data);
    rosterduel::StartFacingDuel(h, id, kStandIn, 5, false);
    auto& rider = static_cast<kxPlayer_HorsebackStyle&>(h.Fighter(0));
    for (const bool riding : {true, false}) {
      SCOPED_TRACE(riding ? "riding" : "on foot");
      if (riding) {
        rider.MountAtOnce();
      } else {
        rider.PutAwayHorse();
      }
      for (int32_t i = 0; i < 3; ++i) h.Step();
      ASSERT_EQ(rider.IsRiding() != 0, riding);
      zokxVector3 place;
      rider.GetPosition(&place);
      zokxVector3 focus;
      kxPlayerGetCameraFocus(&rider, &focus);
      EXPECT_FLOAT_EQ(focus.x, place.x);
      EXPECT_FLOAT_EQ(focus.y, place.y);
      EXPECT_FLOAT_EQ(focus.z, place.z + 0.65f * rider.GetBodyHeight());
      if (riding) {
        zokxVector3 chest;
        rider.GetHitCenterPoint(&chest);
        EXPECT_NE(focus.z, chest.z) << "the horse's chest point is not the camera's focus";
      }
    }
  }
}

// Seated on the horse: the hips just above the saddle (the rider's place;
// standing on it they are 90 above), the feet far below them and apart
// across the horse's back.
void ExpectSeated(const kxPlayer_HorsebackStyle& rider) {
  const zokxVector3 saddle = rider.GetPositionRef();
  zokxVector3 hips, left, right;
  ASSERT_TRUE(rider.GetCoordPosition(&hips, "trall"));
  ASSERT_TRUE(rider.GetCoordPosition(&left, "l foot"));
  ASSERT_TRUE(rider.GetCoordPosition(&right, "r foot"));
  EXPECT_GT(hips.z - saddle.z, 0.0f);
  EXPECT_LT(hips.z - saddle.z, 30.0f);
  EXPECT_LT(left.z - saddle.z, -30.0f);
  EXPECT_LT(right.z - saddle.z, -30.0f);
  EXPECT_GT(Distance(left, right), 50.0f) << "astride";
}

// The motions a rider plays on its horse that the riding table leaves as
// they are: the super attack's strike, its hit, its wait and its end, made
// from the saddle the rider mounts (or stays in) after the cut-in, and the
// finish after its cinematic for the riders that mount again at its end.
// The fourth rider (88) gets off its horse for its super attack.
struct RiddenMotion {
  int32_t fighter;
  int32_t anm;
};
constexpr int32_t kSuperStrike = 497, kSuperHit = 498, kSuperWait = 499, kSuperEnd = 500;
constexpr int32_t kSuperFinish = 503, kSuperFinishOnJoz = 507;
constexpr RiddenMotion kRiddenMotions[] = {
    {kQekFighterId, kSuperStrike}, {kQekFighterId, kSuperHit},    {kQekFighterId, kSuperWait},
    {kQekFighterId, kSuperEnd},    {kQekFighterId, kSuperFinish}, {kQekFighterId, kSuperFinishOnJoz},
    {kQavFighterId, kSuperStrike}, {kQavFighterId, kSuperHit},    {kQavFighterId, kSuperWait},
    {kQavFighterId, kSuperEnd},    {kQavFighterId, kSuperFinish}, {kQavFighterId, kSuperFinishOnJoz},
    {kPppFighterId, kSuperStrike}, {kPppFighterId, kSuperHit},    {kPppFighterId, kSuperWait},
    {kPppFighterId, kSuperEnd},
};

// A rider on its horse sits it: its rest as the round begins, its light
// blow and its rest after it play the riding twins on rider and horse (the
// rider seated, the horse standing), its entrance is made seated, and
// every animation either has that the riding table turns into a twin has
// the twin too. The riders' motions had no riding set and the horses' none
// but their flinches, so both played their motions on foot: the rider
// stood in the saddle.
TEST(HorsebackRide, ARiderSitsItsStandingHorseInTheRidingTwinOfEveryMotion) {
  constexpr int32_t kRidingNeutral = 61, kRidingLightBlow = 273, kEntrance = 581;
  constexpr int32_t kActBattleBegin = 146;
  for (const int32_t id : {kQekFighterId, kQavFighterId, kYek7FighterId, kPppFighterId}) {
    SCOPED_TRACE(testing::Message() << "fighter " << id);
    const DuelFighterData data = RiderData(id);
    DuelHarness h(60, &data);
    auto& rider = BeginRidingRound(h, id, 11);
    ASSERT_NE(rider.IsRiding(), 0);
    const kxCharacter_Horse& horse = *rider.GetHorse();
    ASSERT_NE(horse.GetModel(), nullptr);
    EXPECT_EQ(rider.GetCurrentAnmId(), kRidingNeutral) << "the round's begin";
    EXPECT_EQ(horse.GetCurrentAnm(), kRidingNeutral) << "the round's begin";
    {
      SCOPED_TRACE("the round's begin");
      ExpectSeated(rider);
    }
    // The entrance, on the horse.
    rider.GetActionManager().RequestAction(kActBattleBegin, 0);
    rider.GetActionManager().ApplyRequest();
    for (int32_t i = 0; i < 10; ++i) h.Step();
    EXPECT_EQ(rider.GetCurrentAnmId(), kEntrance);
    {
      SCOPED_TRACE("the entrance");
      ExpectSeated(rider);
    }
    rosterduel::FaceInNeutral(rider);
    // A light blow into the air, and back at rest.
    const int32_t now = h.Pads().GetFrame();
    h.Pads().SetFrames(0, MakePadFrames({{0, 0, {}}, {now + 1, kPadLight, {}}, {now + 3, 0, {}}}, 4));
    std::set<int32_t> riderPlayed, horsePlayed;
    for (int32_t i = 0; i < 90; ++i) {
      h.Step();
      riderPlayed.insert(rider.GetCurrentAnmId());
      horsePlayed.insert(horse.GetCurrentAnm());
    }
    ASSERT_NE(rider.IsRiding(), 0);
    EXPECT_EQ(riderPlayed.count(kRidingLightBlow), 1u) << "the rider's blow";
    EXPECT_EQ(horsePlayed.count(kRidingLightBlow), 1u) << "the horse's part of it";
    EXPECT_EQ(rider.GetCurrentAnmId(), kRidingNeutral);
    EXPECT_EQ(horse.GetCurrentAnm(), kRidingNeutral);
    ExpectSeated(rider);
    // Standing: the horse's hips high over its feet.
    zokxVector3 horseHips;
    ASSERT_TRUE(horse.GetCoordPosition(&horseHips, "trall"));
    EXPECT_GT(horseHips.z - horse.GetPositionRef().z, 90.0f);
    for (int32_t anm = 0; anm < kxAnimationIdCount; ++anm) {
      int32_t twin = anm;
      if (!rider.RemapAnimationId(&twin, anm)) continue;
      if (rider.GetAnmData(anm, 0) != nullptr) {
        EXPECT_NE(rider.GetAnmData(twin, 0), nullptr) << "the rider's twin of " << kxGetAnimationNameOfId(anm);
      }
      if (horse.GetModel()->GetAnm(anm, 0) != nullptr) {
        EXPECT_NE(horse.GetModel()->GetAnm(twin, 0), nullptr) << "the horse's twin of " << kxGetAnimationNameOfId(anm);
      }
    }
    // The motions the rider's own actions play on the horse with no riding
    // twin.
    for (const RiddenMotion& m : kRiddenMotions) {
      if (m.fighter != id) continue;
      SCOPED_TRACE(kxGetAnimationNameOfId(m.anm));
      ASSERT_NE(rider.GetAnmData(m.anm, 0), nullptr);
      ASSERT_TRUE(rider.SetAnm(m.anm, 1.0f, -1, 0, 0, 0, 0));
      h.Step();
      ASSERT_EQ(rider.GetCurrentAnmId(), m.anm);
      ASSERT_NE(rider.IsRiding(), 0);
      ExpectSeated(rider);
    }
    // Getting on: the rider starts on its feet and climbs until it sits
    // astride at the saddle's height, where the riding rest takes it on.
    rider.PutAwayHorse();
    ASSERT_EQ(rider.IsRiding(), 0);
    ASSERT_TRUE(rider.SetAnm(kxPlayer_HorsebackStyle::kAnmRideOn, 1.0f, -1, 0, 0, 0, 0));
    std::vector<std::array<float, 3>> climb;  // hips, feet, feet apart, above the rider's place
    for (int32_t i = 0; i < 60 && rider.GetCurrentAnmId() == kxPlayer_HorsebackStyle::kAnmRideOn; ++i) {
      h.Step();
      zokxVector3 hips, left, right;
      ASSERT_TRUE(rider.GetCoordPosition(&hips, "trall"));
      ASSERT_TRUE(rider.GetCoordPosition(&left, "l foot"));
      ASSERT_TRUE(rider.GetCoordPosition(&right, "r foot"));
      const float place = rider.GetPositionRef().z;
      climb.push_back({hips.z - place, std::min(left.z, right.z) - place, Distance(left, right)});
      if (rider.IsAnmEnd()) break;
    }
    ASSERT_GT(climb.size(), 10u) << "the climb on";
    EXPECT_LT(std::fabs(climb.front()[1]), 15.0f) << "on its feet";
    EXPECT_GT(climb.back()[0], 150.0f) << "up at the saddle";
    EXPECT_GT(climb.back()[1], 60.0f) << "the feet off the ground";
    EXPECT_GT(climb.back()[2], 50.0f) << "astride";
  }
}

// A rider that leaves its horse stands on the ground beside it, the horse
// goes, and the rider can get on again. Each rider leaves by its own style
// action (getting off) and by the battle's end, which puts its horse away,
// and the fourth by its super attack, each started by the action manager
// within the frame as the rider's input or the judge starts it: within a
// second of it its feet are on the floor the horse stood on, the horse has
// gone, and the style action mounts it once more, at the saddle's height
// over the floor. Without a getting-on motion the horse stayed coming in.
TEST(HorsebackRide, ARiderThatLeavesItsHorseStandsOnTheGroundAndCanGetOnAgain) {
  constexpr int32_t kActStyle = kxPlayer_HorsebackStyle::kActStyle, kActBattleEnd = 147;
  constexpr int32_t kActSuperAttack = 124;
  constexpr int32_t kLeaveFrames = 60, kMountFrames = 120, kSuperAttackFrames = 600;
  struct Case {
    int32_t id;
    int32_t leave;  // the action it leaves its horse in
  };
  std::vector<Case> cases;
  for (const int32_t id : {kQekFighterId, kQavFighterId, kYek7FighterId, kPppFighterId})
    for (const int32_t leave : {kActStyle, kActBattleEnd}) cases.push_back({id, leave});
  // The fourth rider gets off its horse for its super attack.
  cases.push_back({kYek7FighterId, kActSuperAttack});
  const auto lowestFoot = [](const kxPlayer_HorsebackStyle& rider) {
    zokxVector3 left, right;
    EXPECT_TRUE(rider.GetCoordPosition(&left, "l foot"));
    EXPECT_TRUE(rider.GetCoordPosition(&right, "r foot"));
    return std::min(left.z, right.z);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fighter " << c.id
                                    << (c.leave == kActStyle       ? ", getting off"
                                        : c.leave == kActBattleEnd ? ", battle end"
                                                                   : ", super attack"));
    const DuelFighterData data = RiderData(c.id);
    DuelHarness h(60, &data);
    auto& rider = BeginRidingRound(h, c.id, 13);
    ASSERT_NE(rider.IsRiding(), 0);
    const kxCharacter_Horse& horse = *rider.GetHorse();
    const float floor = horse.GetPositionRef().z;
    EXPECT_GT(rider.GetPositionRef().z - floor, 100.0f) << "the saddle over the horse's back";
    rosterduel::FaceInNeutral(rider);
    if (c.leave == kActSuperAttack) rider.SetGauge(200.0f);
    ASSERT_TRUE(rider.GetActionManager().RequestAction(c.leave, 0));
    for (int32_t i = 0; i < 4 && rider.GetActionManager().GetCurrentId() != c.leave; ++i) h.Step();
    ASSERT_EQ(rider.GetActionManager().GetCurrentId(), c.leave);
    for (int32_t i = 0; i < kSuperAttackFrames && rider.GetActionManager().GetCurrentId() == kActSuperAttack; ++i)
      h.Step();
    ASSERT_NE(rider.GetActionManager().GetCurrentId(), kActSuperAttack) << "the super attack ended";
    for (int32_t i = 0; i < kLeaveFrames; ++i) h.Step();
    ASSERT_EQ(rider.IsRiding(), 0);
    EXPECT_NEAR(rider.GetPositionRef().z, floor, 1.0f) << "its place on the floor";
    EXPECT_LT(std::fabs(lowestFoot(rider) - floor), 15.0f) << "its feet on the floor";
    EXPECT_EQ(std::string(horse.GetHorseState().c_str()), "NoDisp") << "the horse gone";
    // And on again.
    rosterduel::FaceInNeutral(rider);
    ASSERT_TRUE(rider.GetActionManager().RequestAction(kActStyle, 0));
    for (int32_t i = 0; i < kMountFrames && rider.IsRiding() == 0; ++i) h.Step();
    for (int32_t i = 0; i < 5; ++i) h.Step();
    ASSERT_NE(rider.IsRiding(), 0) << "mounted again";
    EXPECT_EQ(std::string(horse.GetHorseState().c_str()), "Riding");
    EXPECT_GT(rider.GetPositionRef().z - floor, 100.0f) << "on the saddle again";
  }
}

}  // namespace
