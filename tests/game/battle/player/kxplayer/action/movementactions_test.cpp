// The neutral and movement actions played through a duel with pad scripts:
// walking forward and back by the facing word, the guard stance out of a
// back walk, the step dash and its time limit, crouching and standing up,
// and the side-step off the duel axis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_stepdash.h"

namespace {

using namespace testsupport;

constexpr int32_t kNut = 1, kNutCrouch = 2, kRun = 3, kStepFront = 5, kAxisMove = 7, kFall = 11, kGuardNut = 133;
constexpr int32_t kAnmWalkFront = 72, kAnmWalkBack = 73;

TEST(MovementActions, SidesStartFacingEachOther) {
  ActionDuel duel;
  duel.Start();
  EXPECT_EQ(duel.Fighter(0).GetFacing(), 1);
  EXPECT_EQ(duel.Fighter(1).GetFacing(), 0);
  EXPECT_EQ(duel.Fighter(1).GetModelFlip(), 1) << "side 1 looks along the negative axis";
  EXPECT_EQ(duel.CurrentAction(0), kNut);
}

TEST(MovementActions, WalkingFollowsTheFacingWord) {
  struct Case {
    const char* what;
    int32_t side;
    uint32_t held;
    int32_t anm;
    float direction;  // the sign of the move along x
  };
  const Case cases[] = {
      {"left with facing word 0 walks forward", 1, kPadLeft, kAnmWalkFront, -1.0f},
      {"right with facing word 0 walks back", 1, kPadRight, kAnmWalkBack, 1.0f},
      {"right with facing word 1 walks forward", 0, kPadRight, kAnmWalkFront, 1.0f},
      {"left with facing word 1 walks back", 0, kPadLeft, kAnmWalkBack, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    duel.SetPad(c.side, {{0, 0, {}}, {2, c.held, {}}});
    const float x0 = duel.Fighter(c.side).GetPositionRef().x;
    duel.StepUntil([&] { return duel.CurrentAction(c.side) == kRun; }, 10);
    const std::vector<ActionFrame> frames = duel.Record(c.side, 10);
    for (const ActionFrame& f : frames) {
      EXPECT_EQ(f.action, kRun);
      EXPECT_EQ(f.anm, c.anm);
    }
    const float moved = duel.Fighter(c.side).GetPositionRef().x - x0;
    EXPECT_GT(moved * c.direction, 5.0f);
    // The facing stays toward the opponent.
    EXPECT_EQ(duel.Fighter(c.side).GetModelFlip(), c.side == 1 ? 1 : 0);
    // Letting go stops the walk.
    duel.SetPad(c.side, {{0, 0, {}}});
    duel.StepDuelFrame();
    duel.StepDuelFrame();
    EXPECT_EQ(duel.CurrentAction(c.side), kNut);
    EXPECT_EQ(duel.Fighter(c.side).GetMovement().forwardSpeed, 0.0f);
  }
}

TEST(MovementActions, ABackWalkWithGuardPermissionRequestsTheGuardStance) {
  struct Case {
    const char* what;
    uint32_t held;
    bool guard;
    int32_t expected;
  };
  const Case cases[] = {
      {"back walk, guard allowed", kPadRight, true, kGuardNut},
      {"back walk, no guard permission", kPadRight, false, kRun},
      {"forward walk, guard allowed", kPadLeft, true, kRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stance needs its two loops and an attack near (the guard trigger
    // contacts set the proximity again every frame).
    ActionDuel duel({}, {{"PL_ANM_GRD_NUT_LP", 3000, true, {}}, {"PL_ANM_GRD_CROUCH_LP", 3000, true, {}}});
    duel.Start();
    duel.Fighter(1).guardAllowed = c.guard;
    duel.SetPad(1, {{0, 0, {}}, {2, c.held, {}}});
    for (int32_t i = 0; i < 8; ++i) {
      duel.Fighter(1).SetGuardProximity(1);
      duel.StepDuelFrame();
    }
    EXPECT_EQ(duel.CurrentAction(1), c.expected);
  }
}

TEST(MovementActions, AWalkInTheAirRequestsTheFall) {
  ActionDuel duel;
  duel.Start();
  duel.SetPad(1, {{0, 0, {}}, {2, kPadLeft, {}}});
  duel.StepUntil([&] { return duel.CurrentAction(1) == kRun; }, 10);
  ActionFighter& f = duel.Fighter(1);
  f.accepted.clear();
  zokxVector3 up = f.GetPositionRef();
  up.z += 200.0f;
  f.SetPosition(up);
  f.SetGroundState(kxCharacterBase::kInAir);
  duel.StepDuelFrame();
  ASSERT_FALSE(f.accepted.empty());
  EXPECT_EQ(f.accepted.front(), kFall);
}

// The double tap of the front step dash, then the lever held forward (side
// 0 faces the positive axis: forward is right).
std::vector<PadRow> DashPad(int32_t releaseAt) {
  std::vector<PadRow> rows = {{0, 0, {}}, {2, kPadRight, {}}, {3, 0, {}}, {4, kPadRight, {}}};
  if (releaseAt > 0) rows.push_back({releaseAt, 0, {}});
  return rows;
}

// Duel frames the dash spends in its loop before "End".
int32_t LoopFrames(ActionDuel& duel, int32_t limit) {
  duel.StepUntil([&] { return duel.Frame(0).state == "Loop"; }, 40);
  int32_t frames = 0;
  while (duel.Frame(0).state == "Loop" && frames < limit) {
    duel.StepDuelFrame();
    ++frames;
  }
  return frames;
}

TEST(MovementActions, TheDashLoopEndsAfterItsLongestTime) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> constants;
    int32_t limit;
    int32_t loopFrames;
  };
  const Case cases[] = {
      {"default 150 frames", {}, 400, 151},
      {"keepDashMaxTimeCount 40", {{"keepDashMaxTimeCount", "40.9"}}, 400, 41},
      {"keepDashMaxTimeCount 0 never ends by time", {{"keepDashMaxTimeCount", "0"}}, 400, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel(c.constants);
    duel.Start();
    duel.SetPad(0, DashPad(0), 1000);
    duel.StepUntil([&] { return duel.CurrentAction(0) == kStepFront; }, 12);
    ASSERT_EQ(duel.CurrentAction(0), kStepFront);
    EXPECT_EQ(LoopFrames(duel, c.limit), c.loopFrames);
    if (c.loopFrames < c.limit) {
      EXPECT_EQ(duel.Frame(0).state, "End");
    }
  }
}

TEST(MovementActions, TheDashStepsLoopsAndStopsFrameByFrame) {
  ActionDuel duel;
  duel.Start();
  duel.SetPad(0, DashPad(30));
  duel.StepUntil([&] { return duel.CurrentAction(0) == kStepFront; }, 12);
  ASSERT_EQ(duel.CurrentAction(0), kStepFront);
  ActionFrame f = duel.Frame(0);
  EXPECT_EQ(f.state, "Start");
  EXPECT_EQ(f.anm, 84);
  // The step starts at twice the walking speed; the dash runs at the dash
  // speed of the parameter row.
  const float x0 = f.position.x;
  duel.StepUntil([&] { return duel.Frame(0).state == "Loop"; }, 20);
  EXPECT_EQ(duel.Frame(0).anm, 88);
  EXPECT_GT(duel.Frame(0).position.x, x0);
  duel.StepDuelFrame();
  const float loopX = duel.Frame(0).position.x;
  duel.StepDuelFrame();
  EXPECT_GT(duel.Frame(0).position.x, loopX + 5.0f) << "dashing forward";
  // Letting go at logic frame 30 ends the loop on the next frame.
  duel.StepUntil([&] { return duel.LogicFrame() >= 30; }, 40);
  duel.StepDuelFrame();
  duel.StepDuelFrame();
  EXPECT_EQ(duel.Frame(0).state, "End");
  EXPECT_EQ(duel.Frame(0).anm, 86);
  duel.StepUntil([&] { return duel.CurrentAction(0) != kStepFront; }, 20);
  EXPECT_EQ(duel.CurrentAction(0), kNut);
}

TEST(MovementActions, NoStepDashUnderTheSnailsCondition) {
  ActionDuel duel;
  duel.Start();
  duel.Fighter(0).conditions[52] = 1;
  EXPECT_FALSE(duel.Fighter(0).GetActionManager().RequestAction(kStepFront, 0));
  EXPECT_FALSE(duel.Fighter(0).GetActionManager().RequestAction(6, 0));
  duel.Fighter(0).conditions[52] = 0;
  EXPECT_TRUE(duel.Fighter(0).GetActionManager().RequestAction(kStepFront, 0));
}

TEST(MovementActions, PressingDownDuringTheStandUpCrouchesAgain) {
  ActionDuel duel;
  duel.Start();
  // Down from logic frame 2, released at 14, pressed again at 16.
  duel.SetPad(1, {{0, 0, {}}, {2, kPadDown, {}}, {14, 0, {}}, {16, kPadDown, {}}});
  duel.StepUntil([&] { return duel.CurrentAction(1) == kNutCrouch; }, 10);
  EXPECT_EQ(duel.Frame(1).state, "nut_c");
  EXPECT_EQ(duel.Frame(1).anm, 43);
  duel.StepUntil([&] { return duel.Frame(1).state == "nut"; }, 12);
  EXPECT_EQ(duel.Frame(1).anm, 44);
  duel.StepUntil([&] { return duel.Frame(1).state == "c_nut"; }, 14);
  EXPECT_EQ(duel.Frame(1).anm, 46) << "standing up";
  const int32_t standUpStart = duel.LogicFrame();
  duel.StepUntil([&] { return duel.Frame(1).state == "nut_c"; }, 10);
  EXPECT_EQ(duel.Frame(1).state, "nut_c");
  EXPECT_EQ(duel.Frame(1).anm, 43);
  EXPECT_LT(duel.LogicFrame() - standUpStart, 8) << "before the 8 frames of the stand-up ran out";
  EXPECT_EQ(duel.CurrentAction(1), kNutCrouch);
}

TEST(MovementActions, StandingUpEndsInNeutral) {
  ActionDuel duel;
  duel.Start();
  duel.SetPad(0, {{0, 0, {}}, {2, kPadDown, {}}, {20, 0, {}}});
  duel.StepUntil([&] { return duel.LogicFrame() >= 20; }, 30);
  EXPECT_EQ(duel.Frame(0).state, "nut");
  duel.StepUntil([&] { return duel.CurrentAction(0) == kNut; }, 20);
  EXPECT_EQ(duel.CurrentAction(0), kNut);
  EXPECT_EQ(duel.Frame(0).anm, 41);
}

TEST(MovementActions, TheSideStepGoesAwayFromTheCameraWithTheStickNeutral) {
  struct Case {
    const char* what;
    uint32_t held;
    int32_t anm;
    float direction;  // sign of the move along y (the axis runs along x)
  };
  const Case cases[] = {
      {"neutral: away from the camera", 0, 91, 1.0f},
      {"up: away from the camera", kPadUp, 91, 1.0f},
      {"down: toward the camera", kPadDown, 90, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    duel.SetPad(0, {{0, c.held, {}}});
    duel.StepDuelFrame();
    ActionFighter& f = duel.Fighter(0);
    const float y0 = f.GetPositionRef().y;
    ASSERT_TRUE(f.GetActionManager().RequestAction(kAxisMove, 0));
    duel.StepDuelFrame();
    ASSERT_EQ(duel.CurrentAction(0), kAxisMove);
    EXPECT_EQ(duel.Frame(0).anm, c.anm);
    // The body leaves its side-step state on the action's whole frame 5.
    std::vector<int32_t> held;
    for (int32_t i = 0; i < 8; ++i) {
      held.push_back(f.bodySideStep);
      duel.StepDuelFrame();
    }
    // Frames 0 to 5 of the action: the counter reaches 5 on the sixth.
    EXPECT_EQ(held, (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_GT((f.GetPositionRef().y - y0) * c.direction, 1.0f);
    EXPECT_EQ(f.GetFacing(), 1) << "still facing along the axis";
  }
}

}  // namespace
