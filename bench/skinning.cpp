// The skinning worker on the recording null device: 1,000 skin jobs queued
// and drained per frame (time per frame), with a skinned mesh of 64 vertices
// behind every job, and the same with jobs that do nothing (the queue alone).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <vector>

#include "draw/rxbridgecommands.h"
#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxmodelpolygon.h"
#include "renderbridge/zorxskinning.h"
#include "renderbridge/zorxskinningobject.h"
#include "resource/rxbuffer.h"
#include "zodbuilder.h"

namespace {

constexpr int kJobs = 1000;

// One skinned mesh of 64 vertices (float3 position, packed normal), every
// vertex on bone 0.
testsupport::ZodModel Model() {
  testsupport::ZodModel model;
  model.value14 = 3;
  testsupport::ZodMesh& mesh = model.groups.emplace_back().meshes.emplace_back();
  mesh.vertexCode = 0x14;
  mesh.uvCode = 0x02;
  mesh.value34 = 4;
  mesh.vertexCount = 64;
  for (uint16_t v = 0; v < 64; ++v) {
    testsupport::ZodAppendU32(mesh.stream1, 0xFFFFFFFF);
    for (float f : {float(v), 1.0f, 0.5f}) testsupport::ZodAppendF32(mesh.stream2, f);
    for (uint32_t u : {0u, 0u, 0u, 0u, 0u}) testsupport::ZodAppendU32(mesh.stream2, u);
    for (float w : {1.0f, 0.0f, 0.0f, 0.0f}) testsupport::ZodAppendF32(mesh.stream2, w);
    mesh.indices.push_back(v);
  }
  testsupport::ZodMaterial material;
  material.shaderId = 0xBAD;
  mesh.materials.push_back(material);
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
    zorxCreateModelManager(0, 0, 4096);
    zorxBridgeFlags = 7;
    std::vector<uint8_t> block = testsupport::BuildZodBlock(Model(), false);
    ok = ok && zorxModelCreate(block.data(), uint32_t(block.size()), 1) == 1;
    zorxModelPolygon* polygon = zorxFindModelPolygon(1, 0, 0);
    skinning = polygon ? polygon->skinning : nullptr;
    ok = ok && skinning && output.Create(nullptr, 64 * 16 * kJobs, 2, kRxBindRawWrite) == kRxOk;
  }
  ~Bridge() {
    zorxModelRelease(1);
    zorxDestroyModelManager();
    rxStopDeviceServices(&device);
    rxDestroyFileSystem();
  }
  bool ok = false;
  rxDeviceD3D11 device;
  zorxSkinningObject* skinning = nullptr;
  rxBuffer output;
};

void QueueAndDrain(benchmark::State& state, bool withBuilder) {
  Bridge bridge;
  if (!bridge.ok) {
    state.SkipWithError("set-up");
    return;
  }
  alignas(16) float bones[4][16] = {};
  for (auto& m : bones) m[0] = m[5] = m[10] = m[15] = 1;
  zorxSkinning skinning;
  skinning.Start();
  zorxSkinningJob job;
  job.builder = withBuilder ? bridge.skinning : nullptr;
  job.bones = &bones[0][0];
  job.buffer = &bridge.output;
  for (auto _ : state) {
    for (int i = 0; i < kJobs; ++i) {
      job.offset = uint32_t(i) * 64 * 16;
      skinning.Push(job);
    }
    skinning.WaitIdle();
  }
  skinning.Stop();
  state.SetItemsProcessed(int64_t(state.iterations()) * kJobs);
}

void BM_ThousandSkinJobsPerFrame(benchmark::State& state) { QueueAndDrain(state, true); }
BENCHMARK(BM_ThousandSkinJobsPerFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ThousandEmptyJobsPerFrame(benchmark::State& state) { QueueAndDrain(state, false); }
BENCHMARK(BM_ThousandEmptyJobsPerFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
