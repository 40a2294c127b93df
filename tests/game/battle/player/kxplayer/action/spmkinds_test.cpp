// The special-move kinds with motion logic of their own: the charge attack,
// the high jump, the start-loop-end move, the mashing loop and the just
// guard started as a special move. They run in the action duel from the
// fighter's special-move data and pad scripts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_axismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_chargeattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingvariableloop.h"
#include "spmdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"

namespace {

using namespace testsupport;

constexpr int32_t kSpm = 67;
constexpr int32_t kRequestInput = 14;
// SP_1 .. SP_5 of the data: PL_ANM_SPA_01 .. 05.
constexpr int32_t kAnm1 = 303, kAnm2 = 304, kAnm3 = 305, kAnm4 = 306, kAnm5 = 307;

const std::vector<DuelFighterData::Motion> kMoveMotions = {
    {"PL_ANM_SPA_01", 600, false, {}}, {"PL_ANM_SPA_02", 6000, false, {}}, {"PL_ANM_SPA_03", 900, false, {}},
    {"PL_ANM_SPA_04", 900, false, {}}, {"PL_ANM_SPA_05", 900, false, {}},
};

using Attributes = std::vector<std::pair<std::string, std::string>>;

SpmIdSpec Kind(const std::string& type, Attributes attributes, std::vector<SpmChildSpec> children = {}) {
  SpmIdSpec spec{"spm", "1", type};
  spec.extra = std::move(attributes);
  spec.children = std::move(children);
  return spec;
}

// A duel whose fighters carry `move` as special move 1.
void PutMove(ActionDuel& duel, const SpmIdSpec& move) {
  const SpmDataBuilder b = SpmDataBuilder("7str").Move(move);
  ASSERT_TRUE(duel.Harness().Load().Write(b.Path(), b.Build()));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(b.Path().c_str(), false), nullptr);
}

bool Request(ActionFighter& f, int32_t button = 5) {
  return f.GetActionManager().RequestActionEx(kSpm, button, true, false, kRequestInput, -1);
}

// ---- Charge attack

SpmChildSpec Level(const char* frames, const char* loop, const char* attack) {
  return {"addChargeAtkLvInfo", {{"chargeCnt", frames}, {"chargeLoopAnmID", loop}, {"chargeAtkAnmID", attack}}};
}

TEST(SpmKinds, AChargeWithoutLevelsNeverStarts) {
  for (bool levels : {false, true}) {
    SCOPED_TRACE(levels ? "one level" : "no level");
    ActionDuel duel({}, kMoveMotions);
    std::vector<SpmChildSpec> children;
    if (levels) children.push_back(Level("4", "2", "3"));
    // A level of 0 frames is no level.
    children.push_back(Level("0", "2", "3"));
    PutMove(duel, Kind("chargeAttack", {{"startAnmID", "1"}}, children));
    duel.Start();
    EXPECT_EQ(Request(duel.Fighter(0)), levels);
  }
}

