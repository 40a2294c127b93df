// One duel frame of the army fighter's unit controller with all 23 units
// live (18 soldiers, 3 tanks and 2 helicopters, each with its skill object;
// the soldiers shown, as in army mode) and 16 orders queued on the three
// groups: the control step
// (formation, unit events, the held units' facing, the due orders) and the
// post step (group states, spawning and placement, effects) of an even duel
// frame. The queued orders wait far longer than the run, so every frame
// carries all sixteen. Reports the mean CPU time of the frame in
// microseconds; the goal is 50 or less.

#include <benchmark/benchmark.h>

#include <ctime>

#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd_unitcontroller.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "xuvfighterbuilder.h"

namespace {

using UC = kxPlayer_D_DDD_UnitController;

double CpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void ArmyUnits(benchmark::State& state) {
  testsupport::DuelFighterData data = testsupport::SyntheticDuelFighterData();
  data.roster = {testsupport::kXuvFighterId};
  data.standInId = 2;
  data.skills = true;
  testsupport::DuelHarness harness(60, &data);
  harness.SetSides(testsupport::kXuvFighterId, 2);
  harness.Start(1234, false);
  auto& xuv = static_cast<kxPlayer_D_DDD&>(harness.Fighter(0));
  UC& units = xuv.Units();
  // The army out in formation.
  for (int32_t i = 0; i < 40; ++i) harness.Step();
  // Sixteen orders that stay queued: six on the soldiers, five on each of
  // the vehicle groups.
  constexpr float kNever = 1.0e9f;
  for (int32_t k = 0; k < 16; ++k) {
    const int32_t group = k < 6 ? UC::kSoldiers : k < 11 ? UC::kTanks : UC::kHelis;
    const int32_t unit = k % UC::GroupSize(group);
    units.QueueUnitOrder(group, false, unit, kNever, UC::kUnitSkillIndex[group], 0, 0, zokxVector3(10.0f, 0.0f, 0.0f));
  }
  if (!kxGame::IsEvenDuelFrame()) harness.Step();
  int32_t live = 0, queued = 0;
  for (int32_t i = 0; i < UC::kUnitCount; ++i)
    if (units.FindUnitObject(i) != nullptr) ++live;
  for (const auto& group : units.orders) queued += static_cast<int32_t>(group.size());
  double spent = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    const double begin = CpuMicros();
    units.Update();
    units.PostUpdate();
    spent += CpuMicros() - begin;
    ++frames;
  }
  state.counters["frame_cpu_us"] = frames > 0 ? spent / static_cast<double>(frames) : 0.0;
  state.counters["live_units"] = static_cast<double>(live);
  state.counters["queued_orders"] = static_cast<double>(queued);
}
BENCHMARK(ArmyUnits)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
