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
#include "fightertablebuilder.h"
#include "syntheticfighterbuilder.h"

namespace {

using namespace testsupport;

// The synthetic fighter's motions as the harness plays them: every row of
// its motion-row file with its motion's length, loop, keys and events.
DuelFighterData SyntheticDuelData() {
  DuelFighterData data;
  data.humanoid = true;
  data.collision = true;
  const CharacterModelBuilder body = SyntheticBody(kSyntheticModelCode, CharacterLook());
  const std::vector<CharacterMotion> motions = SyntheticMotions(kSyntheticModelCode, nullptr);
  for (const MotionRowSpec& row : SyntheticMotionRows(kSyntheticModelCode)) {
    for (const CharacterMotion& m : motions) {
      if (m.name != row.motionName) continue;
      data.motions.push_back({row.anmIdName, m.endFrame, m.loop, row.events});
      if (auto keyed = body.motionKeys.find(m.name); keyed != body.motionKeys.end())
        data.keys[row.anmIdName] = keyed->second;
    }
  }
  return data;
}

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
    const DuelFighterData data = SyntheticDuelData();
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

}  // namespace
