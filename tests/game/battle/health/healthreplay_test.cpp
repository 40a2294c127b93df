// Status conditions in a duel run by its tasks replay bit for bit: one
// script of requests from one seed gives one checksum per frame, with the
// fighters' work on their control threads or inline.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "fightertablebuilder.h"

namespace {

using namespace testsupport;

void Request(kxPlayer& p, int32_t id, std::initializer_list<float> values) {
  float args[5] = {};
  int32_t i = 0;
  for (float v : values) args[i++] = v;
  kxHealthRequest r;
  r.Fill(id, args);
  p.GetHealthManager()->Add(r);
}

// Damage over time on both sides, a snail, ranges, regeneration, a drain
// and a seal, with refreshes and removals.
void Script(DuelHarness& h, int32_t frame) {
  kxPlayer& a = h.Fighter(0);
  kxPlayer& b = h.Fighter(1);
  switch (frame) {
    case 10: Request(a, 1, {90, 30, 5}); break;
    case 20: Request(b, 2, {120, 20, 3}); break;
    case 30: Request(a, 3, {60, 2}); break;
    case 40: Request(b, 40, {0, 100, 400, 10}); break;
    case 50: Request(a, 52, {300, 30}); break;
    case 60: Request(b, 49, {250}); break;
    case 70:
      a.SetLifeAndRecovery(700.0f);
      Request(a, 15, {3, 2, 90});
      break;
    case 80: Request(b, 78, {}); break;
    case 100: Request(a, 1, {90, 30, 5}); break;
    case 120: Request(b, 8, {30}); break;
    case 150: b.GetMovement().forwardSpeed = 4.0f; break;
    case 200: b.GetHealthManager()->Remove(40); break;
    case 220: Request(a, 18, {1.5f}); break;
    default: break;
  }
}

std::vector<uint32_t> RunDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t frames) {
  h.Start(seed, threaded);
  h.Duel().GetDuelParam().GetRule().SetTimeLimit(99);
  h.Duel().SetupJudge();
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < frames; ++i) {
    Script(h, i);
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(HealthReplay, ConditionsReplayBitForBit) {
  DamageRowSpec hit;
  hit.name = "HIT";
  hit.reactionKind = 1;
  DamageRowSpec none;
  none.name = "DAMAGE_ID_DUMMY_NOREACTION";
  const Bytes payload = DamageParamPayload({DamageGroupSpec{{hit, none}, -1}});
  kxDamageParam table;
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previous = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;
  kxRegisterHealthConditions(*kxHealthFactory::Create());

  DuelHarness h(60);
  constexpr int32_t kFrames = 480;
  const std::vector<uint32_t> threaded = RunDuel(h, 23, true, kFrames);
  const int32_t snailsLeft = h.Fighter(0).GetHealthManager()->GetCount(52);
  const std::vector<uint32_t> inlined = RunDuel(h, 23, false, kFrames);
  ASSERT_EQ(threaded.size(), inlined.size());
  for (size_t i = 0; i < threaded.size(); ++i) ASSERT_EQ(threaded[i], inlined[i]) << "frame " << i;
  int32_t changes = 0;
  for (size_t i = 1; i < threaded.size(); ++i) changes += threaded[i] != threaded[i - 1] ? 1 : 0;
  EXPECT_GT(changes, kFrames / 4);
  // The self-hits were judged: the snail count saw them.
  EXPECT_GT(h.Fighter(0).GetDamage()->GetHitCounter(), 0);
  EXPECT_EQ(snailsLeft, 0) << "the snail ran its course";

  kxHealthFactory::Destroy();
  kxGame::Get().owned.damageParam = previous;
}

}  // namespace
