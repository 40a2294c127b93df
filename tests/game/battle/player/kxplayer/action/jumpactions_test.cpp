// The take-off, jump, fall and landing played through a duel: the jump's
// direction from the lever, the dash jump, the stiffness a back jump leaves,
// the landing's countdowns and stretched rate, the take-off straight out of
// a landing and the throw protection after an air hit.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

namespace {

using namespace testsupport;

constexpr int32_t kNut = 1, kStepFront = 5, kJmp = 9, kJmpPrepare = 10, kFall = 11, kLand = 12, kAtkL = 49;
constexpr int32_t kSpecialMove = 67;

const std::vector<std::pair<std::string, std::string>> kStiffness = {{"BackJumpLandStiff", "6.5"},
                                                                     {"BackJumpLandStiffWithAttack", "9"}};

// Steps until side 0 is in the jump itself.
void JumpWith(ActionDuel& duel, uint32_t held) {
  duel.SetPad(0, {{0, 0, {}}, {2, held, {}}, {4, 0, {}}});
  duel.StepUntil([&] { return duel.CurrentAction(0) == kJmp; }, 20);
  ASSERT_EQ(duel.CurrentAction(0), kJmp);
}

TEST(JumpActions, TheLeverGivesTheJumpItsDirection) {
  struct Case {
    const char* what;
    uint32_t held;
    int32_t anm;
    float speed;
    float moveX;  // sign of the movement direction along x
  };
  const Case cases[] = {
      {"up-back jumps backward, still facing the opponent", kPadUp | kPadLeft, 108, 5.0f, -1.0f},
      {"up-forward jumps forward", kPadUp | kPadRight, 107, 5.0f, 1.0f},
      {"up jumps straight without horizontal speed", kPadUp, 106, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    ASSERT_EQ(duel.Fighter(0).GetModelFlip(), 0);
    JumpWith(duel, c.held);
    ActionFighter& f = duel.Fighter(0);
    EXPECT_EQ(f.GetCurrentAnmId(), c.anm);
    EXPECT_EQ(f.GetMovement().forwardSpeed, c.speed);
    EXPECT_GT(f.GetFacingTarget().x, 0.0f) << "facing the opponent";
    EXPECT_GT(f.GetMoveDirection().x * c.moveX, 0.0f);
    EXPECT_EQ(f.GetGroundState(), kxCharacterBase::kInAir);
    const float x0 = f.GetPositionRef().x;
    duel.StepDuelFrame();
    duel.StepDuelFrame();
    const float moved = f.GetPositionRef().x - x0;
    if (c.speed > 0.0f)
      EXPECT_GT(moved * c.moveX, 1.0f);
    else
      EXPECT_EQ(moved, 0.0f);
    // Up, down, land, stand.
    duel.StepUntil([&] { return duel.CurrentAction(0) == kNut; }, 120);
    EXPECT_EQ(duel.CurrentAction(0), kNut);
    EXPECT_EQ(f.GetGroundState(), kxCharacterBase::kStanding);
  }
}

TEST(JumpActions, ATakeOffFromARunningFrontDashIsADashJump) {
  struct Case {
    const char* what;
    bool fromStepEnd;
    float speed;
  };
  const Case cases[] = {
      {"dash running: the dash-jump pair", false, 11.0f},
      {"dash stopping (86): the normal pair", true, 5.0f},
  };
  float vertical[2] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    ASSERT_TRUE(f.GetActionManager().RequestAction(kStepFront, 0));
    duel.SetPad(0, {{0, kPadRight, {}}});
    duel.StepUntil([&] { return duel.Frame(0).state == "Loop"; }, 30);
    if (c.fromStepEnd) {
      duel.SetPad(0, {{0, 0, {}}});
      duel.StepUntil([&] { return duel.Frame(0).state == "End"; }, 5);
    }
    // Up-forward for one frame: the dash (or its stop) still plays.
    duel.SetPad(0, {{0, kPadUp | kPadRight, {}}});
    duel.StepDuelFrame();
    ASSERT_EQ(duel.CurrentAction(0), kStepFront);
    EXPECT_EQ(f.GetCurrentAnmId(), c.fromStepEnd ? 86 : 88);
    // The dash animation's cancel events are not part of the test data: the
    // take-off is asked for directly.
    ASSERT_TRUE(f.GetActionManager().RequestAction(kJmpPrepare, 14));
    duel.StepUntil([&] { return duel.CurrentAction(0) == kJmp; }, 20);
    ASSERT_EQ(duel.CurrentAction(0), kJmp);
    EXPECT_EQ(f.GetCurrentAnmId(), 107);
    EXPECT_EQ(f.GetMovement().forwardSpeed, c.speed);
    vertical[c.fromStepEnd ? 1 : 0] = f.GetMovement().verticalSpeed;
  }
  // The dash jump rises at 22 a step, the normal jump at 24.
  EXPECT_FLOAT_EQ(vertical[1] - vertical[0], 2.0f);
}

TEST(JumpActions, OnlyABackJumpLeavesALandingStiffness) {
  struct Case {
    const char* what;
    uint32_t held;
    int32_t next;  // what the jump ends in; 0 the fall and the landing
    int32_t stiffness;
  };
  const Case cases[] = {
      {"back jump into a normal attack", kPadUp | kPadLeft, kAtkL, 9},
      {"back jump landing", kPadUp | kPadLeft, 0, 6},
      {"back jump into a special move", kPadUp | kPadLeft, kSpecialMove, 0},
      {"forward jump into a normal attack", kPadUp | kPadRight, kAtkL, -5},
      {"forward jump landing", kPadUp | kPadRight, 0, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel(kStiffness);
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    f.AddAction<kxPlAct_SpecialMove>(kSpecialMove, "SpecialMove", 6);
    JumpWith(duel, c.held);
    // A marker the forward jumps must leave alone.
    f.backJumpLandStiff = -5;
    if (c.next != 0) {
      ASSERT_TRUE(f.GetActionManager().RequestAction(c.next, 0));
      duel.StepDuelFrame();
      ASSERT_EQ(duel.CurrentAction(0), c.next);
      EXPECT_EQ(f.backJumpLandStiff, c.stiffness);
    } else {
      duel.StepUntil([&] { return duel.CurrentAction(0) == kFall; }, 60);
      duel.StepUntil([&] { return duel.CurrentAction(0) == kLand; }, 60);
      ASSERT_EQ(duel.CurrentAction(0), kLand);
      // The landing turned it into its countdowns and cleared it.
      const int32_t expected = c.stiffness > 0 ? c.stiffness : 0;
      EXPECT_EQ(f.GetActionManager().GetCountdown(3), expected);
      EXPECT_EQ(f.GetActionManager().GetCountdown(4), expected);
      EXPECT_EQ(f.backJumpLandStiff, 0);
    }
  }
}

// Jumps straight up and steps until the fall; the stiffness pair is set as
// an air hit or an air attack would leave it.
void FallWithStiffness(ActionDuel& duel, int32_t a, int32_t b) {
  duel.SetPad(0, {{0, 0, {}}, {2, kPadUp, {}}, {4, 0, {}}});
  duel.StepUntil([&] { return duel.CurrentAction(0) == kFall; }, 60);
  ASSERT_EQ(duel.CurrentAction(0), kFall);
  duel.Fighter(0).SetLandingStiffness(a, b);
}

TEST(JumpActions, TheLandingTurnsItsStiffnessIntoCountdownsAndAStretchedMiddle) {
  struct Case {
    const char* what;
    int32_t a, b;
    int32_t countdown3, countdown4;
    float rate;
  };
  const Case cases[] = {
      {"A 10, B 4", 10, 4, 10, 4, 0.625f},
      {"none", -1, -1, 0, 0, 1.0f},
      {"A 7: up to 7 frames keep the normal speed", 7, -1, 7, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    FallWithStiffness(duel, c.a, c.b);
    ActionFighter& f = duel.Fighter(0);
    duel.StepUntil([&] { return duel.CurrentAction(0) == kLand; }, 60);
    ASSERT_EQ(duel.CurrentAction(0), kLand);
    const kxPlayerActionManager& m = f.GetActionManager();
    EXPECT_EQ(m.GetCountdown(3), c.countdown3);
    EXPECT_EQ(m.GetCountdown(4), c.countdown4);
    EXPECT_EQ(m.GetCountdown(5), 9);
    EXPECT_GE(f.GetGuardPowerRecord().delay, 7);
    EXPECT_EQ(f.GetLandingStiffness(0), -1);
    EXPECT_EQ(f.GetLandingStiffness(1), -1);
    // The animation plays at the stretched rate once it reaches duel frame 2
    // (200 units) and at its own rate again from duel frame 7 (700).
    int32_t slowed = 0;
    uint32_t before = f.GetCurrentAnmTime();
    while (duel.CurrentAction(0) == kLand) {
      const float expected = before >= 200 && before < 700 ? c.rate : 1.0f;
      duel.StepDuelFrame();
      if (duel.CurrentAction(0) != kLand) break;
      EXPECT_EQ(f.GetAnmSpeedRate(), expected) << "from animation time " << before;
      slowed += f.GetAnmSpeedRate() != 1.0f ? 1 : 0;
      before = f.GetCurrentAnmTime();
    }
    EXPECT_EQ(slowed > 0, c.rate != 1.0f);
    EXPECT_EQ(f.GetAnmSpeedRate(), 1.0f);
    EXPECT_EQ(m.GetCountdown(3), 0) << "the landing's end drops them";
  }
}

TEST(JumpActions, UpHeldAtTheEndOfTheLandingTakesOffAgain) {
  ActionDuel duel;
  duel.Start();
  duel.SetPad(0, {{0, 0, {}}, {2, kPadUp, {}}});
  duel.StepUntil([&] { return duel.CurrentAction(0) == kLand; }, 120);
  ASSERT_EQ(duel.CurrentAction(0), kLand);
  ActionFighter& f = duel.Fighter(0);
  f.accepted.clear();
  duel.StepUntil([&] { return duel.CurrentAction(0) != kLand; }, 40);
  EXPECT_EQ(duel.CurrentAction(0), kJmpPrepare);
  EXPECT_EQ(f.GetActionManager().GetPrevious().id, kLand) << "without passing through neutral";
  ASSERT_FALSE(f.accepted.empty());
  EXPECT_EQ(f.accepted.front(), kJmpPrepare);
}

TEST(JumpActions, AfterAnAirHitTheFighterCannotBeThrownUntilItsLandingEnds) {
  ActionDuel duel;
  duel.Start();
  FallWithStiffness(duel, -1, -1);
  ActionFighter& f = duel.Fighter(0);
  // What a hit reaction in the air leaves.
  f.airHitWord = 1;
  EXPECT_TRUE(f.IsThrowableByThrow());
  duel.StepUntil([&] { return duel.CurrentAction(0) == kLand; }, 60);
  ASSERT_EQ(duel.CurrentAction(0), kLand);
  EXPECT_FALSE(f.CanBeJudged());
  EXPECT_FALSE(f.IsThrowableByThrow());
  EXPECT_EQ(f.airHitWord, 0);
  int32_t landingFrames = 0;
  while (duel.CurrentAction(0) == kLand && landingFrames < 40) {
    EXPECT_FALSE(f.IsThrowableByThrow());
    duel.StepDuelFrame();
    ++landingFrames;
  }
  EXPECT_EQ(duel.CurrentAction(0), kNut);
  EXPECT_TRUE(f.IsThrowableByThrow());
}

TEST(JumpActions, OneScriptGivesOneChecksumPerFrame) {
  auto run = [](uint32_t seed) {
    ActionDuel duel(kStiffness);
    duel.Start(seed);
    duel.SetPad(0, {{0, 0, {}},
                    {2, kPadUp | kPadLeft, {}},
                    {5, 0, {}},
                    {20, kPadLight, {}},
                    {21, 0, {}},
                    {40, kPadRight, {}},
                    {41, 0, {}},
                    {42, kPadRight, {}},
                    {70, kPadDown, {}},
                    {90, kPadUp, {}}});
    duel.SetPad(1, {{0, 0, {}},
                    {3, kPadLeft, {}},
                    {30, kPadDown | kPadLight, {}},
                    {31, kPadDown, {}},
                    {50, kPadUp | kPadRight, {}},
                    {52, 0, {}}});
    std::vector<uint32_t> sums;
    for (int32_t i = 0; i < 150; ++i) {
      duel.StepDuelFrame();
      sums.push_back(duel.Harness().Checksum());
    }
    return sums;
  };
  const std::vector<uint32_t> a = run(11), b = run(11);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frame " << i;
}

}  // namespace
