// One frame of the team member's hook alignment: its line turned toward
// the opponent's chest with the hook set on it, then the hook driven into
// the ground, on a member body of sixty coordinates.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"
#include "model/zokxtransformnode.h"

namespace {

void BM_HookAlignment(benchmark::State& state) {
  constexpr int kCoords = 60;
  std::vector<zokxTransformNode> body(kCoords);
  // A chain of 56 joints down to the hand; the string, two links and the
  // two hooks below it.
  for (int i = 1; i < kCoords; ++i) {
    body[i].SetParent(&body[i - 1]);
    zokxMatrix44 step;
    zokxMatrix44::RotationZ(step, 0.01f * static_cast<float>(i % 7));
    step.SetTranslation(0.0f, 0.5f, 1.0f);
    body[i].SetMatrix(step);
  }
  zokxTransformNode& string = body[55];
  zokxTransformNode& hook01 = body[57];
  zokxTransformNode& hook02 = body[59];
  zokxTransformNode spine;
  zokxMatrix44 chest;
  zokxMatrix44::RotationX(chest, 0.3f);
  chest.SetTranslation(120.0f, 20.0f, 110.0f);
  spine.SetMatrix(chest);
  spine.UpdateWorldChain();
  zokxMatrix44 ground;
  zokxMatrix44::Translation(ground, zokxVector3(40.0f, 10.0f, -100.0f));
  for (auto _ : state) {
    benchmark::DoNotOptimize(kxPlayer_5_ZEV::AlignHookChain(&string, &hook01, &hook02, spine.GetWorldMatrix(), true));
    benchmark::DoNotOptimize(kxPlayer_5_ZEV::AlignHookChain(&string, &hook01, &hook02, ground, false));
  }
}
BENCHMARK(BM_HookAlignment);

}  // namespace
