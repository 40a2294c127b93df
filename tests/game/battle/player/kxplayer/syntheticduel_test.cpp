// Two computer-controlled fighters playing the synthetic fighter's motion
// rows on its humanoid body, with its damage table and the battle's
// collision passes: the light attack's motion event arms the shape on the
// hand, the attack pass finds the opponent's body box, and the hit lowers
// its life; the duel replays bit for bit from its seed, threaded or inline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/player/damageparam/kxdamageparam.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "effects/zokxeffectmanager.h"
#include "fightertablebuilder.h"
#include "syntheticfighterbuilder.h"

namespace {

using namespace testsupport;

struct SyntheticDuelRun {
  std::vector<uint32_t> sums;
  float lowestLife[2] = {0.0f, 0.0f};
  float lowestZ = 0.0f;
};

SyntheticDuelRun RunSyntheticDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t frames) {
  h.Start(seed, threaded, 3u);
  h.Duel().SetupJudge();
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  SyntheticDuelRun run;
  for (int32_t side = 0; side < 2; ++side) run.lowestLife[side] = h.Fighter(side).GetLife();
  for (int32_t i = 0; i < frames; ++i) {
    h.Step();
    run.sums.push_back(h.Checksum());
    for (int32_t side = 0; side < 2; ++side) {
      const kxPlayer& p = h.Fighter(side);
      if (p.GetLife() < run.lowestLife[side]) run.lowestLife[side] = p.GetLife();
      if (p.GetPositionRef().z < run.lowestZ) run.lowestZ = p.GetPositionRef().z;
    }
  }
  return run;
}

TEST(SyntheticDuel, TheComputerFightersHitThroughTheCollisionPassAndReplayFromTheirSeed) {
  // The generated damage table: the attacks' blocks name its rows.
  kxDamageParam table;
  const Bytes payload = SyntheticDamageParamPayload();
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previous = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;
  {
    const DuelFighterData data = SyntheticDuelFighterData();
    DuelHarness h(60, &data);
    const SyntheticDuelRun first = RunSyntheticDuel(h, 41, true, 600);
    const SyntheticDuelRun second = RunSyntheticDuel(h, 41, false, 600);
    ASSERT_EQ(first.sums.size(), second.sums.size());
    for (size_t i = 0; i < first.sums.size(); ++i) ASSERT_EQ(first.sums[i], second.sums[i]) << "frame " << i;
    // Both start at the row's full life of 1000; a light blow takes 50.
    EXPECT_LE(std::min(first.lowestLife[0], first.lowestLife[1]), 950.0f) << "a blow landed";
    EXPECT_GE(first.lowestZ, -1e-3f) << "nobody falls through the floor";
  }
  kxGame::Get().owned.damageParam = previous;
}

// Effects made by the effect manager, counted by id for the sparks: the
// light hit spark, the gauge guard's spark and the just guard's flash.
constexpr int32_t kPadDuelSparks[3] = {37, 41, 36};
int32_t g_padDuelSparks[3] = {0, 0, 0};
template <int32_t Index>
zokxEffect* CountPadDuelSpark() {
  ++g_padDuelSparks[Index];
  return StillEffectFactories()[kPadDuelSparks[Index]]();
}

struct PadDuelRun {
  std::vector<uint32_t> sums;
  int32_t hitFrame = -1;  // side 1's first life lost
  float lifeLost = 0.0f;
  int32_t reaction = 0;  // side 1's first reaction
  int32_t sparks[3] = {0, 0, 0};
};

constexpr uint32_t kPadDuelRight = 32, kPadDuelDown = 64, kPadDuelLight = 0x8000;
// Side 1's reactions: "PL_ACT_DMG_NORMAL" (the stagger), "PL_ACT_GUARDHIT",
// "PL_ACT_JUST_GUARD".
constexpr int32_t kPadDuelStagger = 16, kPadDuelGuardHit = 134, kPadDuelJustGuard = 136;

// Side 0 walks toward the standing side 1 and presses the light attack,
// with `down` held as well for the crouching one; side 1 holds `guard`
// from a little before the press on (right is away from side 0).
PadDuelRun RunPadDuel(DuelHarness& h, uint32_t down, uint32_t guard) {
  h.Start(29, false, 0u);
  h.Duel().SetupJudge();
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  // The round start hands both fighters over standing.
  for (int32_t side = 0; side < 2; ++side) h.Fighter(side).ResetMoveState();
  h.Pads().SetFrames(
      0,
      MakePadFrames(
          {{0, kPadDuelRight, {}}, {36, down, {}}, {38, down | kPadDuelLight, {}}, {41, down, {}}, {60, 0, {}}}, 90));
  h.Pads().SetFrames(1, MakePadFrames({{0, 0u, {}}, {30, guard, {}}, {70, 0, {}}}, 90));
  for (int32_t& n : g_padDuelSparks) n = 0;
  PadDuelRun run;
  const float life = h.Fighter(1).GetLife();
  for (int32_t i = 0; i < 240; ++i) {
    h.Step();
    run.sums.push_back(h.Checksum());
    const kxPlayer& d = h.Fighter(1);
    const int32_t action = d.GetActionManager().GetCurrentId();
    if (run.hitFrame < 0 && d.GetLife() < life) {
      run.hitFrame = i;
      run.lifeLost = life - d.GetLife();
    }
    if (run.reaction == 0 && (action == kPadDuelStagger || action == kPadDuelGuardHit || action == kPadDuelJustGuard))
      run.reaction = action;
  }
  for (int32_t k = 0; k < 3; ++k) run.sparks[k] = g_padDuelSparks[k];
  return run;
}

