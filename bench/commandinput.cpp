// A fighter's command input on a full 120-entry history: one logic frame's
// update from a pad script that changes buttons and directions every few
// frames, and one search of 60 motion commands (three to five steps and a
// trigger each) over that history. Reports the time per logic frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "battle/player/kxplayer/kxplayerinput.h"
#include "padscript.h"

namespace {

std::vector<kxPadFrame> BusyScript() {
  const uint32_t held[] = {64, 64 | 32, 32 | 0x8000, 0, 128, 16 | 0x1000, 0x2000, 64 | 128, 32};
  std::vector<testsupport::PadRow> rows;
  for (int32_t f = 0; f < 600; ++f) rows.push_back({f, held[(f * 5 + f / 4) % 9], {}});
  return testsupport::MakePadFrames(rows);
}

std::vector<kxInputCommand> MotionCommands() {
  const uint32_t motions[][5] = {{2, 4, 32, 0, 0}, {2, 1, 8, 0, 0},  {32, 2, 4, 0, 0}, {8, 2, 1, 0, 0},
                                 {8, 1, 2, 4, 32}, {32, 4, 2, 1, 8}, {2, 2, 0, 0, 0},  {8, 32, 0, 0, 0}};
  std::vector<kxInputCommand> out;
  for (int32_t i = 0; i < 60; ++i) {
    kxInputCommand c;
    for (uint32_t step : motions[i % 8])
      if (step != 0) c.steps.push_back({step, i % 3});
    c.kind = 5 + i % 3;
    c.window = 12 + i % 8;
    out.push_back(c);
  }
  return out;
}

void CommandInputUpdate(benchmark::State& state) {
  testsupport::PadScript script;
  script.SetFrames(0, BusyScript());
  kxPlayerInput input;
  int32_t frame = 0;
  for (auto _ : state) {
    script.SetFrame(frame);
    input.BeginFrame();
    input.Update();
    frame = (frame + 1) % 600;
    benchmark::DoNotOptimize(input.GetEntry(0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CommandInputUpdate)->Unit(benchmark::kNanosecond);

void CommandSearchSixty(benchmark::State& state) {
  testsupport::PadScript script;
  script.SetFrames(0, BusyScript());
  kxPlayerInput input;
  for (int32_t f = 0; f < 600; ++f) {
    script.SetFrame(f);
    input.BeginFrame();
    input.Update();
  }
  const std::vector<kxInputCommand> commands = MotionCommands();
  std::vector<kxInputCommand> mirrored(commands.size());
  for (size_t i = 0; i < commands.size(); ++i) kxPlayerInput::CopyCommand(commands[i], &mirrored[i]);
  int32_t found = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < commands.size(); ++i)
      found += input.FindCommand(&commands[i], &mirrored[i], 10, (i & 1) != 0) >= 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CommandSearchSixty)->Unit(benchmark::kNanosecond);

}  // namespace
