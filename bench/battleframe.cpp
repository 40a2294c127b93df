// One 60-frames-per-second frame of a running round: two fighters with the
// synthetic fighter's humanoid body (every coordinate and its body boxes)
// standing on the floor, every task of the duel run by priority (the duel
// timers and the duel manager's update with the judge, the fighters' steps
// on their control threads, the damage steps and the battle's two collision
// passes) and no render engine. Reports the mean and the 99th percentile of
// a frame in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "duelharness.h"

namespace {

void BattleFrame(benchmark::State& state) {
  testsupport::DuelFighterData data = testsupport::DuelHarness::StandardFighterData();
  data.humanoid = true;
  data.collision = true;
  testsupport::DuelHarness harness(60, &data);
  harness.Start(1234, true);
  // A round that never ends by itself: no time limit.
  harness.Duel().GetJudge().SetRemainingSeconds(-1);
  harness.Duel().GetJudge().SetActive();
  std::vector<double> micros;
  micros.reserve(1u << 16);
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    harness.Step();
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
  }
  if (micros.empty()) return;
  double sum = 0.0;
  for (double m : micros) sum += m;
  std::sort(micros.begin(), micros.end());
  state.counters["mean_us"] = sum / static_cast<double>(micros.size());
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
