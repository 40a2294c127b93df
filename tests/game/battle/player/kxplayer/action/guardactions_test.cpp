// The guard actions played in the action duel at 60 frames per second:
// side 1 hits side 0 with a scripted attack while side 0's pad holds a
// direction, and side 0's own guard decision and guard reaction answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguardatk.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "hitduel.h"
#include "sound/kxsndsys.h"

namespace {

using namespace testsupport;

constexpr int32_t kNut = 1, kNutCrouch = 2, kWalk = 3, kGuardHit = 134, kJustGuard = 136, kStylishGuard = 138;
constexpr int32_t kGaugeGuardAtk = 142;
constexpr uint32_t kDownLeft = kPadDown | kPadLeft;

using Constants = std::vector<std::pair<std::string, std::string>>;

std::vector<DuelFighterData::Motion> GuardMotions() {
  std::vector<DuelFighterData::Motion> m = {
      {"PL_ANM_GRD_NUT", 600, false, {}},         {"PL_ANM_GRD_CROUCH", 600, false, {}},
      {"PL_ANM_GRD_NUT_LP", 3000, true, {}},      {"PL_ANM_GRD_CROUCH_LP", 3000, true, {}},
      {"PL_ANM_GRD_NUT_STYLISH", 900, false, {}}, {"PL_ANM_ATK_COUNTER", 900, false, {}},
  };
  for (int32_t pose = 1; pose <= 5; ++pose) {
    char name[40];
    for (const char* part : {"ST", "LP", "ED"}) {
      std::snprintf(name, sizeof name, "PL_ANM_BAS_MIRU_%02d_%s", pose, part);
      m.push_back({name, 600, false, {}});
    }
  }
  return m;
}

// Side 1's attack on side 0 with the attributes given (strength bits
// included), of the row, taken in this frame's damage steps.
void Attack(ActionDuel& duel, const std::vector<int32_t>& bits, float guardDamage = 10.0f,
            const char* row = "DAMAGE_ID_SMALL_UC") {
  kxDamageSpec spec;
  std::snprintf(spec.name, sizeof spec.name, "GUARD_TEST");
  spec.damageId = GetDamageParamIndex(row);
  spec.damage = 50.0f;
  spec.guardDamage = static_cast<int32_t>(guardDamage);
  spec.hitStopFrames = 0;
  for (int32_t b : bits) spec.attributes.Set(b);
  duel.Fighter(1).AttackWithSpec(&duel.Fighter(0), &spec, nullptr, 0, "GUARD_TEST", -1.0f);
}

struct GuardDuel {
  explicit GuardDuel(const Constants& constants = {}) : duel(constants, GuardMotions()) {
    duel.Start();
    Defender().ownGuardDecision = true;
  }
  ActionFighter& Defender() { return duel.Fighter(0); }
  kxPlayerActionManager& Actions() { return Defender().GetActionManager(); }
  // Holds `held` from the start, steps a few frames, attacks and steps
  // until the guard reaction is current (false when it never is).
  bool GuardOnce(uint32_t held, const std::vector<int32_t>& bits, float guardDamage = 10.0f) {
    duel.SetPad(0, {{0, held, {}}});
    for (int32_t i = 0; i < 8; ++i) duel.StepDuelFrame();
    Attack(duel, bits, guardDamage);
    return duel.StepUntil([&] { return duel.CurrentAction(0) == kGuardHit; }, 4) < 4;
  }
  kxPlAct_Guard* Guard() { return IsKindOf<kxPlAct_Guard>(Actions().GetAction(kGuardHit)); }
  ActionDuel duel;
};

TEST(GuardActions, TheGuardPostureFollowsTheHeldDirectionOrTheController) {
  struct Case {
    const char* what;
    uint32_t held;
    std::vector<int32_t> bits;
    bool cpu;
    int32_t anm;
    int32_t endsIn;
  };
  const Case cases[] = {
      {"attribute 2 with down-back crouches and ends crouching", kDownLeft, {2}, false, 177, kNutCrouch},
      {"attribute 2 with back stands", kPadLeft, {2}, false, 175, kNut},
      {"attributes 3 and 4: a human stands", kPadLeft, {3, 4}, false, 175, kNut},
      {"attributes 3 and 4: a computer crouches", 0, {3, 4}, true, 177, kNutCrouch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A long stiffness keeps the guard animation on for a few frames.
    GuardDuel g(Constants{{"GrdStiff_L", "12"}});
    kxCpuPlayer cpu;
    kxCpuSequencer plan;
    if (c.cpu) {
      plan.SetOwner(&cpu);
      cpu.GetGuardDecision().SetGuard(1);
      g.Defender().cpuSequencer = &plan;
    }
    ASSERT_TRUE(g.GuardOnce(c.held, c.bits));
    EXPECT_EQ(g.Defender().GetCurrentAnmId(), c.anm);
    EXPECT_EQ(g.duel.StepUntil([&] { return g.duel.CurrentAction(0) != kGuardHit; }, 60) < 60, true);
    EXPECT_EQ(g.duel.CurrentAction(0), c.endsIn);
  }
}

TEST(GuardActions, TheStiffnessSetsThePlaybackRateAndCountdownTwo) {
  struct Case {
    const char* what;
    Constants constants;
    float rate;
    int32_t countdown;
  };
  const Case cases[] = {
      {"stiffness 12", {{"GrdStiff_M", "12"}}, 0.5f, 12},
      {"no stiffness constant", {}, 6.0f, 1},
      {"a stiffness of 0 counts as absent", {{"GrdStiff_M", "0"}}, 6.0f, 1},
      {"a negative stiffness counts as absent", {{"GrdStiff_M", "-3"}}, 6.0f, 1},
      {"a heavy hit reads its own stiffness", {{"GrdStiff_M", "12"}, {"GrdStiff_H", "3"}}, 2.0f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GuardDuel g(c.constants);
    const bool heavy = c.constants.size() == 2;
    ASSERT_TRUE(g.GuardOnce(kPadLeft, {3, heavy ? 8 : 7}));
    EXPECT_FLOAT_EQ(g.Defender().GetAnmSpeedRate(), c.rate);
    EXPECT_FLOAT_EQ(g.Defender().GetAnmSecondSpeedRate(), c.rate);
    // The countdown was set when the guard began and has stepped once.
    EXPECT_GE(g.Actions().GetCountdown(2), c.countdown - 1);
    EXPECT_LE(g.Actions().GetCountdown(2), c.countdown);
  }
}

TEST(GuardActions, DuringTheStiffnessOnlyAGuardTheCrouchOrAGuardCancelMoveMayFollow) {
  GuardDuel g(Constants{{"GrdStiff_M", "12"}});
  kxPlAct_SpecialMove* plain = g.Defender().AddAction<kxPlAct_SpecialMove>(67, "spm_1", 6);
  kxPlAct_SpecialMove* guardCancel = g.Defender().AddAction<kxPlAct_SpecialMove>(68, "spm_2", 6);
  guardCancel->SetConditionFlags(kxPlAct_SpecialMove::kOwnerGuarding);
  ASSERT_TRUE(g.GuardOnce(kPadLeft, {3, 7}));
  kxPlAct_Guard* guard = g.Guard();
  ASSERT_GT(g.Actions().GetCountdown(2), 0);
  struct Case {
    int32_t id;
    bool allowed;
  };
  for (const Case& c : {Case{kNut, false}, Case{kWalk, false}, Case{kGuardHit, true}, Case{kNutCrouch, true},
                        Case{67, false}, Case{68, true}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(guard->CanCancelInto(c.id), c.allowed);
  }
  (void)plain;
  g.Actions().ResetCountdown(2);
  EXPECT_TRUE(guard->CanCancelInto(kNut)) << "the stiffness over, anything may follow";
}

TEST(GuardActions, TheGuardStringRaisesTheGuardDamageByThresholdSteps) {
  const Constants steps = {{"GrdRvsTh_1", "0.8"},   {"GrdRvsTh_2", "0.6"},   {"GrdRvsTh_3", "0.4"},
                           {"GrdRvsTh_4", "0.2"},   {"GrdRvsTh_5", "0.0"},   {"GrdRvsRate_1", "2.0"},
                           {"GrdRvsRate_2", "1.8"}, {"GrdRvsRate_3", "1.5"}, {"GrdRvsRate_4", "1.2"},
                           {"GrdRvsRate_5", "1.0"}, {"GrdStiff_M", "30"}};
  GuardDuel g(steps);
  ASSERT_FLOAT_EQ(g.Defender().GetGuardPowerMax(), 100.0f);
  // Half the gauge already taken in this string.
  g.Guard()->guardDamageTotal = 50.0f;
  const float before = g.Defender().GetGuardPower();
  ASSERT_TRUE(g.GuardOnce(kPadLeft, {3, 7}, 10.0f));
  EXPECT_FLOAT_EQ(before - g.Defender().GetGuardPower(), 15.0f) << "10 at ratio 0.5 uses the third rate, 1.5";
  EXPECT_FLOAT_EQ(g.Guard()->guardDamageTotal, 65.0f);

  // Leaving for neutral ends the string; leaving for another guard keeps it.
  g.Actions().ResetCountdown(2);
  ASSERT_TRUE(g.Actions().RequestAction(kGuardHit, 0));
  g.Actions().ApplyRequest();
  EXPECT_GT(g.Guard()->guardDamageTotal, 0.0f);
  g.Actions().ResetCountdown(2);
  ASSERT_TRUE(g.Actions().RequestAction(kNut, 0));
  g.Actions().ApplyRequest();
  EXPECT_FLOAT_EQ(g.Guard()->guardDamageTotal, 0.0f);
}

// Every sound the recorder heard, in kind order.
std::vector<int32_t> Played(const HitSound& sound) {
  std::vector<int32_t> all = sound.positional;
  for (const auto* list : {&sound.flat, &sound.voices, &sound.plain}) all.insert(all.end(), list->begin(), list->end());
  return all;
}

void ClearPlayed(HitSound& sound) {
  for (auto* list : {&sound.positional, &sound.flat, &sound.voices, &sound.plain}) list->clear();
}

bool HasPlayed(const HitSound& sound, int32_t id) {
  const std::vector<int32_t> all = Played(sound);
  return std::find(all.begin(), all.end(), id) != all.end();
}

kxPlAct_Just_Guard* StartJustGuard(GuardDuel& g) {
  g.Actions().ResetCountdown(6);
  if (!g.Actions().RequestAction(kJustGuard, 0)) return nullptr;
  g.Actions().ApplyRequest();
  return IsKindOf<kxPlAct_Just_Guard>(g.Actions().GetCurrentAction());
}

TEST(GuardActions, JustGuardsInARowNeverShowOnePoseAndACancelShowsItsEffect) {
  HitSound sound;
  kxSndSys::SetInstance(&sound);
  GuardDuel g;
  kxPlAct_Just_Guard* just = StartJustGuard(g);
  ASSERT_NE(just, nullptr);
  std::vector<int32_t> poses = {just->stAnmId};
  for (int32_t i = 0; i < 12; ++i) {
    ClearPlayed(sound);
    g.duel.StepDuelFrame();
    ASSERT_EQ(StartJustGuard(g), just);
    poses.push_back(just->stAnmId);
    EXPECT_EQ(g.Defender().GetCurrentAnmId(), just->stAnmId);
    EXPECT_TRUE(HasPlayed(sound, 4152)) << "a just guard cancelling a just guard plays the cancel sound";
  }
  for (size_t i = 1; i < poses.size(); ++i) {
    EXPECT_NE(poses[i], poses[i - 1]);
    EXPECT_TRUE(poses[i] >= 134 && poses[i] <= 146 && (poses[i] - 134) % 3 == 0) << poses[i];
  }
  // From neutral: no cancel sound.
  g.Actions().RequestAction(kNut, 0);
  g.Actions().ApplyRequest();
  ClearPlayed(sound);
  StartJustGuard(g);
  EXPECT_FALSE(HasPlayed(sound, 4152));
  EXPECT_TRUE(HasPlayed(sound, 4150));
  kxSndSys::SetInstance(nullptr);
}

TEST(GuardActions, AgainstAnAirborneOpponentTheDirectionEndsAtFrameEleven) {
  struct Case {
    const char* what;
    bool airborne;
  };
  for (const Case& c : {Case{"airborne opponent", true}, Case{"opponent on the ground", false}}) {
    SCOPED_TRACE(c.what);
    GuardDuel g(Constants{{"justGrd_firstEF", "3"}});
    if (c.airborne) {
      g.duel.SetPad(1, {{0, kPadUp, {}}});
      ASSERT_LT(g.duel.StepUntil([&] { return g.duel.Fighter(1).GetGroundState() == kxCharacterBase::kInAir; }, 30),
                30);
    }
    kxPlAct_Just_Guard* just = StartJustGuard(g);
    ASSERT_NE(just, nullptr);
    EXPECT_EQ(just->airResetFrame, c.airborne ? 11 : -1);
    // The first duel frame after the start is elapsed frame 0.
    int32_t endedAt = -1;
    for (int32_t frame = 0; frame < 14 && g.duel.CurrentAction(0) == kJustGuard; ++frame) {
      g.duel.StepDuelFrame();
      if (endedAt < 0 && just->directionEnded != 0) endedAt = frame;
    }
    if (c.airborne)
      EXPECT_EQ(endedAt, 11);
    else
      EXPECT_NE(endedAt, 11);
  }
}

TEST(GuardActions, LeavingAJustGuardIntoAMoveUsesTheMoveInvincibility) {
  struct Case {
    int32_t next;
    int32_t frames;
  };
  for (const Case& c : {Case{kWalk, 9}, Case{9, 9}, Case{10, 9}, Case{kNut, 4}, Case{kNutCrouch, 4}}) {
    SCOPED_TRACE(c.next);
    GuardDuel g(Constants{{"justGrdInvicibleTime", "4"}, {"justGrdInvicibleTimeMove", "9"}});
    kxPlAct_Just_Guard* just = StartJustGuard(g);
    ASSERT_NE(just, nullptr);
    EXPECT_TRUE(g.Defender().IsInvincible());
    just->End(c.next, g.Actions().GetAction(c.next));
    EXPECT_EQ(g.Defender().GetInvincibleFrames(), c.frames);
  }
}

TEST(GuardActions, TheStylishGuardPaysItsConsumptionAndGivesWayOnlyWhileTheGaugeCanPay) {
  struct Case {
    const char* consumption;
    float left;
  };
  for (const Case& c : {Case{"0.0", 100.0f}, Case{"0.25", 75.0f}}) {
    SCOPED_TRACE(c.consumption);
    GuardDuel g(Constants{{"stylishGrd_Consumption", c.consumption}, {"justGrd_Consumption", "0.5"}});
    g.Defender().SetGuardPower(100.0f);
    g.Actions().ResetCountdown(6);
    ASSERT_TRUE(g.Actions().RequestAction(kStylishGuard, 0));
    g.Actions().ApplyRequest();
    auto* stylish = IsKindOf<kxPlAct_Stylish_Guard>(g.Actions().GetCurrentAction());
    ASSERT_NE(stylish, nullptr);
    EXPECT_FLOAT_EQ(g.Defender().GetGuardPower(), c.left);
    EXPECT_EQ(stylish->GetJustGuard()->stylishMode, 2);
    g.Defender().SetGuardPower(24.0f);
    EXPECT_EQ(stylish->CanCancelInto(kStylishGuard), c.left == 100.0f) << "ratio 0.24";
    g.Defender().SetGuardPower(25.0f);
    EXPECT_TRUE(stylish->CanCancelInto(kStylishGuard)) << "ratio 0.25";
  }
}

TEST(GuardActions, TheGaugeGuardCounterTakesExactlyItsCost) {
  struct Case {
    float gauge;
    bool starts;
    float left;
  };
  for (const Case& c : {Case{50.0f, true, 0.0f}, Case{49.0f, false, 49.0f}}) {
    SCOPED_TRACE(c.gauge);
    GuardDuel g;
    g.Defender().SetGauge(c.gauge);
    EXPECT_EQ(g.Actions().RequestAction(kGaugeGuardAtk, 0), c.starts);
    g.duel.StepDuelFrame();
    EXPECT_EQ(g.duel.CurrentAction(0) == kGaugeGuardAtk, c.starts);
    EXPECT_FLOAT_EQ(g.Defender().GetGauge(), c.left);
  }
}

TEST(GuardActions, BackPressedJustBeforeTheHitMakesAJustGuard) {
  struct Case {
    const char* what;
    int32_t attackFrame;  // back is pressed on pad frame 10
    int32_t reaction;
  };
  for (const Case& c : {Case{"one frame before", 11, kJustGuard}, Case{"five frames before", 15, kGuardHit}}) {
    SCOPED_TRACE(c.what);
    GuardDuel g(Constants{{"GrdStiff_M", "12"}});
    g.duel.SetPad(0, {{0, 0, {}}, {10, kPadLeft, {}}});
    while (g.duel.LogicFrame() < c.attackFrame) g.duel.StepDuelFrame();
    Attack(g.duel, {3, 7});
    EXPECT_LT(g.duel.StepUntil([&] { return g.duel.CurrentAction(0) == c.reaction; }, 3), 3);
  }
}

TEST(GuardActions, AJustGuardPausesTheAttackersVoicesUntilItsDirectionEnds) {
  HitSound sound;
  kxSndSys::SetInstance(&sound);
  GuardDuel g(Constants{{"GrdStiff_M", "12"}});
  g.duel.SetPad(0, {{0, 0, {}}, {10, kPadLeft, {}}});
  while (g.duel.LogicFrame() < 11) g.duel.StepDuelFrame();
  Attack(g.duel, {3, 7});
  ASSERT_LT(g.duel.StepUntil([&] { return g.duel.CurrentAction(0) == kJustGuard; }, 3), 3);
  auto* just = IsKindOf<kxPlAct_Just_Guard>(g.Actions().GetCurrentAction());
  ASSERT_NE(just, nullptr);
  // Side 1 attacked: its voices hold while the just guard's direction runs.
  EXPECT_EQ(sound.voicePauses, (std::vector<std::pair<int32_t, bool>>{{1, true}}));
  ASSERT_LT(g.duel.StepUntil([&] { return just->directionEnded != 0; }, 60), 60);
  EXPECT_EQ(sound.voicePauses, (std::vector<std::pair<int32_t, bool>>{{1, true}, {1, false}}));
  kxSndSys::SetInstance(nullptr);
}

// One pad script of guards and just guards run twice from one seed: the
// duel's checksum agrees frame by frame (the letterings' offsets and the
// poses come from the fighters' own generators).
TEST(GuardActions, AGuardedDuelRunsInLockstep) {
  auto run = [](uint32_t seed) {
    GuardDuel g(Constants{{"GrdStiff_M", "8"}});
    g.duel.Start(seed);
    g.Defender().ownGuardDecision = true;
    g.duel.SetPad(0, {{0, kPadLeft, {}}, {20, 0, {}}, {24, kPadLeft, {}}, {40, kDownLeft, {}}});
    std::vector<uint32_t> sums;
    for (int32_t frame = 0; frame < 60; ++frame) {
      if (frame % 10 == 5) Attack(g.duel, {frame % 20 == 5 ? 3 : 2, 7});
      if (frame == 30) StartJustGuard(g);
      g.duel.StepDuelFrame();
      sums.push_back(g.duel.Harness().Checksum());
    }
    return sums;
  };
  const std::vector<uint32_t> a = run(7), b = run(7);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frame " << i;
}

}  // namespace
