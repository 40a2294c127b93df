// The defender's guard decisions played against scripted pads in the action
// duel at 60 frames per second: which held direction guards which height,
// the computer's guard plan, the forced guard, the unguardable rows, the
// just-guard input windows and costs, and the countdowns that refuse a
// stylish guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "cmn/kxgame.h"
#include "fightertablebuilder.h"

namespace {

using namespace testsupport;

constexpr int32_t kHigh = 2, kMiddle = 3, kLow = 4, kGuardImp = 1, kThrowBit = 5;
constexpr uint32_t kDownLeft = kPadDown | kPadLeft, kDownRight = kPadDown | kPadRight, kUpLeft = kPadUp | kPadLeft;

// The duel's damage table with a kind-19 row beside the harness's rows.
class GuardTable {
 public:
  GuardTable() {
    std::vector<DamageRowSpec> rows;
    for (const auto& [name, kind] : std::vector<std::pair<const char*, int32_t>>{
             {"DAMAGE_ID_SMALL_UC", 1}, {"DAMAGE_ID_THROW", 7}, {"DAMAGE_ID_GUARDBREAK", 12}, {"KIND_19", 19}}) {
      DamageRowSpec r;
      r.name = name;
      r.reactionKind = kind;
      r.paramC = 2;
      rows.push_back(r);
    }
    const Bytes payload = DamageParamPayload({DamageGroupSpec{rows, -1}});
    table_.BuildFromPayload(payload.data(), payload.size());
    previous_ = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &table_;
  }
  ~GuardTable() { kxGame::Get().owned.damageParam = previous_; }

