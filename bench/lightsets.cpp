#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/light/cmnlightmanager.h"
#include "effects/zokxshaderconstants.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxlight.h"

namespace {

// One light-set callback per drawn object: the fighters' set over 4 ambient,
// 4 directional and 5 point lights (the point lights ranked for the object's
// position).
void BM_LightSetPerObject(benchmark::State& state) {
  std::vector<std::unique_ptr<zokxLight>> lights;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  for (int i = 0; i < 4; ++i) {
    auto ambient = std::make_unique<zokxLight>(1u);
    ambient->intensity = 0.25f * static_cast<float>(i + 1);
    env.AddLight(ambient.get(), 1);
    lights.push_back(std::move(ambient));
    zokxChunkLightDirc dirc;
    dirc.lightKind = 2;
    dirc.intensity = 0.5f;
    auto directional = std::make_unique<zokxLightDirectional>(&dirc, nullptr);
    directional->kind = 2;
    env.AddLight(directional.get(), 1);
    lights.push_back(std::move(directional));
  }
  for (int i = 0; i < 5; ++i) {
    zokxChunkLightPoint chunk;
    chunk.lightKind = 3;
    chunk.offset = zokxVector3(static_cast<float>(i), 1.0f, 0.0f);
    chunk.intensity = 2.0f;
    chunk.paramA = 10.0f;
    chunk.paramB = 50.0f;
    auto point = std::make_unique<zokxLightPoint>(&chunk, nullptr);
    point->kind = 3;
    env.AddLight(point.get(), 1);
    lights.push_back(std::move(point));
  }
  cmnLightManager& manager = env.GetLightManager();
  manager.InstallLightSets();
  manager.UpdateDistances(zokxVector3(0.0f, 2.0f, 10.0f));
  cmnLightDefaults defaults;
  manager.Update(defaults);
  const zokxLightCallback fill = manager.GetGameLightSets().GetCallback(3);
  const zokxVector3 position(0.5f, 1.0f, 0.0f);
  zokxShaderLightBlock block;
  for (auto _ : state) {
    block.Init();
    fill(&block, nullptr, &position);
    benchmark::DoNotOptimize(block);
  }
  env.ClearLights();
}
BENCHMARK(BM_LightSetPerObject);

}  // namespace
