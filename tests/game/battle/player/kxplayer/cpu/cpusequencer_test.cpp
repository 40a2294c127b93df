// The CPU's action sequencer playing rows on a fighter whose action manager
// follows a script, and the queries the fighter's action code asks it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "cpudatabuilder.h"
#include "cputestfighter.h"
#include "kxeventmanager.h"

namespace {

using testsupport::CpuAttributes;
using testsupport::CpuTestFighter;

constexpr int32_t kNut = 1;
constexpr int32_t kJmp = 9;
constexpr int32_t kJmpPrepare = 10;
constexpr int32_t kFall = 11;
constexpr int32_t kLand = 12;
constexpr int32_t kDmgBasic = 16;
constexpr int32_t kAtkL = 49;
constexpr int32_t kAtkM = 50;
constexpr int32_t kAtkH = 51;
constexpr int32_t kRushSpeedCompare = 130;
constexpr int32_t kGuard = 134;

class CpuSequencer : public ::testing::Test {
 protected:
  void SetUp() override {
    kxCpuActionNameTable::Get().Build();
    enemy_.SetSide(1);
    fighter_.SetSide(0);
    fighter_.SetEnemy(&enemy_);
    fighter_.SetupCpu();
    testsupport::BuildCpuActionDefs(
        {
            {{"uid", "Wait"}, {"id", "NUT"}, {"keepTime", "30"}, {"general1", "0"}},
            {{"uid", "WaitDown"}, {"id", "NUT_CROUCH"}, {"general1", "1"}},
            {{"uid", "Prep"}, {"id", "JMP_PREPARE"}},
            {{"uid", "AtkL"}, {"id", "ATK_L"}},
            {{"uid", "AtkM"}, {"id", "ATK_M"}},
            {{"uid", "AtkH"}, {"id", "ATK_H"}},
        },
        &defs_);
  }
  void TearDown() override {
    fighter_.ReleaseCpu();
    kxCpuActionNameTable::Get().Clear();
  }

  kxCpuPlayer& Cpu() { return *fighter_.GetCpuPlayer(); }
  kxCpuSequencer& Seq() { return Cpu().GetSequencer(); }

