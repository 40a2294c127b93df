// Render models on the recording null device: creating the GPU objects of a
// model from a 1 MiB ZOD block (bytes per second, strip joining included),
// and recording the draws of a model of 1,000 meshes (time per model draw).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "draw/rxbridgecommands.h"
#include "command/rxdrawcommand.h"
#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderbridge/zorxviewstate.h"
#include "zodbuilder.h"

namespace {

using testsupport::ZodMesh;
using testsupport::ZodModel;

// Meshes of the given vertex count (vertex code 0x06, uv code 0x22: 32 bytes
// a vertex), each strip broken by a restart every 64 indices.
ZodModel Model(uint32_t groups, uint32_t meshesPerGroup, uint16_t vertices) {
  ZodModel model;
  for (uint32_t g = 0; g < groups; ++g) {
    auto& group = model.groups.emplace_back();
    group.flags = 0x10;  // never culled
    for (uint32_t m = 0; m < meshesPerGroup; ++m) {
      ZodMesh& mesh = group.meshes.emplace_back();
      mesh.vertexCode = 0x06;
      mesh.uvCode = 0x22;
      mesh.vertexCount = vertices;
      mesh.stream1.assign(size_t(vertices) * 32, 0);
      for (uint16_t i = 0; i < vertices; ++i) {
        if (i && i % 64 == 0) mesh.indices.push_back(0xFFFF);
        mesh.indices.push_back(i);
      }
      testsupport::ZodMaterial material;
      material.shaderId = 0xBAD;  // the shared fallback shader
      material.textures.push_back(testsupport::ZodTexture{1});
      mesh.materials.push_back(material);
    }
  }
  return model;
}

class Bridge {
 public:
  Bridge() {
    ok = chdir(QEL_BUILD_ROOT) == 0;
    rxDestroyFileSystem();
    rxCreateFileSystem();
    rxSetDeviceBackend(gpu::Backend::Null);
    ok = ok && device.Create(nullptr, rxWindowParams{}) == kRxOk && rxStartDeviceServices(&device) == kRxOk;
    if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
    zorxCreateViewState();
    zorxCreateTextureManager();
    zorxCreateModelManager(0, 0, 4096);
    zorxBridgeFlags = 7;
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
  }
  ~Bridge() {
    zorxGetThreadDrawContext()->commandList = nullptr;
    zorxDestroyModelManager();
    zorxDestroyTextureManager();
    zorxDestroyViewState();
    pool.Reset();
    rxStopDeviceServices(&device);
    rxDestroyFileSystem();
  }
  void NewList() {
    pool.Reset();
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
  }
  bool ok = false;
  rxDeviceD3D11 device;
  rxCommandListPool pool{16 * 1024 * 1024};
  rxCommandList* list = nullptr;
};

void BM_CreateFromOneMebibyte(benchmark::State& state) {
  Bridge bridge;
  // 16 meshes of 2,000 vertices: 1,024,000 bytes of vertices plus indices.
  const std::vector<uint8_t> block = testsupport::BuildZodBlock(Model(4, 4, 2000), false);
  std::vector<uint8_t> copy = block;
  if (!bridge.ok || zorxModelCreate(copy.data(), uint32_t(copy.size()), 1) != 1) {
    state.SkipWithError("set-up");
    return;
  }
  zorxModelRelease(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(zorxModelCreate(copy.data(), uint32_t(copy.size()), 1));
    zorxModelRelease(1);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(block.size()));
  state.counters["block bytes"] = double(block.size());
}
BENCHMARK(BM_CreateFromOneMebibyte)->Unit(benchmark::kMillisecond);

void BM_RecordThousandMeshDraws(benchmark::State& state) {
  Bridge bridge;
  std::vector<uint8_t> block = testsupport::BuildZodBlock(Model(10, 100, 4), false);
  if (!bridge.ok || zorxModelCreate(block.data(), uint32_t(block.size()), 2) != 1) {
    state.SkipWithError("set-up");
    return;
  }
  zorxLoadIdentity();
  for (auto _ : state) {
    state.PauseTiming();
    bridge.NewList();
    state.ResumeTiming();
    zorxModelDraw(2);
  }
  zorxModelRelease(2);
}
BENCHMARK(BM_RecordThousandMeshDraws)->Unit(benchmark::kMicrosecond);

}  // namespace
