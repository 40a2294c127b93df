#include <gtest/gtest.h>

#include <vector>

#include "battle/player/damage/kxdamageexclude.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "duelsetup.h"
#include "fightertablebuilder.h"

namespace {

using namespace testsupport;

// Both fighters trade hits every frame (super-attack trades tie and are
// settled by a draw); two runs of the script from one seed agree on the
// duel checksum after every frame.
TEST(DamageReplay, TradedHitsReplayBitForBit) {
  TgbinLoadSystem sys;
  CharacterDataBuilder chars(sys);
  CharacterSpec fighter;
  fighter.id = 7;
  fighter.code = "7str";
  fighter.row.modelCodes = {"7str00"};
  ASSERT_TRUE(chars.Add(fighter).Install());
  DamageRowSpec hit;
  hit.name = "HIT";
  hit.reactionKind = 1;
  DamageRowSpec heavy = hit;
  heavy.name = "HEAVY";
  heavy.reactionKind = 9;
  const Bytes payload = DamageParamPayload({DamageGroupSpec{{hit, heavy}, -1}});
  kxDamageParam table;
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previous = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;

  DuelSetup setup;
  constexpr int32_t kFrames = 40;
  std::vector<uint32_t> runs[2];
  int32_t excluded = 0;
  for (std::vector<uint32_t>& sums : runs) {
    setup.Start(11, {7, 0, 0, false}, {7, 0, 1, false});
    kxDuelManager& duel = setup.Duel();
    kxPlayer* p[2] = {duel.GetPlayer(0), duel.GetPlayer(1)};
    ASSERT_NE(p[0], nullptr);
    ASSERT_NE(p[1], nullptr);
    excluded = 0;
    for (int32_t f = 0; f < kFrames; ++f) {
      for (int32_t side = 0; side < 2; ++side) {
        if ((f + side) % 2 == 0 && f % 3 != 0) continue;
        kxDamageInfo h;
        h.damageId = table.FindIndex(f % 5 == 0 ? "HEAVY" : "HIT");
        h.damage = static_cast<float>(10 + f + side);
        h.hitStopFrames = 4 + f % 7;
        if (f % 3 == 0) h.attributes.Set(16);  // both sides' super attacks trade
        h.attackerObjectId = static_cast<int32_t>(p[side]->GetId());
        h.senderObjectId = h.attackerObjectId;
        h.attackerSide = side;
        h.attackerActionStartFrame = f / 2;
        p[1 - side]->GetDamage()->QueueDamage(h);
      }
      for (kxPlayer* fighterOfSide : p) fighterOfSide->StoreDamage();
      kxDamageExclude::Calculate();
      for (kxPlayer* fighterOfSide : p) fighterOfSide->ReferDamageHitResultPrepass();
      for (kxPlayer* fighterOfSide : p)
        excluded += fighterOfSide->GetDamage()->GetCurrentHit().hitResult == kxPlayerDamage::kExcluded ? 1 : 0;
      for (kxPlayer* fighterOfSide : p) fighterOfSide->ReferDamageHitResult();
      sums.push_back(setup.Checksum());
      duel.GetTimerManager().allFrames++;
    }
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (size_t i = 0; i < runs[0].size(); ++i) EXPECT_EQ(runs[0][i], runs[1][i]) << "after frame " << i;
  // The trades were settled by draws, and the hits reach the checksum.
  EXPECT_GT(excluded, 0);
  int32_t moved = 0;
  for (size_t i = 1; i < runs[0].size(); ++i) moved += runs[0][i] != runs[0][i - 1] ? 1 : 0;
  EXPECT_GE(moved, kFrames / 2);
  kxGame::Get().owned.damageParam = previous;
}

}  // namespace
