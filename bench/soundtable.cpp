// The sound variation tables: filling all of them (every built-in row) and one
// walk of a six-variant run with a fixed generator.

#include <benchmark/benchmark.h>

#include "sound/kxsoundtable.h"

namespace {

void SoundTableSetup(benchmark::State& state) {
  for (auto _ : state) {
    kxSoundTable table;
    table.Setup();
    benchmark::DoNotOptimize(table.GetTable(0));
  }
}
BENCHMARK(SoundTableSetup)->Unit(benchmark::kMicrosecond);

void SoundTableWalk(benchmark::State& state) {
  kxSoundTable table;
  table.Setup();
  const kxSoundTable::Table* fighter = table.FindPlayerBankTable("PL_1yek01");
  kxSndLcg draw(1);
  const int32_t first = (2 << 12) + 48;
  for (auto _ : state) benchmark::DoNotOptimize(kxSoundTable::Resolve(fighter, first, draw));
}
BENCHMARK(SoundTableWalk);

}  // namespace