  // Makes a one-row pattern of these attributes (rid 1 in the NEAR band)
  // and hands its row to the sequencer.
  const kxCpuActionRow* Play(CpuAttributes attributes) {
    CpuAttributes row = {{"rid", "1"}, {"Position", "NEAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "1"}};
    row.insert(row.end(), attributes.begin(), attributes.end());
    testsupport::BuildCpuPattern({row}, defs_, &pattern_);
    const kxCpuActionRow* played = &pattern_.rows.front();
    Seq().SetRow(played);
    return played;
  }

  CpuTestFighter fighter_;
  CpuTestFighter enemy_;
  kxCpuActionDefMap defs_;
  kxCpuPattern pattern_;
};

TEST_F(CpuSequencer, TheFirstStepIsRequestedAndFollowedUntilTheRowRuns) {
  const kxCpuActionRow* row = Play({{"Act1", "AtkL"}});
  EXPECT_EQ(fighter_.Frame(), 1);
  EXPECT_EQ(fighter_.CurrentId(), kAtkL);
  EXPECT_EQ(Seq().GetRow(), row);
  EXPECT_EQ(Seq().IsRunning(), 1);
  EXPECT_EQ(Seq().GetCurrentActionId(), kAtkL);

  // A first step the fighter refuses drops the row in the same frame.
  fighter_.Become(kNut);
  fighter_.refused = {kAtkM};
  Play({{"Act1", "AtkM"}});
  EXPECT_EQ(fighter_.Frame(), 0);
  EXPECT_EQ(Seq().GetRow(), nullptr);
  EXPECT_EQ(fighter_.CurrentId(), kNut);
}

// "NUT" with general1 0 holds still for keepTime frames weighted by the
// speed rate, then the sequencer is idle without an outcome.
TEST_F(CpuSequencer, ATimedHoldLastsItsKeepTimeInSpeedRateFrames) {
  struct Case {
    const char* name;
    float speed;
    int32_t heldFrames;
  };
  const Case cases[] = {{"normal speed", 1.0f, 30}, {"half speed", 0.5f, 60}, {"double speed", 2.0f, 15}};
  for (const Case& c : cases) {
    fighter_.speedRate = c.speed;
    const int32_t before = fighter_.CurrentId();
    Play({{"Act1", "Wait"}});
    int32_t held = 0;
    for (int32_t f = 0; f < 200; ++f) {
      EXPECT_EQ(fighter_.Frame(), 0) << c.name;
      if (Seq().IsHoldActive() == 0) break;
      ++held;
    }
    EXPECT_EQ(held, c.heldFrames) << c.name;
    EXPECT_EQ(Seq().GetRow(), nullptr) << c.name;
    EXPECT_EQ(Seq().GetLastRow(), nullptr) << c.name;
    EXPECT_EQ(Seq().GetLastOutcome(), 0) << c.name;
    EXPECT_EQ(fighter_.CurrentId(), before) << c.name;  // nothing was requested
  }
}

TEST_F(CpuSequencer, ACrouchingHoldLastsWhileTheEnemyIsDown) {
  enemy_.down = true;
  Play({{"Act1", "WaitDown"}});
  for (int32_t f = 0; f < 50; ++f) fighter_.Frame();
  EXPECT_EQ(Seq().IsHoldActive(), 1);
  EXPECT_EQ(Seq().IsCrouchHolding(), 1);
  fighter_.ClearCpuCrouchHold();
  EXPECT_EQ(Seq().IsCrouchHolding(), 0);
  EXPECT_EQ(Seq().IsHoldActive(), 1);
  enemy_.down = false;
  fighter_.Frame();
  EXPECT_EQ(Seq().IsHoldActive(), 0);
  EXPECT_EQ(Seq().GetRow(), nullptr);
}

// The delay of a step counts from the first frame in which the fighter could
// take it, not from the start of the step before.
TEST_F(CpuSequencer, ADelayCountsFromTheFrameTheStepBecameRequestable) {
  struct Case {
    const char* name;
    float speed;
    int32_t framesAfterRequestable;
  };
  const Case cases[] = {{"normal speed", 1.0f, 10}, {"half speed", 0.5f, 20}};
  for (const Case& c : cases) {
    fighter_.Become(kNut);
    fighter_.speedRate = c.speed;
    fighter_.refused = {kAtkM};
    Play({{"Act1", "AtkL"}, {"Act2", "AtkM"}, {"Delay2", "10"}});
    fighter_.Frame();
    ASSERT_EQ(fighter_.CurrentId(), kAtkL) << c.name;
    for (int32_t f = 0; f < 15; ++f) fighter_.Frame();
    EXPECT_EQ(fighter_.CurrentId(), kAtkL) << c.name;
    fighter_.refused.clear();
    int32_t frames = 0;
    while (fighter_.CurrentId() != kAtkM && frames < 100) {
      fighter_.Frame();
      ++frames;
    }
    // The frame in which it became requestable counts as 0.
    EXPECT_EQ(frames - 1, c.framesAfterRequestable) << c.name;
    EXPECT_EQ(Seq().GetStepIndex(), 1) << c.name;
    Seq().FinishRow();
  }
}

// Combo "HIT" holds the second step until the first step's attack hit; the
// steps after it do not wait for a hit.
TEST_F(CpuSequencer, ComboHitHoldsOnlyTheSecondStepUntilAHit) {
  Play({{"Combo", "HIT"}, {"Act1", "AtkL"}, {"Act2", "AtkM"}, {"Act3", "AtkH"}});
  fighter_.Frame();
  int32_t delay = -1;
  for (int32_t f = 0; f < 20; ++f) fighter_.Frame();
  EXPECT_EQ(fighter_.CurrentId(), kAtkL);
  EXPECT_EQ(Seq().IsNextStep(kAtkM, &delay), 0);

  fighter_.SetLastHitResult(6);  // guarded: not what the Combo waits for
  fighter_.Frame();
  EXPECT_EQ(fighter_.CurrentId(), kAtkL);
  EXPECT_EQ(Seq().GetGuardStand(), 1u);

  fighter_.SetLastHitResult(1);
  fighter_.Frame();
  EXPECT_EQ(fighter_.CurrentId(), kAtkM);
  EXPECT_EQ(Seq().GetStepIndex(), 1);
  EXPECT_EQ(Seq().GetHit(), 0u);  // the new step starts without contact

  fighter_.SetLastHitResult(0);
  fighter_.Frame();
  EXPECT_EQ(fighter_.CurrentId(), kAtkH);
  EXPECT_EQ(Seq().GetStepIndex(), 2);
}

// How each change of the fighter's action while a row runs affects it.
TEST_F(CpuSequencer, ActionChangesWhileARowRuns) {
  struct Case {
    const char* name;
    int32_t next;
    bool landingEndsRow;
    bool ends;
    int32_t outcome;
  };
  const Case cases[] = {
      {"the jump after its preparation", kJmp, true, false, 0},
      {"a landing", kLand, true, true, 1},
      {"a landing the fighter lets the row run through", kLand, false, false, 0},
      {"a hit reaction", kDmgBasic, true, true, 2},
      {"a guard", kGuard, true, true, 1},
      {"back to neutral", kNut, true, true, 1},
      // An action the fighter's own code requested is its business.
      {"an action the fighter requested outside the row", kFall, true, false, 0},
  };
  for (const Case& c : cases) {
    fighter_.Become(kNut);
    // The jump of an earlier case left the fighter in the air.
    fighter_.SetGroundState(kxCharacterBase::kStanding);
    fighter_.landingEndsRow = c.landingEndsRow;
    const kxCpuActionRow* row = Play({{"Act1", "Prep"}, {"Act2", "AtkL"}, {"Delay2", "500"}});
    fighter_.Frame();
    ASSERT_EQ(fighter_.CurrentId(), kJmpPrepare) << c.name;
    fighter_.SetLastHitResult(6);  // the contact gathered so far
    fighter_.Frame();
    fighter_.Become(c.next);
    ASSERT_EQ(fighter_.CurrentId(), c.next) << c.name;
    if (c.ends) {
      EXPECT_EQ(Seq().GetRow(), nullptr) << c.name;
      EXPECT_EQ(Seq().IsRunning(), 0) << c.name;
      EXPECT_EQ(Seq().GetLastRow(), row) << c.name;
      EXPECT_EQ(Seq().GetLastOutcome(), c.outcome) << c.name;
      EXPECT_EQ(Seq().GetLastGuardStand(), 1u) << c.name;
      EXPECT_EQ(Seq().GetLastHit(), 0u) << c.name;
    } else {
      EXPECT_EQ(Seq().GetRow(), row) << c.name;
      EXPECT_EQ(Seq().IsRunning(), 1) << c.name;
      EXPECT_EQ(Seq().GetStepIndex(), 0) << c.name;
      EXPECT_EQ(Seq().GetCurrentActionId(), kJmpPrepare) << c.name;
    }
    Seq().FinishRow();
    fighter_.SetLastHitResult(0);
  }
}

// A press never follows a press in the rush table, also across the wrap
// from its last entry to its first, whatever the draws.
TEST_F(CpuSequencer, RushTablesNeverPressOnTwoFramesInARow) {
  int32_t presses = 0;
  for (uint32_t seed = 0; seed < 300; ++seed) {
    Cpu().SeedRandom(seed);
    Seq().ResetRound();
    const int32_t* table = Seq().GetRushTable();
    for (uint32_t i = 0; i < kxCpuSequencer::kRushTableSize; ++i) {
      const uint32_t next = (i + 1) % kxCpuSequencer::kRushTableSize;
      ASSERT_FALSE(table[i] == 1 && table[next] == 1) << "seed " << seed << " entries " << i << ", " << next;
      presses += table[i];
    }
  }
  // About 15 % of the frames press, less the ones after a press.
  EXPECT_GT(presses, 300 * 8);
  EXPECT_LT(presses, 300 * 16);

  // The presses reach the rush contest only while the fighter is in it, one
  // entry per frame.
  EXPECT_EQ(Seq().GetRushPress(), 0);
  fighter_.Become(kRushSpeedCompare);
  int32_t pressed = 0, expected = 0;
  for (uint32_t i = 0; i < kxCpuSequencer::kRushTableSize; ++i) {
    expected += Seq().GetRushTable()[i];
    fighter_.Frame();
    pressed += Seq().GetRushPress();
  }
  EXPECT_EQ(pressed, expected);
  fighter_.Become(kNut);
  EXPECT_EQ(Seq().GetRushPress(), 0);
}

TEST_F(CpuSequencer, AProvokeOfTheOwnSideBlocksTheNextForItsCooldown) {
  struct Case {
    const char* name;
    int32_t side;
    float speed;
    int32_t blockedFrames;
  };
  const Case cases[] = {
      {"own side", 0, 1.0f, 3600}, {"own side at double speed", 0, 2.0f, 1800}, {"other side", 1, 1.0f, 0}};
  for (const Case& c : cases) {
    fighter_.SetupCpu();
    fighter_.speedRate = c.speed;
    kxEventRecord provoke{};
    provoke.nameHash = kxEventNameHash("Provoke");
    provoke.argCount = 1;
    provoke.args[0] = {0, static_cast<uint32_t>(c.side)};
    kxCpuPlayer::OnEvent(&Cpu(), &provoke);
    EXPECT_EQ(Seq().IsProvokeReady(), 1) << c.name;  // until the next update
    int32_t blocked = 0;
    for (int32_t f = 0; f < 5000; ++f) {
      fighter_.Frame();
      blocked += Seq().IsProvokeReady() == 0 ? 1 : 0;
    }
    EXPECT_EQ(blocked, c.blockedFrames) << c.name;
  }
}

// One fighter's Stand transitions 71 -> 69 and 69 -> 78 advance its row by
// a step; no other transition and no other fighter's do.
TEST_F(CpuSequencer, StandTransitionsAdvanceTheRowOfOneFighter) {
  struct Case {
    const char* name;
    int32_t chara;
    int32_t previous;
    int32_t next;
    int32_t stepIndex;
  };
  const Case cases[] = {
      {"71 to 69", kxCpuSequencer::kStandTransitionCharaId, 71, 69, 1},
      {"69 to 78", kxCpuSequencer::kStandTransitionCharaId, 69, 78, 1},
      {"71 to 78", kxCpuSequencer::kStandTransitionCharaId, 71, 78, 0},
      {"another fighter", kxCpuSequencer::kStandTransitionCharaId + 1, 71, 69, 0},
  };
  for (const Case& c : cases) {
    fighter_.SetCharaId(c.chara);
    fighter_.Become(kNut);
    Play({{"Act1", "AtkL"}, {"Act2", "AtkM"}, {"Delay2", "500"}});
    fighter_.Frame();
    ASSERT_EQ(Seq().IsRunning(), 1) << c.name;
    Cpu().OnStandActionChanged(&fighter_, kxPlayerActionRequest{c.previous, 0, -1},
                               kxPlayerActionRequest{c.next, 0, -1});
    EXPECT_EQ(Seq().GetStepIndex(), c.stepIndex) << c.name;
    Seq().FinishRow();
  }
}

// ---- Queries of the running step ----

TEST_F(CpuSequencer, StrengthAndLevelOfTheRunningStep) {
  struct Case {
    const char* strength;
    const char* level;
    std::vector<int32_t> flags;
    int32_t code;
    float rate;
  };
  const Case cases[] = {
      {"3", "7", {0, 0, 0, 1, 0, 0}, 9, 0.7f},   {"0", "10", {1, 0, 0, 0, 0, 0}, 5, 1.0f},
      {"5", "0", {0, 0, 0, 0, 0, 1}, 14, 0.0f},  {"6", "11", {0, 0, 0, 0, 0, 0}, 0, 0.0f},
      {"-1", "-1", {0, 0, 0, 0, 0, 0}, 0, 0.0f}, {"2", "40", {0, 0, 1, 0, 0, 0}, 7, 0.0f},
  };
  for (const Case& c : cases) {
    const std::string name = std::string("strength ") + c.strength + ", level " + c.level;
    defs_.clear();
    testsupport::BuildCpuActionDefs({{{"uid", "Atk"}, {"id", "ATK_L"}, {"strength", c.strength}, {"level", c.level}}},
                                    &defs_);
    fighter_.Become(kNut);
    Play({{"Act1", "Atk"}});
    int32_t first[6] = {9, 9, 9, 9, 9, 9};
    Seq().GetFirstStrengthFlags(first);  // needs only the row
    EXPECT_EQ(std::vector<int32_t>(first, first + 6), c.flags) << name;
    fighter_.Frame();
    ASSERT_EQ(Seq().IsRunning(), 1) << name;
    int32_t f[6] = {9, 9, 9, 9, 9, 9};
    Seq().GetStrengthFlags(f);
    EXPECT_EQ(std::vector<int32_t>(f, f + 6), c.flags) << name;
    EXPECT_EQ(Seq().GetStrengthCode(), c.code) << name;
    float rate = -1.0f;
    EXPECT_EQ(Seq().GetLevelRate(&rate), 1) << name;
    EXPECT_EQ(rate, c.rate) << name;
    Seq().FinishRow();
  }
}

TEST_F(CpuSequencer, CommandDirectionsOfTheRunningStep) {
  struct Case {
    const char* uid;
    int32_t facing;
    std::vector<int32_t> bits;
  };
  const Case cases[] = {
      {"Spm_236", 1, {2, 4, 32}},       {"Spm_236", 0, {2, 1, 8}}, {"Spm_2x6", 1, {2}},
      {"Spm_7913", 0, {256, 64, 4, 1}}, {"Spm236", 1, {}},         {"Spm_", 1, {}},
  };
  for (const Case& c : cases) {
    defs_.clear();
    testsupport::BuildCpuActionDefs({{{"uid", c.uid}, {"id", "ATK_L"}}}, &defs_);
    fighter_.Become(kNut);
    Play({{"Act1", c.uid}});
    fighter_.Frame();
    ASSERT_EQ(Seq().IsRunning(), 1) << c.uid;
    int32_t out[8] = {};
    const int32_t n = Seq().GetCommandDirections(out, 8, c.facing);
    EXPECT_EQ(std::vector<int32_t>(out, out + n), c.bits) << c.uid << " facing " << c.facing;
    // A short buffer takes only what fits.
    EXPECT_EQ(Seq().GetCommandDirections(out, 1, c.facing), c.bits.empty() ? 0 : 1) << c.uid;
    Seq().FinishRow();
  }
}

TEST_F(CpuSequencer, TimesAndDirectionOfTheRunningStep) {
  defs_.clear();
  testsupport::BuildCpuActionDefs({{{"uid", "Atk"},
                                    {"id", "ATK_L"},
                                    {"keepTime", "30"},
                                    {"direction", "BACK"},
                                    {"general1", "4"},
                                    {"general2", "5"},
                                    {"general3", "6"},
                                    {"genStr1", "left"}},
                                   {{"uid", "Next"}, {"id", "ATK_M"}, {"stand", "1"}}},
                                  &defs_);
  Play({{"Act1", "Atk"}, {"Act2", "Next"}, {"Delay2", "7"}});
  fighter_.Frame();
  ASSERT_EQ(Seq().IsRunning(), 1);
  EXPECT_EQ(Seq().IsWithinKeepTime(29), 1);
  EXPECT_EQ(Seq().IsWithinKeepTime(30), 0);
  EXPECT_EQ(Seq().IsQuitTimeReached(1000), 0);  // quitTime 0: never
  EXPECT_EQ(Seq().IsDirectionBack(), 1);
  EXPECT_EQ(Seq().IsDirectionFront(), 0);
  int32_t g[3] = {};
  Seq().GetGeneralParams(&g[0], &g[1], &g[2]);
  EXPECT_EQ(std::vector<int32_t>(g, g + 3), (std::vector<int32_t>{4, 5, 6}));
  zokxString s1 = "x", s2 = "y";
  Seq().GetGenStrings(&s1, &s2);
  EXPECT_EQ(std::string(s1.c_str()), "left");
  EXPECT_EQ(std::string(s2.c_str()), "");
  int32_t delay = 0;
  EXPECT_EQ(Seq().IsNextStep(kAtkM, &delay), 1);
  EXPECT_EQ(delay, 7);
  EXPECT_EQ(Seq().IsNextStep(kAtkH, &delay), 0);
  EXPECT_EQ(Seq().IsNextStandStep(kAtkM, &delay), 1);
}

TEST_F(CpuSequencer, AnIdleSequencerAnswersNoData) {
  int32_t g[3] = {7, 7, 7}, f[6] = {7, 7, 7, 7, 7, 7}, dirs[4] = {};
  Seq().GetGeneralParams(&g[0], &g[1], &g[2]);
  EXPECT_EQ(std::vector<int32_t>(g, g + 3), (std::vector<int32_t>{0, 0, 0}));
  Seq().GetStrengthFlags(f);
  EXPECT_EQ(std::vector<int32_t>(f, f + 6), (std::vector<int32_t>(6, 0)));
  Seq().GetFirstStrengthFlags(f);
  EXPECT_EQ(std::vector<int32_t>(f, f + 6), (std::vector<int32_t>(6, 0)));
  float rate = 5.0f;
  EXPECT_EQ(Seq().GetLevelRate(&rate), 0);
  EXPECT_EQ(rate, 5.0f);
  int32_t delay = 3;
  EXPECT_EQ(Seq().IsNextStep(kAtkL, &delay), 0);
  EXPECT_EQ(delay, 3);
  kxCpuMoveParams move;
  move.active = 9;
  EXPECT_EQ(Seq().GetMoveParams(&move), 0);
  EXPECT_EQ(move.active, 0);
  EXPECT_EQ(Seq().GetCommandDirections(dirs, 4, 1), 0);
  EXPECT_EQ(Seq().GetStrengthCode(), 0);
  EXPECT_EQ(Seq().IsWithinKeepTime(0), 0);
  EXPECT_EQ(Seq().IsCrouchAttack(), 0);
  EXPECT_EQ(Seq().IsDirectionNear(), 0);
  kxCpuActionStep step;
  EXPECT_EQ(Seq().GetCurrentStep(0, &step), 0);
  float nearInterval = 1.0f, farInterval = 1.0f;
  EXPECT_EQ(Seq().GetIntervals(&nearInterval, &farInterval), 0);  // no pattern
  EXPECT_EQ(nearInterval, 0.0f);
  EXPECT_TRUE(Seq().GetBaseParamValue(kxHashedName("GuardRate").hash).empty());
  // A row that has not started answers no data either (except the first
  // step's strength).
  Play({{"Act1", "AtkL"}});
  EXPECT_EQ(Seq().GetStrengthCode(), 0);
  EXPECT_EQ(Seq().GetCurrentStep(0, &step), 0);
}

}  // namespace