// A pad-driven light attack on side 1 through the collision pass: the
// attack's motion event arms the hand's shape and the pass finds side 1's
// body box. Standing still, side 1 loses the light blow's 50, staggers and
// the hit spark of the blow's damage look starts; holding back (standing)
// or down-back (crouching) it takes the guard reaction and no life, and the
// guard's spark (the light one for a light blow) starts at the contact; a
// standing guard does not take a crouching (low) blow. The
// same scripts give the same checksum frame by frame.
TEST(SyntheticDuel, APadLightAttackHitsOrIsGuardedByTheLeverOfTheDefender) {
  kxDamageParam table;
  const Bytes payload = SyntheticDamageParamPayload();
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previous = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;
  kxDamageEffect looks;
  const Bytes lookPayload = SyntheticDamageEffectPayload();
  looks.BuildFromPayload(lookPayload.data(), lookPayload.size());
  kxDamageEffect* previousLooks = kxGame::Get().owned.damageEffect;
  kxGame::Get().owned.damageEffect = &looks;
  {
    zokxEffectManager::Factory factories[kStillEffectIds];
    std::copy(StillEffectFactories(), StillEffectFactories() + kStillEffectIds, factories);
    factories[kPadDuelSparks[0]] = &CountPadDuelSpark<0>;
    factories[kPadDuelSparks[1]] = &CountPadDuelSpark<1>;
    factories[kPadDuelSparks[2]] = &CountPadDuelSpark<2>;
    ScopedEffectManager effects(factories, kStillEffectIds);
    const DuelFighterData data = SyntheticDuelFighterData();
    DuelHarness h(60, &data);
    struct Case {
      const char* name;
      uint32_t down;   // side 0's crouching blow
      uint32_t guard;  // side 1's lever
      bool guarded;
    };
    const Case cases[] = {
        {"a standing blow on a standing side", 0, 0, false},
        {"a standing blow on a standing guard", 0, kPadDuelRight, true},
        {"a standing blow on a crouching guard", 0, kPadDuelRight | kPadDuelDown, true},
        {"a crouching blow on a standing guard", kPadDuelDown, kPadDuelRight, false},
        {"a crouching blow on a crouching guard", kPadDuelDown, kPadDuelRight | kPadDuelDown, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const PadDuelRun run = RunPadDuel(h, c.down, c.guard);
      if (c.guarded) {
        EXPECT_LT(run.hitFrame, 0) << "no life lost";
        EXPECT_EQ(run.reaction, kPadDuelGuardHit);
        EXPECT_EQ(run.sparks[0], 1) << "the light blow's spark at the guard";
        EXPECT_EQ(run.sparks[1] + run.sparks[2], 0) << "no gauge guard, no just guard";
      } else {
        ASSERT_GE(run.hitFrame, 0) << "the light attack lands";
        EXPECT_EQ(run.lifeLost, 50.0f);
        EXPECT_EQ(run.reaction, kPadDuelStagger);
        EXPECT_EQ(run.sparks[0], 1) << "the hit spark";
        EXPECT_EQ(run.sparks[1] + run.sparks[2], 0) << "no guard";
      }
    }
    const PadDuelRun hit = RunPadDuel(h, 0, 0);
    const PadDuelRun again = RunPadDuel(h, 0, 0);
    ASSERT_EQ(again.sums.size(), hit.sums.size());
    for (size_t i = 0; i < hit.sums.size(); ++i) ASSERT_EQ(again.sums[i], hit.sums[i]) << "frame " << i;
  }
  kxGame::Get().owned.damageEffect = previousLooks;
  kxGame::Get().owned.damageParam = previous;
}

// The dust of ground effect kind 1 (common effect 1), counted as the
// effect manager makes it.
int32_t g_sweepDust = 0;
zokxEffect* CountSweepDust() {
  ++g_sweepDust;
  return StillEffectFactories()[kxPlayer::GetCommonEffectId(1)]();
}

// Side 0 stands and presses a blow, with down held for a crouching one:
// only the sweep (the crouching heavy blow) raises dust from the floor
// under its foot, once, through its motion row's ground-effect event.
TEST(SyntheticDuel, TheSweepRaisesOneDustFromTheFloorUnderItsFoot) {
  zokxEffectManager::Factory factories[kStillEffectIds];
  std::copy(StillEffectFactories(), StillEffectFactories() + kStillEffectIds, factories);
  factories[kxPlayer::GetCommonEffectId(1)] = &CountSweepDust;
  ScopedEffectManager effects(factories, kStillEffectIds);
  const DuelFighterData data = SyntheticDuelFighterData();
  DuelHarness h(60, &data);
  constexpr uint32_t kHeavy = 0x2000;
  struct Case {
    const char* name;
    uint32_t lever;
    uint32_t button;
    int32_t dust;
  } const cases[] = {
      {"the sweep", kPadDuelDown, kHeavy, 1},
      {"the standing heavy blow", 0, kHeavy, 0},
      {"the crouching light blow", kPadDuelDown, kPadDuelLight, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.Start(29, false, 0u);
    h.Duel().SetupJudge();
    h.Duel().GetJudge().BeginRound();
    h.Duel().GetJudge().SetActive();
    for (int32_t side = 0; side < 2; ++side) h.Fighter(side).ResetMoveState();
    h.Pads().SetFrames(
        0, MakePadFrames({{0, 0u, {}}, {6, c.lever, {}}, {8, c.lever | c.button, {}}, {11, c.lever, {}}, {60, 0u, {}}},
                         90));
    h.Pads().SetFrames(1, MakePadFrames({{0, 0u, {}}}, 90));
    g_sweepDust = 0;
    for (int32_t i = 0; i < 90; ++i) h.Step();
    EXPECT_EQ(g_sweepDust, c.dust);
  }
}

}  // namespace
