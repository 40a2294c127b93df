#include <gtest/gtest.h>

#include <string>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "standfixture.h"

namespace {

using testsupport::RunOwnerFrameSteps;
using testsupport::StandEvent;
using testsupport::StandFixture;

std::string State(kxCharacter_Stand& s) { return s.GetStandState().c_str(); }

TEST(StandCharacter, ANewStandIsHiddenAfterTheFirstEvenDuelFrame) {
  StandFixture f;
  kxCharacter_Stand& s = f.Stand();
  EXPECT_EQ(s.bodyHitOn, 1) << "set-up turns the body hit on";
  f.StepToEvenFrame();
  EXPECT_EQ(State(s), "NoDisp");
  EXPECT_EQ(s.comeOutEnabled, 0);
  EXPECT_EQ(s.bodyHitOn, 0);
  EXPECT_EQ(s.IsModelVisible(), 0);
}

TEST(StandCharacter, StandOnComesOutThroughInAndTurnsToNutWhenAnAnimationEnds) {
  StandFixture f;
  testsupport::TestStand& s = f.Stand();
  f.StepToEvenFrame();
  f.Owner().StandOn();
  EXPECT_EQ(State(s), "NoDisp") << "the change waits for the next even frame";
  f.Step();
  EXPECT_FALSE(kxGame::IsEvenDuelFrame());
  EXPECT_EQ(State(s), "NoDisp");
  f.Step();
  ASSERT_EQ(State(s), "In");
  EXPECT_TRUE(s.GetEffects()->IsPlaying("DEF")) << "the appear effect";
  EXPECT_TRUE(s.GetEffects()->IsPlaying("T0_01")) << "the aura";
  EXPECT_TRUE(s.GetEffects()->IsGroupVisible("AURA"));
  EXPECT_EQ(s.bodyHitOn, 1);
  // While the come-out animation plays, the Stand stays in "In".
  for (int32_t i = 0; i < 6; ++i) f.Step();
  EXPECT_EQ(State(s), "In");
  s.anmEnded = true;
  f.StepToEvenFrame();
  f.StepToEvenFrame();
  EXPECT_EQ(State(s), "Nut");
}

// One duel frame through the owner's frame steps, which run the Stand's.
void StepThroughOwner(StandFixture& f) {
  f.Frame().Step();
  RunOwnerFrameSteps(f.Owner());
}

TEST(StandCharacter, TheStandStandsStillWhileItsOwnersSideIsTimeStopped) {
  StandFixture f;
  testsupport::TestStand& s = f.Stand();
  kxDuelTimeStopManager& stops = f.Frame().Duel().GetTimeStopManager();
  stops.Setup();
  for (int32_t i = 0; i < 2; ++i) StepThroughOwner(f);
  f.Owner().StandOn();
  for (int32_t i = 0; i < 4; ++i) StepThroughOwner(f);
  ASSERT_EQ(State(s), "In");

  // The other side stops time: the come-out animation ends, but the Stand's
  // state step does not run until time moves again.
  stops.BeginTimeStop(1, 0, kxDuelTimeStopManager::kPlane00);
  ASSERT_TRUE(f.Owner().IsTimeStopped());
  s.anmEnded = true;
  for (int32_t i = 0; i < 8; ++i) StepThroughOwner(f);
  EXPECT_EQ(State(s), "In");
  EXPECT_EQ(s.auraFrozen, 1);

  stops.EndTimeStop(1, 0, kxDuelTimeStopManager::kPlane00);
  ASSERT_FALSE(f.Owner().IsTimeStopped());
  for (int32_t i = 0; i < 4; ++i) StepThroughOwner(f);
  EXPECT_EQ(State(s), "Nut");
  EXPECT_EQ(s.auraFrozen, 0);
}

TEST(StandCharacter, GoBackRunsTwentyFramesAndEndsBesideTheOwnerOrHidden) {
  struct Case {
    const char* name;
    int32_t standOut;
    int32_t standRush;
    const char* end;
  };
  const Case cases[] = {
      {"the Stand is out", 1, 0, "Nut"},
      {"the Stand is in", 0, 0, "NoDisp"},
      {"stand rush runs", 1, 1, "NoDisp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxCharacter_Stand& s = f.Stand();
    f.StepToEvenFrame();
    f.Owner().StandOnAtOnce(0);
    ASSERT_EQ(State(s), "Nut");
    const kxMotionEventRecord e = StandEvent("", {10});
    s.OnME_STAND_GOBACK(&e, nullptr);
    EXPECT_EQ(s.returnTotal, 20);
    f.Owner().standOut = c.standOut;
    f.Owner().standRush = c.standRush;
    int32_t frames = 0;
    while (State(s) != "GoBack" && frames < 4) {
      f.Step();
      ++frames;
    }
    ASSERT_EQ(State(s), "GoBack");
    int32_t returning = 0;
    while (State(s) == "GoBack" && returning < 40) {
      f.Step();
      ++returning;
    }
    EXPECT_EQ(State(s), c.end);
    EXPECT_GE(returning, 20) << "the whole return runs";
    EXPECT_LE(returning, 23);
  }
}

TEST(StandCharacter, AttackEndWithADamageChangePendingDoesNothing) {
  const kxMotionEventRecord e = StandEvent("", {});
  {
    StandFixture f;
    kxCharacter_Stand& s = f.Stand();
    f.StepToEvenFrame();
    f.Owner().StandOnAtOnce(0);
    ASSERT_EQ(s.RequestStandState("Dmg"), 1);
    EXPECT_EQ(s.OnME_STAND_ATTACK_END(&e, nullptr), 1);
    EXPECT_EQ(std::string(s.GetRequestedStandState().c_str()), "Dmg");
  }
  // Without it the Stand goes back to its idle state.
  StandFixture g;
  g.StepToEvenFrame();
  g.Owner().StandOnAtOnce(0);
  g.Stand().RequestStandState("Atk");
  g.StepToEvenFrame();
  ASSERT_EQ(State(g.Stand()), "Atk");
  g.Stand().OnME_STAND_ATTACK_END(&e, nullptr);
  EXPECT_EQ(std::string(g.Stand().GetRequestedStandState().c_str()), "Nut");
}

TEST(StandCharacter, EnteringNoDispOrNutEndsStandRush) {
  for (const char* state : {"NoDisp", "Nut"}) {
    SCOPED_TRACE(state);
    StandFixture f;
    f.StepToEvenFrame();
    f.Owner().StandOnAtOnce(0);
    f.Stand().ChangeStandState("Atk");
    f.Owner().BeginStandRush();
    ASSERT_TRUE(f.Owner().IsStandRush());
    f.Stand().ChangeStandState(state);
    EXPECT_EQ(State(f.Stand()), state);
    EXPECT_FALSE(f.Owner().IsStandRush());
    EXPECT_EQ(f.Owner().standOut, 0);
  }
}

TEST(StandCharacter, StartStandRushAsksTheOwnerOnlyOutsideStandRush) {
  StandFixture f;
  f.StepToEvenFrame();
  f.Owner().BeginStandRush();
  EXPECT_EQ(f.Stand().StartStandRush(), 0);
  EXPECT_EQ(f.Owner().GetActionManager().IsPendingValid(), 0) << "nothing requested";
  f.Owner().ClearStandModes();
  const int32_t started = f.Stand().StartStandRush();
  const kxPlayerActionManager& m = f.Owner().GetActionManager();
  EXPECT_EQ(started, m.IsPendingValid() != 0 && m.GetPending().id == 139 ? 1 : 0);
  if (started != 0) {
    EXPECT_EQ(m.GetPending().kind, 14);
  }
}

TEST(StandCharacter, HitsWithAttributeBit36GoToTheOwner) {
  StandFixture f;
  kxDamageInfo plain;
  EXPECT_EQ(f.Stand().GetDamageReceiver(plain), &f.Stand());
  kxDamageInfo toOwner;
  toOwner.attributes.Set(36);
  EXPECT_EQ(f.Stand().GetDamageReceiver(toOwner), &f.Owner());
}

TEST(StandCharacter, LifeGaugeAndComboAreTheOwners) {
  StandFixture f;
  kxCharacter_Stand& s = f.Stand();
  kxPlayer& o = f.Owner();
  o.SetLife(600.0f, 1);
  EXPECT_EQ(s.GetLife(), o.GetLife());
  EXPECT_EQ(s.GetMaxLife(), o.GetMaxLife());
  s.SubLife(100.0f);
  EXPECT_EQ(o.GetLife(), 500.0f) << "the Stand's damage is the owner's";
  o.SetGauge(120.0f);
  EXPECT_EQ(s.GetGauge(), 120.0f);
  s.AddGauge(30.0f, 0);
  EXPECT_EQ(o.GetGauge(), 150.0f);
  EXPECT_EQ(s.GetGaugeMax(), o.GetGaugeMax());
  EXPECT_EQ(s.GetComboCount(), o.GetComboCount());
  EXPECT_EQ(s.GetCombo(), o.GetCombo());
  EXPECT_EQ(s.GetOwnerPlayer(), &o);
  // Without an owner the defaults.
  testsupport::TestStand lone;
  EXPECT_EQ(lone.GetLife(), 0.0f);
  EXPECT_EQ(lone.GetGauge(), 0.0f);
  EXPECT_EQ(lone.SubLife(10.0f), 0);
}

TEST(StandCharacter, ShowHideAndComeOut) {
  StandFixture f;
  kxCharacter_Stand& s = f.Stand();
  f.StepToEvenFrame();
  s.ComeOut(1, 0);
  EXPECT_EQ(State(s), "NoDisp") << "come-out is off until the owner enables it";
  s.GoIn(0);
  EXPECT_EQ(s.comeOutEnabled, 1);
  s.ComeOut(1, 1);
  EXPECT_EQ(std::string(s.GetRequestedStandState().c_str()), "In");
  EXPECT_EQ(s.comeOutEnabled, 0);
  f.Owner().StandOnAtOnce(1);
  EXPECT_EQ(State(s), "Nut") << "shown at once";
  f.Owner().StandOffAtOnce(0);
  EXPECT_EQ(State(s), "NoDisp");
}

// The Stand's state after a frame: its place, facing, state, return and
// offsets, and the owner's place.
uint32_t Digest(kxCharacter_Stand& s, kxPlayer& o) {
  uint32_t h = 2166136261u;
  auto mix = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
  };
  auto vec = [&](const zokxVector3& v) { mix(&v, sizeof v); };
  vec(s.GetPositionRef());
  vec(s.GetFacingShown());
  vec(o.GetPositionRef());
  vec(s.standOffset.current);
  const std::string state = s.GetStandState().c_str();
  mix(state.data(), state.size());
  const int32_t words[] = {s.returnTotal, s.returnRemaining, s.bodyHitOn, s.follow, s.motionFollow, s.actionOn};
  mix(words, sizeof words);
  mix(&s.returnRemainingF, sizeof s.returnRemainingF);
  return h;
}

// One scripted run through the owner's frame steps: the Stand comes out,
// attacks, glides back and changes its offset.
std::vector<uint32_t> RunScript(int32_t seed) {
  StandFixture f;
  kxCharacterBase::SeedAllCharacters(seed);
  kxCharacter_Stand& s = f.Stand();
  kxPlayer_StandStyle& o = f.Owner();
  std::vector<uint32_t> digests;
  for (int32_t frame = 0; frame < 120; ++frame) {
    if (frame == 4) o.StandOn();
    if (frame == 30) s.ChangeStandState("Atk");
    if (frame == 40) {
      const kxMotionEventRecord e = StandEvent("", {6});
      s.OnME_STAND_GOBACK(&e, nullptr);
    }
    if (frame == 60) {
      const kxMotionEventRecord e = StandEvent("STAND_MODE", {30, -20, 15, 5}, 1.3f);
      s.OnME_STAND_OFFSET_SET(&e, nullptr);
    }
    if (frame == 70) o.SetPosition(zokxVector3(40.0f, 10.0f, 0.0f));
    f.Frame().Step();
    RunOwnerFrameSteps(o);
    digests.push_back(Digest(s, o));
  }
  return digests;
}

TEST(StandCharacter, AScriptedStandReplaysBitForBit) {
  const std::vector<uint32_t> first = RunScript(1234);
  const std::vector<uint32_t> second = RunScript(1234);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  EXPECT_NE(first.front(), first.back()) << "the Stand moved";
}

}  // namespace
