// GPU skinning and morphing on the recording null device: the skinned vertex
// builder's sizes, kernels and bindings, the bone-count check, morph steps,
// the skinning thread's queue and arena, and the skinned draw paths with
// their cache ids.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "threadmatrixstack.h"
#include "draw/rxbridgecommands.h"
#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "renderbridge/zokxzod.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxcomputekernelset.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxmodelpolygon.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxskinning.h"
#include "renderbridge/zorxskinningobject.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderbridge/zorxviewstate.h"
#include "resource/rxbuffer.h"
#include "vertex/rxvertexsource.h"
#include "zodbuilder.h"

namespace {

using testsupport::ZodAppendF32;
using testsupport::ZodAppendU32;
using testsupport::ZodMaterial;
using testsupport::ZodMesh;
using testsupport::ZodModel;

// Per vertex: four bone indices and four weights.
using SkinFn = std::function<void(uint32_t vertex, uint32_t* bones, float* weights)>;

void OneBone(uint32_t, uint32_t* bones, float* weights) {
  bones[0] = 0;
  weights[0] = 1.0f;
}

// A skinned mesh of n vertices on the y axis. Vertex code 0x14: float3
// position and a packed normal; 0x10: float4 position; 0x16: float3
// position and half normal. Stream 1 holds a byte colour.
ZodMesh SkinnedMesh(uint16_t n, const SkinFn& skin = &OneBone, uint8_t code = 0x14) {
  ZodMesh m;
  m.vertexCode = code;
  m.uvCode = 0x02;
  m.vertexCount = n;
  m.value34 = 4;
  for (uint32_t v = 0; v < n; ++v) {
    ZodAppendU32(m.stream1, 0xFFFFFFFF);
    ZodAppendF32(m.stream2, 0);
    ZodAppendF32(m.stream2, float(v));
    ZodAppendF32(m.stream2, 0.5f);
    if (code == 0x10) ZodAppendF32(m.stream2, 1);
    if (code == 0x14) ZodAppendU32(m.stream2, 0);
    if (code == 0x16) {
      ZodAppendU32(m.stream2, 0);
      ZodAppendU32(m.stream2, 0);
    }
    uint32_t bones[4] = {0, 0, 0, 0};
    float weights[4] = {0, 0, 0, 0};
    skin(v, bones, weights);
    for (uint32_t b : bones) ZodAppendU32(m.stream2, b);
    for (float w : weights) ZodAppendF32(m.stream2, w);
  }
  for (uint16_t i = 0; i < n; ++i) m.indices.push_back(i);
  ZodMaterial material;
  material.shaderId = 0x999;  // the fallback shader
  m.materials.push_back(material);
  return m;
}

ZodMesh PlainQuad() {
  ZodMesh m;
  m.vertexCode = 0x04;
  m.uvCode = 0x02;
  m.vertexCount = 4;
  for (int i = 0; i < 4; ++i) {
    for (float f : {float(i & 1), float(i >> 1), 0.5f}) ZodAppendF32(m.stream1, f);
    ZodAppendU32(m.stream1, 0);
    ZodAppendU32(m.stream1, 0xFF0000FF);
  }
  m.indices = {0, 1, 2, 3};
  ZodMaterial material;
  material.shaderId = 0x999;
  m.materials.push_back(material);
  return m;
}

class SkinningTest : public ::testing::Test {
 protected:
  testsupport::ThreadMatrixStackGuard matrixStackGuard_;
  void SetUp() override {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) oldCwd_ = cwd;
    ASSERT_EQ(chdir(QEL_BUILD_ROOT), 0);  // the kernels are the build's "ROOT:/data/out" files
    rxDestroyFileSystem();
    rxCreateFileSystem();
    rxSetDeviceBackend(gpu::Backend::Null);
    ASSERT_EQ(dev.Create(nullptr, rxWindowParams{}), kRxOk);
    ASSERT_EQ(rxStartDeviceServices(&dev), kRxOk);
    if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
    zorxSetMatrixStack(stack_, 8);
    zorxCreateViewState();
    zorxResetViewMatrix();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    zorxSetProjectionMatrix(identity);
    zorxSetViewMatrix(identity);
    zorxLoadIdentity();
    zorxCreateTextureManager();
    zorxCreateShaderManager();
    zorxRegisterShaderThread();
    zorxCreateModelManager(0, 0, 4096);
    oldFlags_ = zorxBridgeFlags.exchange(7);
    NewList();
    zorxCreateDynamicBuffers();
    zorxGetCpuRing()->BeginWrite(0);
  }
  void TearDown() override {
    zorxDestroyModelManager();
    zorxReleaseDynamicBuffers();
    zorxBridgeFlags.store(oldFlags_);
    zorxGetThreadDrawContext()->commandList = nullptr;
    zorxUnregisterShaderThread();
    zorxDestroyShaderManager();
    zorxDestroyTextureManager();
    zorxDestroyViewState();
    zorxSetMatrixStack(nullptr, 0);
    pool.Reset();
    rxStopDeviceServices(&dev);
    rxDestroyFileSystem();
    if (!oldCwd_.empty() && chdir(oldCwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << oldCwd_;
  }
  void NewList() {
    pool.Reset();
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
  }
  int Create(const ZodModel& model, uint32_t key) {
    std::vector<uint8_t> block = testsupport::BuildZodBlock(model, false);
    return zorxModelCreate(block.data(), uint32_t(block.size()), key);
  }
  int CreateOne(const ZodMesh& mesh, uint32_t key, uint16_t bones = 1) {
    ZodModel model;
    model.value14 = uint16_t(bones - 1);
    model.groups.emplace_back().meshes.push_back(mesh);
    return Create(model, key);
  }
  zorxSkinningObject* Skinning(uint32_t key, uint32_t mesh = 0) {
    zorxModelPolygon* p = zorxFindModelPolygon(key, 0, mesh);
    return p ? p->skinning : nullptr;
  }
  std::vector<std::string> Log(const char* op) {
    dev.Gpu()->finish();
    std::vector<std::string> out;
    const std::string prefix = std::string(op) + " ";
    for (const std::string& l : dev.Gpu()->null()->log())
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  void ClearLog() {
    dev.Gpu()->finish();
    dev.Gpu()->null()->clearLog();
  }
  std::vector<rxDrawCommand_RenderPolygon*> Draws() {
    std::vector<rxDrawCommand_RenderPolygon*> out;
    list->SortByKey();
    for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
      for (rxDrawCommand* c = n->command; c; c = c->next)
        if (auto* d = dynamic_cast<rxDrawCommand_RenderPolygon*>(c)) out.push_back(d);
    return out;
  }
  static uint32_t Views(zorxDynamicBuffer* ring) {
    uint32_t n = 0;
    for (const zorxBufferSlot* s : ring->Slots(ring->Frame())) n += zorxDynamicBuffer::ViewCount(s);
    return n;
  }
  // Where a view of this frame starts in its buffer.
  static uint32_t ViewBase(zorxDynamicBuffer* ring, int32_t view) {
    rxDynamicBuffer* b = ring->FindCurrentView(&view);
    return b ? b->GetStream(uint32_t(view))->baseOffset : 0xFFFFFFFFu;
  }

  std::string oldCwd_;
  uint32_t oldFlags_ = 0;
  alignas(16) float stack_[8 * 16] = {};
  rxDeviceD3D11 dev;
  rxCommandListPool pool{512 * 1024};
  rxCommandList* list = nullptr;
};

TEST_F(SkinningTest, BuildSizesBonesGroupsAndPicksKernels) {
  struct Case {
    const char* name;
    uint16_t vertices;
    uint8_t code;
    SkinFn skin;
    uint64_t boneBytes;
    uint32_t groups;
    uint32_t kernel;
    bool single;
  };
  const SkinFn zero = [](uint32_t, uint32_t* b, float*) { b[0] = 5; };
  const SkinFn bone3 = [](uint32_t, uint32_t* b, float* w) {
    b[1] = 3;
    w[1] = 1.0f;
  };
  const Case cases[] = {
      {"all weights zero upload one bone", 4, 0x14, zero, 64, 1, 9, true},
      {"17 vertices give 2 groups", 17, 0x14, bone3, 256, 2, 9, true},
      {"16 vertices give 1 group", 16, 0x14, bone3, 256, 1, 9, true},
      {"a lone float4 position", 4, 0x10, bone3, 256, 1, 10, true},
      {"two 12-byte elements", 4, 0x16, bone3, 256, 1, 6, false},
  };
  uint32_t key = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(CreateOne(SkinnedMesh(c.vertices, c.skin, c.code), key, 8), 1);
    zorxSkinningObject* s = Skinning(key++);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->BoneBytes(), c.boneBytes);
    EXPECT_EQ(s->Groups(), c.groups);
    EXPECT_EQ(s->SkinKernelIndex(), c.kernel);
    EXPECT_EQ(s->Single(), c.single);
    ASSERT_TRUE(zorxGetComputeKernelSet()->HasCode(c.kernel));

    // A skin binds the count constants only for kernels that loop.
    rxBuffer out;
    ASSERT_EQ(out.Create(nullptr, 4096, 2, kRxBindRawWrite), kRxOk);
    float bones[8][16] = {};
    ClearLog();
    ASSERT_EQ(s->Skin(&bones[0][0], &out, 64), kRxOk);
    const std::vector<std::string> dispatch = Log("dispatch");
    ASSERT_EQ(dispatch.size(), 1u);
    EXPECT_EQ(dispatch[0], "dispatch " + std::to_string(c.groups) + " 1 1");
    bool counts = false, offset = false;
    for (const std::string& l : Log("setConstantBuffer")) {
      int stage = 0, slot = 0;
      unsigned buffer = 0;
      ASSERT_EQ(std::sscanf(l.c_str(), "setConstantBuffer %d %d %u", &stage, &slot, &buffer), 3);
      if (buffer != 0 && slot == 1) counts = true;
      if (buffer != 0 && slot == 0) offset = true;
    }
    EXPECT_TRUE(offset);
    EXPECT_EQ(counts, !c.single);
  }
}

TEST_F(SkinningTest, AWeightedBonePastTheBoneCountFailsTheModel) {
  struct Case {
    const char* name;
    uint32_t bone;
    float weight;
    int created;
  };
  const Case cases[] = {
      {"bone 40 of 32", 40, 1.0f, -1},
      {"bone 32 of 32", 32, 0.25f, -1},
      {"bone 31 of 32", 31, 1.0f, 1},
      {"bone 40 without weight", 40, 0.0f, 1},
  };
  uint32_t key = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SkinFn skin = [&](uint32_t v, uint32_t* b, float* w) {
      if (v == 2) {
        b[2] = c.bone;
        w[2] = c.weight;
      }
    };
    EXPECT_EQ(CreateOne(SkinnedMesh(4, skin), key, 32), c.created);
    EXPECT_EQ(zorxModelRefCount(key), c.created == 1 ? 1 : 0);
    ++key;
  }
}

