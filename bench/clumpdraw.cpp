// Drawing one clump of 60 coords whose ten skinned models hang on it, per
// frame: the coords move, the clump's Draw rebuilds the matrix palette,
// picks the level and queues the main items of the ten models, and the
// "OPAQUE" layer executes them (material values into the draw state, model
// parameters, matrices). The render bridge's model draws are replaced by
// empty calls, so the figure is the engine's own work per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "materialchunkwriter.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "modelchunkwriter.h"
#include "render/zokxmodeldraw.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"
#include "scenechunkwriter.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbinwriter.h"
#include "zodbuilder.h"

namespace {

constexpr uint32_t kCoords = 60;
constexpr uint32_t kModels = 10;

uint64_t g_draws = 0;
void NoDraw(uint32_t) {}
void NoSkinned(uint32_t, const float*, int64_t* id) {
  *id = 1;
  ++g_draws;
}
void NoSkinnedBlur(uint32_t, const float*, int64_t* id, const int64_t*) { *id = 1; }
void NoMorph(uint32_t, const float*, const int32_t*, uint32_t) {}
void NoSubPass(uint32_t) {}
const zokxModelDrawOps kNoOps{&NoDraw, &NoSkinned, &NoSkinned, &NoSkinnedBlur, &NoSkinnedBlur, &NoMorph, &NoSubPass};

// A skinned mesh of 64 vertices (vertex code 0x14: float3 position, packed
// normal, skin block; uv code 0x02: a colour).
std::vector<uint8_t> SkinnedZod() {
  testsupport::ZodModel model;
  model.sphere[3] = 1.0f;
  model.value14 = kCoords - 1;
  testsupport::ZodMesh& mesh = model.groups.emplace_back().meshes.emplace_back();
  mesh.vertexCode = 0x14;
  mesh.uvCode = 0x02;
  mesh.vertexCount = 64;
  mesh.stream1.assign(64 * 4, 255);
  for (uint32_t v = 0; v < 64; ++v) {
    for (int i = 0; i < 3; ++i) testsupport::ZodAppendF32(mesh.stream2, float(v % 8) * 0.1f);
    testsupport::ZodAppendU32(mesh.stream2, 0);
    for (int i = 0; i < 4; ++i) testsupport::ZodAppendU32(mesh.stream2, v % kCoords);
    for (int i = 0; i < 4; ++i) testsupport::ZodAppendF32(mesh.stream2, i == 0 ? 1.0f : 0.0f);
  }
  for (uint16_t i = 0; i < 64; ++i) mesh.indices.push_back(i);
  mesh.materials.emplace_back().shaderId = 0xBAD;
  return testsupport::BuildZodBlock(model, true);
}

std::string Name(char prefix, uint32_t k) {
  char b[16];
  std::snprintf(b, sizeof b, "%c%u", prefix, k);
  return b;
}

std::vector<uint8_t> File() {
  testsupport::TgbinWriter w;
  testsupport::MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", material.Bytes(99), 99);
  testsupport::ClumpPayload clump;
  for (uint32_t k = 0; k < kCoords; ++k) {
    testsupport::CoordPayload c;
    c.translation[1] = 0.1f;
    clump.coords.push_back(w.LocalIndex(w.AddChunk("zokxChunkCoord", Name('c', k), c.Bytes(103), 103)));
    clump.parents.push_back(k == 0 ? 0xFFFF : uint16_t(k - 1));
  }
  const std::vector<uint8_t> zod = SkinnedZod();
  testsupport::ClumpPayload::Group level;
  for (uint32_t i = 0; i < kModels; ++i) {
    testsupport::ModelPayload model;
    model.modelFlags = 0x0002;  // skinned
    model.drawKind = 2;
    model.zod = zod;
    model.materials = {{w.LocalIndex(mat)}};
    level.models.push_back(w.LocalIndex(w.AddChunk("zokxChunkModel", Name('m', i), model.Bytes(118), 118)));
  }
  clump.groups = {level};
  clump.extraGroups = {level};
  w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115);
  return w.Write();
}

void BM_DrawSixtyCoordClumpWithTenSkinnedModels(benchmark::State& state) {
  zokxChunkTypeManager::Create();
  zokxChunkTypeManager::Get()->RegisterEngineTypes();
  zokxLayerManager::Create();
  zokxRegisterRenderLayers();
  if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
  zokxSetModelDrawOps(&kNoOps);
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread(1u << 20);
  auto* view = new zokxView(1);
  auto* set = ZOKX_NEW zokxLayerSet("screen", view, zokxGetDefaultRenderLayerTable());
  auto* ref = new zokxLayerSetRef(set);
  env->AddLayerRef(ref);

  const std::vector<uint8_t> file = File();
  zokxBinStreamMemory source(file.data(), static_cast<uint32_t>(file.size()));
  zokxTgbinParser parser;
  zokxTgbinDocument* doc = parser.Parse(&source);
  zokxChunk* chunk = doc != nullptr ? doc->FindChunk(&zokxChunkTypeClump, "body") : nullptr;
  auto* clump = chunk != nullptr ? static_cast<zokxClump*>(chunk->CreateInstance(nullptr)) : nullptr;
  zokxLayer* opaque = set->GetList().FindLayer("OPAQUE");
  if (clump == nullptr || opaque == nullptr) {
    state.SkipWithError("set-up");
  } else {
    uint32_t frame = 0;
    g_draws = 0;
    for (auto _ : state) {
      // The animation moves every coord, so the palette is rebuilt.
      zokxMatrix44 m;
      zokxMatrix44::Translation(m, zokxVector3(0.0f, 0.1f, float(frame++ & 7) * 0.01f));
      for (uint32_t k = 0; k < kCoords; ++k) clump->GetCoordNode(k)->SetMatrix(m);
      clump->UpdateMatrices();
      clump->Draw();
      opaque->DrawNodes();
      set->Clear();
      env->GetCommandBuffer()->ResetFrame();
    }
    state.counters["skinned draws/frame"] = double(g_draws) / double(state.iterations());
  }
  zokxDestroy(clump);
  zokxDestroy(doc);
  delete ref;
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
  zokxView::SetCurrent(nullptr);
  delete view;
  zokxSetModelDrawOps(nullptr);
  zokxReleaseRenderLayers();
  zokxLayerManager::Destroy();
  zokxChunkTypeManager::Destroy();
}
BENCHMARK(BM_DrawSixtyCoordClumpWithTenSkinnedModels)->Unit(benchmark::kMicrosecond);

}  // namespace
