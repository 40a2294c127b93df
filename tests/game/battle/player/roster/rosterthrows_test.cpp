// Throws between the generated fighters as the battle makes them: each
// through its character-factory slot from its generated files, on the duel
// harness's floor with the battle root's collision passes. A throw pressed
// on the pad (two attack buttons at once) seizes the opponent within reach
// with its grab, flings it with the throw's slam and takes the slam's
// damage; the seized fighter's two attack buttons break it; out of reach
// the grab seizes nothing; and the computer throws a fighter that stands by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "yek7fighterbuilder.h"

namespace rosterthrows {

using namespace testsupport;

constexpr int32_t kJixId = 7, kQevId = 17;
// The stand-in takes an id no roster fighter has.
constexpr int32_t kStandIn = 2;
constexpr int32_t kNut = 1, kDmgAir = 17, kDmgThrow = 18, kDmgBlown = 27, kThrow = 127, kThrowCancel = 128,
                  kThrowDefence = 129;
constexpr int32_t kAnmForwardThrow = 283, kAnmBackThrow = 287;
// The generated throw's slam.
constexpr float kThrowDamage = 100.0f;

DuelFighterData ThrowData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kJixId, kQevId, kYek7FighterId};
  data.standInId = kStandIn;
  return data;
}

// What both sides did over a throw: every action each side was in, in
// order, and the seized side's life when seized and once flung.
struct Exchange {
  std::vector<int32_t> actions[2];
  // Side 1's horse, when it rides one: the states it went through.
  std::vector<std::string> horseStates;
  float lifeSeized = 0.0f, lifeFlung = 0.0f;
  bool Was(int32_t side, int32_t id) const {
    return std::find(actions[side].begin(), actions[side].end(), id) != actions[side].end();
  }
  float Damage() const { return lifeSeized - lifeFlung; }
};

class RosterThrows : public ::testing::Test {
 protected:
  RosterThrows() : data_(ThrowData()), h_(60, &data_) {}