TEST_F(SkinningTest, MorphRunsTheBaseThenEachUsableTargetAtMostSeven) {
  // Base 100, targets 101-108 with the same mesh, 109 with other vertices.
  for (uint32_t key = 100; key <= 108; ++key) ASSERT_EQ(CreateOne(SkinnedMesh(6), key), 1);
  ASSERT_EQ(CreateOne(SkinnedMesh(5), 109), 1);
  zorxSkinningObject* base = Skinning(100);
  ASSERT_NE(base, nullptr);
  struct Case {
    const char* name;
    std::vector<int32_t> targets;
    size_t steps;
  };
  const Case cases[] = {
      {"no target runs one first step", {}, 1},
      {"three targets", {101, 102, 103}, 4},
      {"eight targets run seven", {101, 102, 103, 104, 105, 106, 107, 108}, 8},
      {"an unknown id is skipped", {555, 101}, 2},
      {"a target with other vertices is skipped", {109, 101}, 2},
  };
  const float weights[9] = {0.2f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
  std::vector<uint8_t> destination(base->VertexCount() * base->OutputStride(), 0xEE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zorxMorphParams params;
    params.targets = c.targets.data();
    params.weights = weights;
    params.count = uint32_t(c.targets.size());
    ClearLog();
    // Without a skinning worker the job runs at once.
    zorxQueueMorphJob(base, nullptr, destination.data(), params);
    EXPECT_EQ(Log("dispatch").size(), c.steps);
  }
  EXPECT_NE(destination[0], 0xEE) << "output A was read back into the destination";
}

TEST(SkinningThread, WaitIdleStopAndTheJobArena) {
  zorxSkinning s;
  s.WaitIdle();  // no jobs, no thread: returns at once
  EXPECT_TRUE(s.Idle());
  s.Start();
  s.WaitIdle();
  EXPECT_TRUE(s.Idle());

  // More jobs than one 3,584-byte block holds chain further blocks, which
  // the next frames reuse.
  zorxSkinningJob nothing;  // no builder: runs and does nothing
  for (int i = 0; i < 100; ++i) s.Push(nothing);
  const size_t blocks = s.ArenaBlockCount();
  EXPECT_GT(blocks, 1u);
  s.WaitIdle();
  EXPECT_EQ(s.QueuedCount(), 0u);
  for (int frame = 0; frame < 3; ++frame) {
    for (int i = 0; i < 100; ++i) s.Push(nothing);
    s.WaitIdle();
  }
  EXPECT_EQ(s.ArenaBlockCount(), blocks);

  // The thread waits on its event (the queue is empty): Stop wakes it and
  // the join returns its result.
  EXPECT_EQ(s.Stop(), 1u);
  EXPECT_EQ(s.Stop(), 0u) << "not running any more";
}

TEST_F(SkinningTest, SkinnedDrawsUseCacheIdsAndSkinSlots) {
  // Mesh 0 unskinned, meshes 1 and 2 skinned (slots 0 and 1).
  ZodModel model;
  model.value14 = 3;
  auto& group = model.groups.emplace_back();
  group.meshes.push_back(PlainQuad());
  group.meshes.push_back(SkinnedMesh(4));
  group.meshes.push_back(SkinnedMesh(6));
  ASSERT_EQ(Create(model, 30), 1);
  EXPECT_EQ(zorxFindModelPolygon(30, 0, 2)->skinSlot, 1u);
  zorxSkinningObject* s1 = Skinning(30, 1);
  ASSERT_NE(s1, nullptr);

  // Ten views of other draws come first this frame.
  zorxDynamicBuffer* gpu = zorxGetGpuRing();
  for (int i = 0; i < 10; ++i) {
    uint32_t offset = 0;
    ASSERT_EQ(gpu->Reserve(64, &offset), 1);
    ASSERT_EQ(gpu->AddVertexView(s1->OutputLayout(), offset, 64), i);
  }
  float palette[4][16] = {};
  for (auto& m : palette) m[0] = m[5] = m[10] = m[15] = 1;

  // The cache id is the first skinned mesh's view (the unskinned first mesh
  // adds none); the second skinned mesh draws view 10 + 1.
  ClearLog();
  int64_t cache = -5;
  zorxModelDrawSkinned(30, &palette[0][0], &cache);
  EXPECT_EQ(cache, 10);
  EXPECT_EQ(Log("dispatch").size(), 2u);
  std::vector<rxDrawCommand_RenderPolygon*> draws = Draws();
  ASSERT_EQ(draws.size(), 3u);
  ASSERT_NE(draws[2]->streams.Find(1), nullptr);
  EXPECT_EQ(draws[2]->streams.Find(1)->offset, ViewBase(gpu, 11));
  EXPECT_EQ(draws[1]->streams.Find(1)->offset, ViewBase(gpu, 10));
  EXPECT_EQ(draws[0]->streams.Find(1)->buffer, zorxFindModelPolygon(30, 0, 0)->streams->streams.Find(1)->buffer)
      << "the unskinned mesh draws its own streams";
  EXPECT_EQ(draws[1]->streams.Find(39), nullptr);

  // A cached draw binds the same views and skins nothing again.
  NewList();
  ClearLog();
  const uint32_t views = Views(gpu);
  zorxModelDrawSkinnedCached(30, &palette[0][0], &cache);
  EXPECT_EQ(Views(gpu), views);
  EXPECT_EQ(Log("dispatch").size(), 0u);
  draws = Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[2]->streams.Find(1)->offset, ViewBase(gpu, 11));

  // The blur draw without a previous result binds this frame's positions as
  // uv set 5.
  NewList();
  int64_t blur = 0;
  const int64_t none = -1;
  zorxModelDrawSkinnedBlur(30, &palette[0][0], &blur, &none);
  EXPECT_EQ(blur, 12);
  draws = Draws();
  ASSERT_EQ(draws.size(), 3u);
  ASSERT_NE(draws[2]->streams.Find(39), nullptr);
  EXPECT_EQ(draws[2]->streams.Find(39)->offset, ViewBase(gpu, 13));
  EXPECT_EQ(draws[2]->streams.Find(39)->offset, draws[2]->streams.Find(1)->offset);

  // Next frame: the blur draw with the previous frame's result binds the
  // previous frame's view of the mesh as uv set 5; a previous id whose view
  // has another size falls back to this frame's.
  gpu->NextFrame();
  for (const auto& [previous, fromPrevious] : {std::pair<int64_t, bool>{10, true}, {0, false}}) {
    SCOPED_TRACE(previous);
    NewList();
    zorxModelDrawSkinnedBlur(30, &palette[0][0], &blur, &previous);
    draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    const rxStreamBinding* uv5 = draws[2]->streams.Find(39);
    ASSERT_NE(uv5, nullptr);
    int32_t view = int32_t(previous + 1);
    const rxDynamicBuffer* before = gpu->FindPreviousView(&view);
    ASSERT_NE(before, nullptr);
    if (fromPrevious) {
      EXPECT_EQ(uv5->buffer, before->GpuBuffer());
      EXPECT_EQ(uv5->offset, before->GetStream(uint32_t(view))->baseOffset);
    } else {
      EXPECT_EQ(uv5->offset, draws[2]->streams.Find(1)->offset);
      EXPECT_EQ(uv5->buffer, draws[2]->streams.Find(1)->buffer);
    }
  }

  // Without a palette the skinned meshes draw their source vertices.
  NewList();
  zorxModelDraw(30);
  draws = Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[1]->streams.Find(1)->buffer, s1->ElementTable()[0].source);
}

