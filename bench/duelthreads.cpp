// The duel's control-thread hand-over: four characters (both sides with a
// support character) on their "PlayerCtrlThread" workers, empty steps, and
// a frame's two hand-overs (steps 1 and 2, each joined by the wait task).
// Reports the time per frame.

#include <benchmark/benchmark.h>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxplayerctrlthread.h"
#include "battle/player/kxcharacterfactory.h"

namespace {

void DuelThreadHandOver(benchmark::State& state) {
  kxDuelManager duel;
  for (int32_t side = 0; side < 2; ++side) {
    duel.GetFighterFileSet(side).charaId = 1;
    duel.GetSupportFileSet(side).charaId = 2;
    duel.CreateSide(side, side);
    duel.StartPlayerCtrlThreads(side);
  }
  for (auto _ : state) {
    for (int32_t step : {kxPlayerCtrlThread::kStepAnmAndMove, kxPlayerCtrlThread::kStepAfterCollision}) {
      for (int32_t side = 0; side < 2; ++side) {
        duel.RequestPlayerStep(step, side, false);
        duel.RequestPlayerStep(step, side, true);
      }
      duel.WaitPlayerTask();
    }
  }
  duel.Clear();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DuelThreadHandOver)->UseRealTime()->Unit(benchmark::kNanosecond);

}  // namespace