TEST(SpmKinds, TheChargeAttacksWithTheLevelReachedOnReleaseOrWhenForced) {
  struct Case {
    const char* what;
    int32_t releaseAt;  // logic frame; -1 held
    const char* forced;
    int32_t attackAnm;  // 0: no attack within the frames run
    // From the last level-up to the attack state (which shows a frame after
    // its request; -1: not checked).
    int32_t framesAfterLevel;
  };
  const Case cases[] = {
      {"released before level 1: the default attack", 9, "0", kAnm5, -1},
      {"released after level 1", 14, "0", kAnm3, -1},
      {"held, lvForcedAtkCnt 0: on the first frame after the last level", -1, "0", kAnm4, 2},
      {"held, lvForcedAtkCnt 3", -1, "3", kAnm4, 4},
      {"held, negative lvForcedAtkCnt: never forced", -1, "-1", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutMove(
        duel,
        Kind("chargeAttack",
             {{"startAnmID", "1"}, {"lvForcedAtkCnt", c.forced}, {"defaultAtkAnmID", "5"}, {"defaultLoopAnmID", "2"}},
             {Level("4", "2", "3"), Level("4", "2", "4")}));
    duel.Start();
    std::vector<PadRow> pad = {{0, kPadLight, {}}};
    if (c.releaseAt >= 0) pad.push_back({c.releaseAt, 0, {}});
    duel.SetPad(0, pad);
    ActionFighter& f = duel.Fighter(0);
    duel.StepDuelFrame();
    ASSERT_TRUE(Request(f));
    auto* charge = IsKindOf<kxPlAct_SPM_ChargeAttack>(f.GetActionManager().GetAction(kSpm));
    ASSERT_NE(charge, nullptr);
    int32_t lastLevelAt = -1, attackAt = -1, attackAnm = 0;
    for (int32_t i = 0; i < 40 && attackAt < 0; ++i) {
      duel.StepDuelFrame();
      if (lastLevelAt < 0 && charge->reachedLevel == 2) lastLevelAt = i;
      if (duel.Frame(0).state == "Attack") {
        attackAt = i;
        attackAnm = f.GetCurrentAnmId();
      }
    }
    EXPECT_EQ(attackAnm, c.attackAnm);
    if (c.framesAfterLevel >= 0) {
      EXPECT_EQ(attackAt - lastLevelAt, c.framesAfterLevel);
    }
  }
}

// ---- High jump

TEST(SpmKinds, AHighJumpGoesTheWayTheLeverWasOrIsHeld) {
  struct Case {
    const char* what;
    uint32_t atRequest, atStart;  // lever bits
    int32_t anm;
    int32_t direction;
  };
  const Case cases[] = {
      {"forward, back to neutral: the remembered front", kPadRight, 0, kAnm2, 0},
      {"back, back to neutral: the remembered back", kPadLeft, 0, kAnm3, 2},
      {"up", kPadUp, kPadUp, kAnm1, 1},
      {"never a side: up", 0, 0, kAnm1, 1},
      {"the lever held at the start counts", kPadRight, kPadLeft, kAnm3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutMove(duel, Kind("hiJump", {{"frontAnmID", "2"}, {"backAnmID", "3"}, {"upAnmID", "1"}, {"prepareCnt", "2"}}));
    duel.Start();
    duel.SetPad(0, {{0, c.atRequest, {}}, {1, c.atStart, {}}});
    ActionFighter& f = duel.Fighter(0);
    duel.StepDuelFrame();
    ASSERT_TRUE(Request(f));
    duel.StepDuelFrame();
    ASSERT_EQ(duel.CurrentAction(0), kSpm);
    EXPECT_EQ(f.GetCurrentAnmId(), c.anm);
    auto* move = IsKindOf<kxPlAct_SpecialMove>(f.GetActionManager().GetAction(kSpm));
    EXPECT_EQ(move->GetJumpDirection(), c.direction);
    // It leaves the ground at its take-off frame.
    duel.StepUntil([&] { return f.GetVerticalSpeed() > 0.0f; }, 6);
    EXPECT_GT(f.GetVerticalSpeed(), 0.0f);
  }
}

// ---- Jump preparation

TEST(SpmKinds, TheJumpPreparationHandsItsDirectionToTheJump) {
  struct Case {
    const char* what;
    uint32_t lever;
    bool starts;
    int32_t direction;  // of the jump that follows
  };
  const Case cases[] = {
      {"up", kPadUp, true, kxPlAct_Jmp::kUp},
      {"up and back (facing side 1): back", kPadUp | kPadLeft, true, kxPlAct_Jmp::kBackward},
      {"up and forward: front", kPadUp | kPadRight, true, kxPlAct_Jmp::kForward},
      {"not upward: refused", kPadRight, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    duel.SetPad(0, {{0, c.lever, {}}});
    ActionFighter& f = duel.Fighter(0);
    for (int32_t i = 0; i < 3; ++i) duel.StepDuelFrame();
    kxPlayerActionManager& m = f.GetActionManager();
    auto* prepare = IsKindOf<kxPlAct_SpecialMove>(m.GetAction(15));
    auto* jump = IsKindOf<kxPlAct_Jmp>(m.GetAction(9));
    ASSERT_NE(prepare, nullptr);
    ASSERT_NE(jump, nullptr);
    ASSERT_EQ(f.GetFacing(), 1);
    EXPECT_EQ(prepare->CanStart(1), c.starts);
    if (!c.starts) continue;
    prepare->Begin(1, nullptr);
    EXPECT_EQ(f.GetCurrentAnmId(), 105) << "the take-off animation";
    EXPECT_EQ(prepare->GetJumpDirection(), c.direction);
    jump->Begin(15, prepare);
    EXPECT_EQ(jump->GetDirection(), c.direction);
  }
}

// ---- Start, loop, end

TEST(SpmKinds, ANormalLoopEndsOnReleaseWithLoopCheckTriggerElsePlaysItsLoopOnce) {
  struct Case {
    const char* what;
    const char* loopCheckTrigger;
    const char* stateAfterRelease;
  };
  const Case cases[] = {
      {"loopCheckTrigger: the release ends the loop", "true", "Ed"},
      {"without it the loop plays on", "false", "Lp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutMove(
        duel,
        Kind("normalLoop",
             {{"startAnmID", "1"}, {"loopAnmID", "2"}, {"endAnmID", "3"}, {"loopCheckTrigger", c.loopCheckTrigger}}));
    duel.Start();
    duel.SetPad(0, {{0, kPadLight, {}}, {12, 0, {}}});
    ActionFighter& f = duel.Fighter(0);
    duel.StepDuelFrame();
    ASSERT_TRUE(Request(f));
    duel.StepUntil([&] { return duel.Frame(0).state == "Lp"; }, 12);
    ASSERT_EQ(duel.Frame(0).state, "Lp");
    EXPECT_EQ(f.GetCurrentAnmId(), kAnm2);
    // The release reaches the fighter's input two frames on.
    while (duel.LogicFrame() < 17) duel.StepDuelFrame();
    EXPECT_EQ(duel.Frame(0).state, c.stateAfterRelease);
    // The loop animation plays once, then the end, then neutral.
    const int32_t frames = duel.StepUntil([&] { return duel.CurrentAction(0) != kSpm; }, 90);
    EXPECT_LT(frames, 90);
  }
}

// ---- Mashing

TEST(SpmKinds, TheMashLevelFollowsTheRateOfTheLast30FramesUpAndDown) {
  ActionDuel duel({}, kMoveMotions);
  PutMove(duel, Kind("hittingLoop", {{"startAnmID", "2"},
                                     {"loopAnmID", "2"},
                                     {"endAnmID", "3"},
                                     {"hittingType", "0"},
                                     {"levelHittingCntPerSec", "6"},
                                     {"minLpCnt", "0"}}));
  duel.Start();
  // A press of light or medium every other frame from logic frame 2 to 21.
  std::vector<PadRow> pad = {{0, 0, {}}};
  for (int32_t frame = 2; frame < 22; frame += 2) {
    pad.push_back({frame, frame % 4 == 0 ? kPadLight : kPadMedium, {}});
    pad.push_back({frame + 1, 0, {}});
  }
  duel.SetPad(0, pad);
  ActionFighter& f = duel.Fighter(0);
  duel.StepDuelFrame();
  ASSERT_TRUE(Request(f));
  auto* mash = IsKindOf<kxPlAct_SPM_HittingVariableLoop>(f.GetActionManager().GetAction(kSpm));
  ASSERT_NE(mash, nullptr);
  std::vector<int32_t> presses;  // pressed frames in the last 30, by the pad script
  int32_t rose = -1, fell = -1;
  float peak = 0.0f;
  for (int32_t i = 0; i < 60; ++i) {
    duel.StepDuelFrame();
    ASSERT_EQ(duel.CurrentAction(0), kSpm);
    const int32_t now = duel.LogicFrame() - 1;
    int32_t count = 0;
    for (int32_t frame = 2; frame < 22; frame += 2)
      if (frame <= now && frame > now - 30) ++count;
    EXPECT_NEAR(mash->mashRate, count / 30.0f, 1.5f / 30.0f) << "logic frame " << now;
    EXPECT_EQ(mash->level, mash->mashRate >= 6.0f / 30.0f ? 1 : 0) << "logic frame " << now;
    if (rose < 0 && mash->level == 1) rose = now;
    if (rose >= 0 && fell < 0 && mash->level == 0) fell = now;
    if (mash->mashRate > peak) peak = mash->mashRate;
  }
  EXPECT_GE(rose, 12) << "six presses needed";
  EXPECT_GT(fell, rose);
  EXPECT_FLOAT_EQ(peak, 10.0f / 30.0f);
  EXPECT_EQ(mash->mashRate, 0.0f);
}

// ---- Side-step

// The move's start animation and direction type reach the side-step it
// runs; without them the side-step plays its own by the lever.
TEST(SpmKinds, ASideStepMoveHandsItsAnimationAndDirectionToTheSideStep) {
  constexpr int32_t kAnmAxisFront = 90, kAnmAxisBack = 91;
  struct Case {
    const char* what;
    Attributes attributes;
    uint32_t lever;
    int32_t anm;
    int32_t toBack;
  };
  const Case cases[] = {
      {"neutral lever, no data: away from the camera", {}, 0, kAnmAxisBack, 1},
      {"lever down, no data: toward the camera", {}, kPadDown, kAnmAxisFront, 0},
      {"direction type 2 with a neutral lever", {{"moveDircType", "2"}}, 0, kAnmAxisFront, 0},
      {"direction type 1 with the lever down", {{"moveDircType", "1"}}, kPadDown, kAnmAxisBack, 1},
      {"its own start animation", {{"startAnmID", "3"}, {"moveDircType", "2"}}, 0, kAnm3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutMove(duel, Kind("axisMove", c.attributes));
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    if (c.lever != 0) duel.SetPad(0, {{0, c.lever, {}}});
    for (int32_t i = 0; i < 3; ++i) duel.StepDuelFrame();
    ASSERT_TRUE(Request(f));
    duel.StepDuelFrame();
    ASSERT_EQ(duel.CurrentAction(0), kSpm);
    auto* move = IsKindOf<kxPlAct_SPM_AxisMove>(f.GetActionManager().GetAction(kSpm));
    ASSERT_NE(move, nullptr);
    ASSERT_NE(move->sideStep, nullptr);
    EXPECT_EQ(f.GetCurrentAnmId(), c.anm);
    EXPECT_EQ(move->sideStep->toBack, c.toBack);
  }
}

// ---- Just guard

// A started duel whose fighters carry a just-guard move of `attributes`,
// with a just-guard consumption of 0.3.
struct JustGuardDuel : ActionDuel {
  explicit JustGuardDuel(const Attributes& attributes) : ActionDuel({{"justGrd_Consumption", "0.3"}}, kMoveMotions) {
    PutMove(*this, Kind("justGuard", attributes));
    Start();
  }
};

TEST(SpmKinds, AJustGuardMoveNeedsItsGuardPowerUnlessItIgnoresConsumption) {
  struct Case {
    const char* what;
    Attributes attributes;
    float ratio;
    bool executable;
  };
  const Case cases[] = {
      {"below csmGrdGaugeAmount", {{"ignoreConsumption", "false"}, {"csmGrdGaugeAmount", "0.5"}}, 0.4f, false},
      {"at csmGrdGaugeAmount", {{"ignoreConsumption", "false"}, {"csmGrdGaugeAmount", "0.5"}}, 0.5f, true},
      {"without an amount: the fighter's consumption", {{"ignoreConsumption", "false"}}, 0.2f, false},
      {"above the fighter's consumption", {{"ignoreConsumption", "false"}}, 0.35f, true},
      {"ignoreConsumption", {{"csmGrdGaugeAmount", "0.5"}}, 0.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JustGuardDuel duel(c.attributes);
    ActionFighter& f = duel.Fighter(0);
    f.SetGuardPower(f.GetGuardPowerMax() * c.ratio);
    auto* move = IsKindOf<kxPlAct_SpecialMove>(f.GetActionManager().GetAction(kSpm));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->IsExecutable(5), c.executable);
    EXPECT_EQ(Request(f), c.executable);
  }
}

// The move's data reaches the just guard it makes: gauge use and amount,
// slide speed and frames, and its own pose start animation.
TEST(SpmKinds, AJustGuardMoveHandsItsDataToTheJustGuard) {
  struct Case {
    const char* what;
    Attributes attributes;
    float powerUsed;  // of the maximum
    float slideSpeed;
    int32_t slideFrames;
    int32_t anm;  // 0: one of the just guard's own poses
  };
  const Case cases[] = {
      {"the defaults", {}, 0.0f, 15.0f, 8, 0},
      {"consumption of the amount, a slow short slide, its own start",
       {{"ignoreConsumption", "false"},
        {"csmGrdGaugeAmount", "0.5"},
        {"moveSpeed", "7"},
        {"moveCount", "3"},
        {"bUseStartAnmID", "true"},
        {"startAnmID", "2"}},
       0.5f,
       7.0f,
       3,
       kAnm2},
      {"consumption without an amount: the fighter's", {{"ignoreConsumption", "false"}}, 0.3f, 15.0f, 8, 0},
  };
  float friction = -1.0f;  // the shown speed over the forced one, from the first row
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JustGuardDuel duel(c.attributes);
    ActionFighter& f = duel.Fighter(0);
    const float max = f.GetGuardPowerMax();
    f.SetGuardPower(max);
    ASSERT_TRUE(Request(f));
    duel.StepDuelFrame();
    ASSERT_EQ(duel.CurrentAction(0), kSpm);
    EXPECT_NEAR(f.GetGuardPower(), max * (1.0f - c.powerUsed), max * 1e-4f);
    if (c.anm != 0) {
      EXPECT_EQ(f.GetCurrentAnmId(), c.anm);
    } else {
      EXPECT_NE(f.GetCurrentAnmId(), kAnm2);
    }
    // The slide holds one speed (the forced one, after the frame's
    // friction) for its frames, then slows down.
    std::vector<float> speeds;
    for (int32_t i = 0; i < 12 && duel.CurrentAction(0) == kSpm; ++i) {
      speeds.push_back(duel.Frame(0).speed);
      duel.StepDuelFrame();
    }
    float plateau = 0.0f;
    int32_t forced = 0;
    for (float v : speeds) {
      if (plateau == 0.0f && v > 0.0f) plateau = v;
      if (v > 0.0f && v == plateau) ++forced;
    }
    EXPECT_EQ(forced, c.slideFrames);
    if (friction < 0.0f) friction = plateau / c.slideSpeed;
    EXPECT_NEAR(plateau / c.slideSpeed, friction, 1e-4f);
  }
}

// ---- Replay

TEST(SpmKinds, AChargedMoveReplaysFromItsSeed) {
  auto run = [](std::vector<uint32_t>* checksums) {
    ActionDuel duel({}, kMoveMotions);
    PutMove(duel, Kind("chargeAttack", {{"startAnmID", "1"}, {"defaultAtkAnmID", "5"}},
                       {Level("3", "2", "3"), Level("3", "2", "4")}));
    duel.Start(11);
    duel.SetPad(0, {{0, kPadLight, {}}, {11, 0, {}}, {20, kPadRight, {}}});
    duel.StepDuelFrame();
    Request(duel.Fighter(0));
    for (int32_t i = 0; i < 40; ++i) {
      duel.StepDuelFrame();
      checksums->push_back(duel.Harness().Checksum());
    }
  };
  std::vector<uint32_t> first, second;
  run(&first);
  run(&second);
  EXPECT_EQ(first, second);
}

}  // namespace