  // A duel in its first round: side 1 stands `gap` units before side 0,
  // both facing each other in their neutral action.
  void StartDuel(int32_t side0, int32_t side1, float gap, uint32_t cpuSides = 0, uint32_t seed = 31) {
    rosterduel::StartNumberedDuel(h_, side0, side1, seed, false, cpuSides);
    rosterduel::BeginFacingRound(h_);
    Place(gap);
  }
  void Place(float gap) {
    const zokxVector3 at = h_.Fighter(0).GetPositionRef();
    h_.Fighter(1).SetPosition(zokxVector3(at.x + gap, at.y, at.z));
    rosterduel::FaceEachOther(h_);
    for (int32_t i = 0; i < 4; ++i) h_.Step();
  }
  // The side's pad presses `held` on the next logic frame for two logic
  // frames.
  void Press(int32_t side, uint32_t held) {
    const int32_t now = h_.Pads().GetFrame();
    h_.Pads().SetFrames(side, MakePadFrames({{0, 0, {}}, {now + 1, held, {}}, {now + 3, 0, {}}}, 4));
  }
  // Steps `frames` duel frames, recording both sides' actions and the
  // life of `victim` as it is seized and as the slam flings it; once
  // seized it presses `escape`.
  Exchange Play(int32_t frames, int32_t victim = 1, uint32_t escape = 0) {
    Exchange e;
    kxPlayer& held = h_.Fighter(victim);
    bool seized = false, flung = false;
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      for (int32_t side = 0; side < 2; ++side) {
        const int32_t id = h_.Fighter(side).GetActionManager().GetCurrentId();
        if (e.actions[side].empty() || e.actions[side].back() != id) e.actions[side].push_back(id);
      }
      if (const auto* rider = IsKindOf<const kxPlayer_HorsebackStyle>(&h_.Fighter(1))) {
        const std::string state = rider->GetHorseStateName().c_str();
        if (e.horseStates.empty() || e.horseStates.back() != state) e.horseStates.push_back(state);
      }
      const int32_t id = held.GetActionManager().GetCurrentId();
      if (!seized && id == kDmgThrow) {
        seized = true;
        e.lifeSeized = e.lifeFlung = held.GetLife();
      }
      // The seizure's hit stop holds the seized fighter's input; its window
      // is open on the two logic frames after it, as the throw begins.
      const int32_t anm = h_.Fighter(1 - victim).GetCurrentAnmId();
      if (seized && escape != 0 && (anm == kAnmForwardThrow || anm == kAnmBackThrow)) {
        Press(victim, escape);
        escape = 0;
      }
      if (seized && !flung && id != kDmgThrow) {
        flung = true;
        e.lifeFlung = held.GetLife();
      }
    }
    return e;
  }
  // Both sides out of their actions and able to act.
  bool BothFree() {
    return h_.Fighter(0).GetActionManager().IsInFreeState() && h_.Fighter(1).GetActionManager().IsInFreeState();
  }
  rosterduel::HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(RosterThrows, APressedThrowSeizesFlingsAndCanBeBroken) {
  struct Case {
    const char* what;
    float gap;        // side 1 before side 0
    uint32_t escape;  // side 1's presses once seized
    bool seized;
    bool escaped;  // side 1 in its throw defence, side 0 in its throw cancel
    float damage;
  } const cases[] = {
      {"within reach: seized, flung and hurt", 70.0f, 0, true, false, kThrowDamage},
      {"one attack button does not break it", 70.0f, kPadLight, true, false, kThrowDamage},
      {"two attack buttons break it", 70.0f, kPadLight | kPadMedium, true, true, 0.0f},
      {"out of reach the grab seizes nothing", 220.0f, 0, false, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(kJixId, kQevId, c.gap);
    Press(0, kPadLight | kPadMedium);
    const Exchange e = Play(240, 1, c.escape);
    EXPECT_TRUE(e.Was(0, kThrow)) << "the two attack buttons throw";
    EXPECT_EQ(e.Was(1, kDmgThrow), c.seized);
    EXPECT_EQ(e.Was(1, kThrowDefence), c.escaped);
    EXPECT_EQ(e.Was(0, kThrowCancel), c.escaped);
    EXPECT_EQ(e.Was(1, kDmgBlown), c.seized && !c.escaped) << "the slam flings the seized fighter";
    EXPECT_FLOAT_EQ(e.Damage(), c.damage);
    // Both are free again.
    EXPECT_EQ(e.actions[0].back(), kNut);
    EXPECT_TRUE(h_.Fighter(1).GetActionManager().IsInFreeState()) << "side 1 in " << e.actions[1].back();
  }
}

// A throw's reach is measured from the thrower, also after an earlier
// throw has linked it to the opponent it seized: measured from that
// opponent itself, every later throw reached from anywhere, and its slam,
// out of reach of a fighter seized from afar, held that fighter for good.
TEST_F(RosterThrows, AThrowReachesNoFartherAfterAnEarlierThrow) {
  const float gaps[] = {150.0f, 200.0f};
  for (const float gap : gaps) {
    SCOPED_TRACE(testing::Message() << "the second throw from " << gap);
    StartDuel(kJixId, kQevId, 70.0f);
    Press(0, kPadLight | kPadMedium);
    const Exchange first = Play(240);
    ASSERT_TRUE(first.Was(1, kDmgBlown)) << "the first throw flings side 1";
    ASSERT_TRUE(BothFree());
    Place(gap);
    Press(0, kPadLight | kPadMedium);
    const Exchange second = Play(240);
    EXPECT_TRUE(second.Was(0, kThrow));
    EXPECT_FALSE(second.Was(1, kDmgThrow)) << "seized from " << gap;
    EXPECT_TRUE(BothFree()) << "side 1 in " << second.actions[1].back();
  }
}

// However the throw ends, the seized fighter leaves its hold: flung by the
// slam, breaking free, its thrower knocked out of the throw (a stagger
// before the slam), and the round's end (the thrower's win pose before the
// slam).
TEST_F(RosterThrows, ASeizedFighterLeavesItsHoldHoweverTheThrowEnds) {
  constexpr int32_t kDmgNormal = 16, kWin = 145;
  struct Case {
    const char* what;
    uint32_t escape;        // side 1's presses once seized
    int32_t throwerAction;  // side 0 made to take it as side 1 is seized (0: none)
  } const cases[] = {
      {"thrown", 0, 0},
      {"broken", kPadLight | kPadMedium, 0},
      {"the thrower hit", 0, kDmgNormal},
      {"the round's end", 0, kWin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(kJixId, kQevId, 70.0f);
    Press(0, kPadLight | kPadMedium);
    int32_t frame = 0;
    for (; frame < 60 && h_.Fighter(1).GetActionManager().GetCurrentId() != kDmgThrow; ++frame) h_.Step();
    ASSERT_EQ(h_.Fighter(1).GetActionManager().GetCurrentId(), kDmgThrow) << "not seized";
    if (c.throwerAction != 0) {
      kxPlayerActionManager& thrower = h_.Fighter(0).GetActionManager();
      ASSERT_TRUE(thrower.RequestAction(c.throwerAction, 0));
      for (int32_t i = 0; i < 10 && thrower.GetCurrentId() != c.throwerAction; ++i) h_.Step();
      ASSERT_EQ(thrower.GetCurrentId(), c.throwerAction);
    }
    const Exchange e = Play(120, 1, c.escape);
    EXPECT_NE(e.actions[1].back(), kDmgThrow) << "still held";
    EXPECT_EQ(e.Was(1, kThrowDefence), c.escape != 0);
    EXPECT_EQ(e.Was(1, kDmgBlown), c.escape == 0 && c.throwerAction == 0) << "only the slam flings it";
  }
}

TEST_F(RosterThrows, TheComputerThrowsAFighterThatStandsBy) {
  // Side 1 plays the computer; side 0 stands by and is set close again
  // whenever both are free and apart. The computer throws from close by as
  // one of its choices.
  // Seed 3: the computer's first choices are blows, then a throw.
  StartDuel(kJixId, kQevId, 70.0f, 2u, 3);
  kxPlayer& cpu = h_.Fighter(1);
  kxPlayer& idle = h_.Fighter(0);
  int32_t frame = 0;
  for (; frame < 600 && idle.GetActionManager().GetCurrentId() != kDmgThrow; ++frame) {
    const float gap = std::fabs(cpu.GetPositionRef().x - idle.GetPositionRef().x);
    if (gap > 120.0f && BothFree()) {
      // Its blows knocked side 0 away: side 0 stands close again, its life
      // whole, so that no knock-out ends the duel.
      idle.SetLife(idle.GetMaxLife(), 1);
      Place(70.0f);
    }
    h_.Step();
  }
  ASSERT_EQ(idle.GetActionManager().GetCurrentId(), kDmgThrow) << "not thrown in " << frame << " frames";
  EXPECT_EQ(cpu.GetActionManager().GetCurrentId(), kThrow);
  const Exchange e = Play(240, 0);
  EXPECT_TRUE(e.Was(0, kDmgBlown)) << "the slam flings it";
  EXPECT_FLOAT_EQ(e.Damage(), kThrowDamage);
}

// The ridden horse's body boxes are its rider's: the grab that reaches the
// horse seizes the rider, who breaks it and is thrown off the horse.
TEST_F(RosterThrows, ARiderSeizedOnItsHorseBreaksTheThrowAndIsThrownOffIt) {
  // The horseback fighter, on its horse or on foot, stands before the
  // thrower; the horse's body keeps the thrower off at its own length.
  struct Case {
    const char* what;
    bool riding;
    float gap;
    bool offHorse;  // the rider broken out into the air, the thrower in its throw cancel, the horse forced out
    float damage;
  } const cases[] = {
      {"on its horse: thrown off, the throw broken", true, 40.0f, true, 0.0f},
      {"on its horse from further off", true, 70.0f, true, 0.0f},
      {"on foot: seized, flung and hurt", false, 70.0f, false, kThrowDamage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(kJixId, kYek7FighterId, c.gap);
    auto& rider = static_cast<kxPlayer_HorsebackStyle&>(h_.Fighter(1));
    if (c.riding) {
      rider.MountAtOnce();
    } else if (rider.IsRiding() != 0) {
      rider.PutAwayHorse();
    }
    Place(c.gap);
    ASSERT_EQ(rider.IsRiding() != 0, c.riding);
    Press(0, kPadLight | kPadMedium);
    const Exchange e = Play(240);
    EXPECT_TRUE(e.Was(0, kThrow));
    EXPECT_TRUE(e.Was(1, kDmgThrow)) << "seized at "
                                     << std::fabs(rider.GetPositionRef().x - h_.Fighter(0).GetPositionRef().x);
    EXPECT_EQ(e.Was(0, kThrowCancel), c.offHorse);
    EXPECT_EQ(e.Was(1, kDmgAir), c.offHorse);
    EXPECT_EQ(e.Was(1, kDmgBlown), !c.offHorse) << "the slam flings the seized fighter";
    EXPECT_FALSE(e.Was(1, kThrowDefence));
    EXPECT_EQ(rider.IsRiding(), 0);
    // Forced out from under its rider, the horse steps back from it and
    // goes, so that the rider may call it again.
    if (c.offHorse) {
      const std::vector<std::string> states = {"Riding", "ForcedOut", "NoDisp"};
      EXPECT_EQ(e.horseStates, states);
    }
    EXPECT_FLOAT_EQ(e.Damage(), c.damage);
  }
}

// A light blow that reaches the ridden horse strikes its rider, whose body
// boxes the horse's are; the rider stays on its horse.
TEST_F(RosterThrows, ABlowOnTheRiddenHorseStrikesItsRider) {
  StartDuel(kJixId, kYek7FighterId, 60.0f);
  auto& rider = static_cast<kxPlayer_HorsebackStyle&>(h_.Fighter(1));
  rider.MountAtOnce();
  Place(60.0f);
  ASSERT_NE(rider.IsRiding(), 0);
  const float before = rider.GetLife();
  Press(0, kPadLight);
  for (int32_t i = 0; i < 60; ++i) h_.Step();
  EXPECT_LT(rider.GetLife(), before) << "the blow did not reach the rider";
}

}  // namespace rosterthrows
