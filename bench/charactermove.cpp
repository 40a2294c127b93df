// One character's movement step and landing step on a stage of 1,000 floor
// polygons inside four walls: the character walks and turns across a bumpy
// floor and slides along the walls. Reports the time per step.

#include <benchmark/benchmark.h>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "kxkernelmemory.h"
#include "stagepolygonbuilder.h"

namespace {

void CharacterMoveStep(benchmark::State& state) {
  testsupport::StagePolygonBuilder stage;
  // 25 x 20 cells of 40 units, two triangles each: 1,000 polygons.
  stage.FloorGrid(25, 20, 40.0f, 0.5f)
      .Wall(zokxVector3(480, 0, -50), zokxVector3(-1, 0, 0), 500, 300)
      .Wall(zokxVector3(-480, 0, -50), zokxVector3(1, 0, 0), 500, 300)
      .Wall(zokxVector3(0, 380, -50), zokxVector3(0, -1, 0), 500, 300)
      .Wall(zokxVector3(0, -380, -50), zokxVector3(0, 1, 0), 500, 300);
  state.counters["polygons"] = static_cast<double>(stage.Install());
  kxCharacterManager manager(kxGameObjectRegistry::Get());
  kxCharacterBase* c = kxNew<kxCharacterBase>(manager);
  manager.AddCharacter(c);
  c->SetRandomState(1);
  int64_t step = 0;
  for (auto _ : state) {
    kxMoveRecord& m = c->GetMovement();
    if (step % 20 == 0) {
      m.forwardSpeed = 15.0f;
      c->SetDirection(zokxVector3(c->RandSigned(1.0f), c->RandSigned(1.0f), 0.0f), false);
      c->SetSubDirection(c->GetFacingShown());
    }
    c->IntegrateMovement();
    c->MoveAndLand();
    ++step;
    benchmark::DoNotOptimize(c->GetPositionRef());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CharacterMoveStep)->Unit(benchmark::kMicrosecond);

}  // namespace