 private:
  kxDamageParam table_;
  kxDamageParam* previous_ = nullptr;
};

kxDamageInfo MakeHit(const char* row, std::initializer_list<int32_t> bits) {
  kxDamageInfo hit;
  hit.damageId = GetDamageParamIndex(row);
  for (int32_t b : bits) hit.attributes.Set(b);
  return hit;
}

TEST(GuardDecision, TheHeldDirectionGuardsByHeight) {
  struct Case {
    const char* what;
    int32_t side;  // side 0 faces word 1, side 1 faces word 0
    uint32_t held;
    bool cpuPlan;  // a computer controller with a guard plan
    int32_t forced;
    const char* row;
    std::vector<int32_t> bits;
    bool airborne;
    bool guarded;
  };
  const Case cases[] = {
      {"facing 1 back guards high", 0, kPadLeft, false, 0, "DAMAGE_ID_SMALL_UC", {kHigh}, false, true},
      {"facing 1 back guards middle", 0, kPadLeft, false, 0, "DAMAGE_ID_SMALL_UC", {kMiddle}, false, true},
      {"facing 1 back does not guard low", 0, kPadLeft, false, 0, "DAMAGE_ID_SMALL_UC", {kLow}, false, false},
      {"facing 1 down-back guards low", 0, kDownLeft, false, 0, "DAMAGE_ID_SMALL_UC", {kLow}, false, true},
      {"facing 1 down-back guards high", 0, kDownLeft, false, 0, "DAMAGE_ID_SMALL_UC", {kHigh}, false, true},
      {"facing 1 down-back does not guard middle",
       0,
       kDownLeft,
       false,
       0,
       "DAMAGE_ID_SMALL_UC",
       {kMiddle},
       false,
       false},
      {"facing 0 back (right) guards middle", 1, kPadRight, false, 0, "DAMAGE_ID_SMALL_UC", {kMiddle}, false, true},
      {"facing 0 back does not guard low", 1, kPadRight, false, 0, "DAMAGE_ID_SMALL_UC", {kLow}, false, false},
      {"facing 0 down-back guards low", 1, kDownRight, false, 0, "DAMAGE_ID_SMALL_UC", {kLow}, false, true},
      {"facing 0 down-back does not guard middle",
       1,
       kDownRight,
       false,
       0,
       "DAMAGE_ID_SMALL_UC",
       {kMiddle},
       false,
       false},
      {"facing 0 holding left guards nothing", 1, kPadLeft, false, 0, "DAMAGE_ID_SMALL_UC", {kHigh}, false, false},
      {"up-back guards nothing", 0, kUpLeft, false, 0, "DAMAGE_ID_SMALL_UC", {kHigh}, false, false},
      {"a computer with a guard plan guards middle", 0, 0, true, 0, "DAMAGE_ID_SMALL_UC", {kMiddle}, false, true},
      {"a computer with a guard plan guards low", 0, 0, true, 0, "DAMAGE_ID_SMALL_UC", {kLow}, false, true},
      {"bit 1 is not guarded by back", 0, kPadLeft, false, 0, "DAMAGE_ID_SMALL_UC", {kGuardImp, kHigh}, false, false},
      {"bit 1 is guarded with the forced guard", 0, 0, false, 1, "DAMAGE_ID_SMALL_UC", {kGuardImp, kHigh}, false, true},
      {"a throw row is never guarded", 0, kPadLeft, false, 1, "DAMAGE_ID_THROW", {kHigh}, false, false},
      {"a throw bit is never guarded", 0, kPadLeft, false, 1, "DAMAGE_ID_SMALL_UC", {kHigh, kThrowBit}, false, false},
      {"a kind-19 row is never guarded", 0, kPadLeft, false, 1, "KIND_19", {kHigh}, false, false},
      {"airborne, back does not guard", 0, kPadLeft, false, 0, "DAMAGE_ID_SMALL_UC", {kHigh}, true, false},
      {"airborne, the forced guard guards", 0, 0, false, 1, "DAMAGE_ID_SMALL_UC", {kLow}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GuardTable table;
    ActionDuel duel;
    duel.Start();
    ActionFighter& f = duel.Fighter(c.side);
    ASSERT_EQ(f.GetFacing(), c.side == 0 ? 1 : 0);
    kxCpuPlayer cpu;
    kxCpuSequencer plan;
    if (c.cpuPlan) {
      plan.SetOwner(&cpu);
      cpu.GetGuardDecision().SetGuard(1);
      f.cpuSequencer = &plan;
    }
    f.forcedGuard = c.forced;
    duel.SetPad(c.side, {{0, c.held, {}}});
    for (int32_t i = 0; i < 3; ++i) duel.StepDuelFrame();
    if (c.airborne) f.groundState = 0;
    kxDamageInfo hit = MakeHit(c.row, {});
    for (int32_t b : c.bits) hit.attributes.Set(b);
    int32_t value = -1;
    EXPECT_EQ(f.kxPlayer::TryStylishGuard(hit, &value), c.guarded);
  }
}

// One fighter on side 0 (facing word 1: back is left) whose pad is given
// as rows; the hit is judged after `frames` duel frames.
struct JustGuardCase {
  const char* what;
  std::vector<PadRow> pad;
  int32_t frames;
  std::vector<int32_t> bits;
  float cost;
  bool justGuard;
};

void RunJustGuardCases(const std::vector<JustGuardCase>& cases,
                       const std::vector<std::pair<std::string, std::string>>& constants, bool inJustGuard) {
  for (const JustGuardCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<DuelFighterData::Motion> poses = {{"PL_ANM_BAS_MIRU_01_ST", 3000, true, {}}};
    ActionDuel duel(constants, poses);
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    f.stylishGuardCost = c.cost;
    f.SetGauge(100.0f);
    if (inJustGuard) {
      f.GetActionManager().RequestAction(136, 0);
      f.GetActionManager().ApplyRequest();
      ASSERT_EQ(f.GetActionManager().GetCurrentId(), 136);
    }
    duel.SetPad(0, c.pad);
    for (int32_t i = 0; i < c.frames; ++i) duel.StepDuelFrame();
    kxDamageInfo hit = MakeHit("DAMAGE_ID_SMALL_UC", {});
    for (int32_t b : c.bits) hit.attributes.Set(b);
    EXPECT_EQ(f.kxPlayer::IsJustGuardInput(hit), c.justGuard);
  }
}

TEST(GuardDecision, AJustGuardNeedsItsInputWithinTheWindow) {
  // "justGrd_firstEF" absent: three logic frames. Back is pressed on pad
  // frame 10; the hit is judged 1 or 5 frames later.
  const std::vector<PadRow> neutralBack = {{0, 0, {}}, {10, kPadLeft, {}}};
  const std::vector<PadRow> neutralDownBack = {{0, 0, {}}, {10, kDownLeft, {}}};
  const std::vector<PadRow> downDownBack = {{0, kPadDown, {}}, {10, kDownLeft, {}}};
  const float none = 0.0f;
  RunJustGuardCases(
      {
          {"neutral then back 1 frame before a middle hit", neutralBack, 11, {kMiddle}, none, true},
          {"neutral then back 5 frames before a middle hit", neutralBack, 15, {kMiddle}, none, false},
          {"neutral then back before a high hit", neutralBack, 11, {kHigh}, none, true},
          {"neutral then back does not take a low hit", neutralBack, 11, {kLow}, none, false},
          {"neutral then down-back takes a low hit", neutralDownBack, 11, {kLow}, none, true},
          {"down then down-back takes a low hit", downDownBack, 11, {kLow}, none, true},
          {"down-back does not take a middle hit", neutralDownBack, 11, {kMiddle}, none, false},
          {"a cost above the gauge rate fails", neutralBack, 11, {kMiddle}, 0.5f, false},
          {"a cost within the gauge rate passes", neutralBack, 11, {kMiddle}, 0.3f, true},
          {"no input, no just guard", {{0, 0, {}}}, 11, {kMiddle}, none, false},
      },
      {}, false);
}

TEST(GuardDecision, DuringAJustGuardTheWindowIsThePluralOne) {
  const std::vector<PadRow> neutralBack = {{0, 0, {}}, {10, kPadLeft, {}}};
  RunJustGuardCases(
      {
          {"5 frames late fits the plural window of 8", neutralBack, 15, {kMiddle}, 0.0f, true},
          {"9 frames late does not", neutralBack, 19, {kMiddle}, 0.0f, false},
      },
      {{"justGrd_firstEF", "3"}, {"justGrd_pluralEF", "8"}}, true);
}

TEST(GuardDecision, AnExtraJustGuardCommandSucceedsWithinItsOwnWindow) {
  // The first extra command: down with the axis-move and light buttons.
  uint32_t buttons = 0;
  {
    ActionDuel probe;
    probe.Start();
    buttons = probe.Fighter(0).GetInput().GetButtonMask(8) | probe.Fighter(0).GetInput().GetButtonMask(5);
  }
  const std::vector<PadRow> command = {{0, 0, {}}, {10, kPadDown, {}}, {11, kPadDown | buttons, {}}};
  RunJustGuardCases(
      {
          {"the command just made", command, 12, {kLow}, 0.0f, true},
          {"the command made long ago", command, 30, {kLow}, 0.0f, false},
          {"the command with a cost above the gauge rate", command, 12, {kLow}, 0.9f, false},
      },
      {{"BufferFrame_ATK", "4"}}, false);
}

TEST(GuardDecision, CountdownsRefuseTheStylishGuardStartAndItsContinuation) {
  const std::vector<DuelFighterData::Motion> stance = {{"PL_ANM_GRD_NUT_STYLISH", 3000, true, {}}};
  struct Case {
    int32_t countdown;
    bool startRefused;
    bool continueRefused;
  };
  const Case cases[] = {{-1, false, false}, {1, true, true}, {3, true, true}, {4, true, false}, {5, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    ActionDuel duel({}, stance);
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    kxPlayerActionManager& actions = f.GetActionManager();
    const kxDamageInfo hit = MakeHit("DAMAGE_ID_SMALL_UC", {kMiddle});
    // Start: in neutral with the guard window open.
    const kxCancelMaskEvent open{-1, 0xffffffffu, kxCancelMaskEvent::kSet, 0u, 0u};
    actions.AddInputCommand(&open);
    if (c.countdown >= 0) actions.SetCountdown(c.countdown, 5);
    EXPECT_EQ(f.kxPlayer::CanStartStylishGuard(hit), !c.startRefused);
    // Continuation: in the armed stylish stance.
    actions.ResetCountdown(6);
    ASSERT_TRUE(actions.RequestAction(137, 0));
    actions.ApplyRequest();
    ASSERT_EQ(actions.GetCurrentId(), 137);
    f.stylishGuardArmed = 1;
    if (c.countdown >= 0) actions.SetCountdown(c.countdown, 5);
    EXPECT_EQ(f.kxPlayer::ContinueStylishGuard(hit), !c.continueRefused);
  }
}

}  // namespace
