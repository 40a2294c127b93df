// The duel frame at 60 frames per second with two fighters of synthetic
// content exchanging scripted walks, jumps, attacks and guards for 600
// frames: every task of the duel run by priority, the fighters' work steps
// on their control threads (threaded) or in their tasks (inline), no
// render engine. Reports the mean CPU time of a logic frame and of an
// in-between frame in microseconds; the goal is 2000 (2 ms) or less.

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "duelharness.h"

namespace {

constexpr int32_t kFrames = 600;

double CpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Side 0 walks in, jumps and presses attacks; side 1 walks in, backs off
// into a guard and answers.
std::vector<testsupport::PadRow> SideRows(int32_t side) {
  const float forward = side == 0 ? 0.0f : 180.0f;
  const float back = side == 0 ? 180.0f : 0.0f;
  std::vector<testsupport::PadRow> rows;
  for (int32_t base = 0; base < kFrames; base += 200) {
    rows.push_back({base + 5 + side * 3, 0x10, {1.0f, forward}});
    rows.push_back({base + 50, 0, {}});
    rows.push_back({base + 70 + side * 10, 0x10, {1.0f, 90.0f}});
    rows.push_back({base + 76 + side * 10, 0, {}});
    rows.push_back({base + 110, 0x10, {0.6f, back}});
    rows.push_back({base + 170, 0, {}});
  }
  return rows;
}

void DuelFrame(benchmark::State& state) {
  const bool threaded = state.range(0) != 0;
  testsupport::DuelHarness harness(60);
  double logic = 0.0, between = 0.0;
  int64_t logicCount = 0, betweenCount = 0;
  for (auto _ : state) {
    state.PauseTiming();
    harness.Start(1234, threaded);
    harness.Duel().GetJudge().SetRemainingSeconds(-1);
    harness.Duel().GetJudge().SetActive();
    for (int32_t slot = 0; slot < 2; ++slot)
      harness.Pads().SetFrames(slot, testsupport::MakePadFrames(SideRows(slot), kFrames));
    state.ResumeTiming();
    for (int32_t frame = 0; frame < kFrames; ++frame) {
      if (frame % 40 == 20) harness.ScriptAttack(frame % 80 == 20 ? 0 : 1, {});
      const bool isLogic = harness.Duel().GetFrameCount() % 2 == 0;
      const double begin = CpuMicros();
      harness.Step();
      const double spent = CpuMicros() - begin;
      if (isLogic) {
        logic += spent;
        ++logicCount;
      } else {
        between += spent;
        ++betweenCount;
      }
    }
  }
  state.counters["logic_cpu_us"] = logicCount > 0 ? logic / static_cast<double>(logicCount) : 0.0;
  state.counters["between_cpu_us"] = betweenCount > 0 ? between / static_cast<double>(betweenCount) : 0.0;
}
BENCHMARK(DuelFrame)->ArgName("threaded")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
