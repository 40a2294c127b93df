// The damage steps of one duel frame for both sides: every fighter judges
// the hits queued on it, the traded hits are excluded across the sides, and
// every fighter resolves and applies its hits. Each side receives 1 or 16
// hits per frame (half of them super attacks, so that trades tie and draw).
// Reports the time per duel frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/damage/kxdamageexclude.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "fightertablebuilder.h"
#include "kxkernelmemory.h"

namespace {

void DamageFrame(benchmark::State& state) {
  const int32_t hitsPerSide = static_cast<int32_t>(state.range(0));
  testsupport::DamageRowSpec hit;
  hit.name = "HIT";
  hit.reactionKind = 1;
  const testsupport::Bytes payload = testsupport::DamageParamPayload({testsupport::DamageGroupSpec{{hit}, -1}});
  kxDamageParam table;
  table.BuildFromPayload(payload.data(), payload.size());
  kxDamageParam* previousTable = kxGame::Get().owned.damageParam;
  kxGame::Get().owned.damageParam = &table;
  kxCharacterManager manager(kxGameObjectRegistry::Get());
  kxPlayer* p[2];
  for (int32_t side = 0; side < 2; ++side) {
    p[side] = kxNew<kxPlayer>(manager);
    manager.AddCharacter(p[side]);
    p[side]->SetSide(side);
    p[side]->SetupPlayer();
  }
  p[0]->SetEnemy(p[1]);
  p[1]->SetEnemy(p[0]);
  std::vector<kxDamageInfo> hits[2];
  for (int32_t side = 0; side < 2; ++side) {
    for (int32_t i = 0; i < hitsPerSide; ++i) {
      kxDamageInfo h;
      h.damageId = 0;
      h.damage = 10.0f + i;
      h.hitStopFrames = 8;
      if (i % 2 == 0) h.attributes.Set(16);
      h.attackerObjectId = static_cast<int32_t>(p[side]->GetId());
      h.attackerSide = side;
      h.attackerActionStartFrame = i;
      hits[side].push_back(h);
    }
  }
  kxPlayer* side0[2] = {p[0], nullptr};
  kxPlayer* side1[2] = {p[1], nullptr};
  for (auto _ : state) {
    for (int32_t side = 0; side < 2; ++side)
      for (const kxDamageInfo& h : hits[side]) p[1 - side]->GetDamage()->QueueDamage(h);
    for (kxPlayer* f : p) f->StoreDamage();
    kxDamageExclude::Calculate(side0, side1, p[0]);
    for (kxPlayer* f : p) f->ReferDamageHitResultPrepass();
    for (kxPlayer* f : p) f->ReferDamageHitResult();
  }
  for (kxPlayer* f : p) manager.Remove(f->GetId());
  kxGame::Get().owned.damageParam = previousTable;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DamageFrame)->Arg(1)->Arg(16)->Unit(benchmark::kNanosecond);

}  // namespace