TEST_F(SkinningTest, CulledGroupsStillSkin) {
  ZodModel model;
  model.value14 = 0;
  auto& group = model.groups.emplace_back();
  group.sphere[0] = 50;  // outside the frustum
  group.sphere[3] = 1;
  group.meshes.push_back(SkinnedMesh(4));
  ASSERT_EQ(Create(model, 40), 1);
  float palette[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  ClearLog();
  const uint32_t views = Views(zorxGetGpuRing());
  int64_t cache = -1;
  zorxModelDrawSkinned(40, palette, &cache);
  EXPECT_EQ(Draws().size(), 0u);
  EXPECT_EQ(cache, int64_t(views));
  EXPECT_EQ(Views(zorxGetGpuRing()), views + 1);
  EXPECT_EQ(Log("dispatch").size(), 1u);
}

TEST_F(SkinningTest, KernelsWithoutCodeMakeJobsDoNothing) {
  // A registry made where no kernel files are: every kernel stays without
  // code, and the mesh's jobs dispatch nothing.
  zorxDestroyModelManager();
  ASSERT_EQ(chdir("/"), 0);
  rxDestroyFileSystem();
  rxCreateFileSystem();
  zorxCreateModelManager(0, 0, 4096);
  ASSERT_EQ(chdir(QEL_BUILD_ROOT), 0);
  rxDestroyFileSystem();
  rxCreateFileSystem();
  for (uint32_t i = 0; i < zorxComputeKernelSet::kCount; ++i) EXPECT_FALSE(zorxGetComputeKernelSet()->HasCode(i));
  ASSERT_EQ(CreateOne(SkinnedMesh(4), 50), 1);
  zorxSkinningObject* s = Skinning(50);
  ASSERT_NE(s, nullptr);
  rxBuffer out;
  ASSERT_EQ(out.Create(nullptr, 256, 2, kRxBindRawWrite), kRxOk);
  float bones[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::vector<uint8_t> destination(s->VertexCount() * s->OutputStride(), 0xEE);
  const float weights[1] = {1.0f};
  ClearLog();
  EXPECT_NE(s->Skin(bones, &out, 0), kRxOk);
  EXPECT_NE(s->Morph(0, nullptr, weights, nullptr, destination.data()), kRxOk);
  EXPECT_EQ(Log("dispatch").size(), 0u);
  EXPECT_EQ(destination[0], 0xEE) << "nothing copied out";
}

}  // namespace
