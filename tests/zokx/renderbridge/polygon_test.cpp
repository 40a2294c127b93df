#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxpolygon.h"
#include "renderbridge/zorxsettings.h"
#include "resource/rxbuffer.h"

namespace {

constexpr int32_t kKnownShader = 7;

// Shader set-up of the tests: shader 7 exists and records a SetShader.
bool ApplyTestShader(const zorxPolygonDesc& d, const float*, rxCommandList* list, uint64_t key) {
  if (d.shader != kKnownShader) return false;
  list->New<rxDrawCommand_SetShader>(key);
  return true;
}
const zorxPolygonShaderHooks kTestShaders{&ApplyTestShader};

struct Vertex {
  float position[4];
  float color[4];
  float uv[4];
};

class BridgePolygonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxSetDeviceBackend(gpu::Backend::Null);
    ASSERT_EQ(dev.Create(nullptr, rxWindowParams{}), kRxOk);
    if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(0);
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
    zorxPreInitialize(0, 0, 0x10000, 0x10000, 0, 0, 0x1000);
    zorxCreateDynamicBuffers();
    zorxGetCpuRing()->BeginWrite(0);
    zorxCreatePolygonRenderers();
    zorxSetPolygonShaderHooks(&kTestShaders);
  }
  void TearDown() override {
    zorxSetPolygonShaderHooks(nullptr);
    zorxReleasePolygonRenderers();
    zorxReleaseDynamicBuffers();
    zorxPreShutdown();
    zorxGetThreadDrawContext()->commandList = nullptr;
    pool.Reset();
  }
  // The draw's commands in execution order (without the ring's copy).
  std::vector<rxDrawCommand*> Commands() {
    std::vector<rxDrawCommand*> out;
    list->SortByKey();
    for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
      for (rxDrawCommand* c = n->command; c; c = c->next)
        if (!dynamic_cast<rxDrawCommand_UpdateBuffer*>(c)) out.push_back(c);
    return out;
  }
  std::vector<uint32_t> Kinds() {
    std::vector<uint32_t> out;
    for (rxDrawCommand* c : Commands()) out.push_back(c->kind);
    return out;
  }
  void NewList() {
    pool.Reset();
    list = pool.AcquireList();
    zorxGetThreadDrawContext()->commandList = list;
  }
  // The ring's staged bytes at a ring offset of the first buffer.
  const uint8_t* Staged(uint32_t offset) {
    return zorxGetCpuRing()->Slots(zorxGetCpuRing()->Frame())[0]->writePointer + offset;
  }

  rxDeviceD3D11 dev;
  rxCommandListPool pool{256 * 1024};
  rxCommandList* list = nullptr;
  Vertex tri[3] = {
      {{0, 0, 1, 9}, {1, 0, 0, 1}, {}}, {{3, 0, 2, 9}, {0, 1, 0, 1}, {}}, {{0, 3, 3, 9}, {0, 0, 1, 1}, {}}};
};

TEST_F(BridgePolygonTest, CommandSequenceAndKeys) {
  const float* wv = zorxGetWorldViewMatrix();
  ASSERT_EQ(wv[10], 1.0f);  // identity: the view depth is z
  ASSERT_EQ(wv[14], 0.0f);
  const float point[3] = {0, 0, 40};
  const uint32_t s = zorxGetSequence();
  struct Row {
    const char* name;
    uint32_t flags;
    uint64_t key;
  };
  const Row rows[] = {
      {"opaque ignores the stage flags", 0x400 | 0x800, zorxMakeSortKey(s, 0, 0)},
      {"blended, stage 4", 0x1 | 0x400, zorxMakeSortKey(s, 4, 0)},
      {"blended, stage 2", 0x1000 | 0x800, zorxMakeSortKey(s, 2, 0)},
      {"blended, depth of the centroid", 0x1, zorxMakeSortKey(s, 3, zorxDepthKey(2.0f))},
      {"blended, depth of the given point", 0x1 | 0x40000, zorxMakeSortKey(s, 3, zorxDepthKey(40.0f))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewList();
    zorxPolygonDesc d;
    d.kind = 1;
    d.layout = 2;
    d.flags = row.flags;
    d.shader = kKnownShader;
    d.depthPoint = point;
    EXPECT_EQ(zorxDrawPolygon(&d, tri, 3), 1);
    EXPECT_EQ(Kinds(), (std::vector<uint32_t>{4, 5, 6, 2}));
    for (rxDrawCommand* c : Commands()) EXPECT_EQ(c->key, row.key) << c->GetName();
    auto* draw = dynamic_cast<rxDrawCommand_RenderPolygon*>(Commands().back());
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->drawKind, 0);
    EXPECT_EQ(draw->count, 3u);
    EXPECT_EQ(draw->streams.Size(), 3u);
    const rxStreamBinding* color = draw->streams.Find(18);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->stride, 48u);
    EXPECT_EQ(color->offset - draw->streams.Find(1)->offset, 16u);
  }
}

TEST_F(BridgePolygonTest, UnknownShaderRecordsTheRenderStateAndNoDraw) {
  zorxPolygonDesc d;
  d.layout = 3;
  d.shader = 99;
  EXPECT_EQ(zorxDrawPolygon(&d, tri, 3), 0);
  EXPECT_EQ(Kinds(), (std::vector<uint32_t>{4, 5}));
}

TEST_F(BridgePolygonTest, RenderStateFromTheDescription) {
  struct Row {
    const char* name;
    uint32_t kind, flags;
    float stateFloat, stateValue;
    uint32_t topology, cull, depthWrite, depthCompare, inherit;
    int64_t bias;
  };
  const Row rows[] = {
      {"strip, cull code 0", 0, 0x00, 0.0f, 0.0f, 5, 1, 1, 3, 0x281800, 0},
      {"list, cull code 1, no depth write", 1, 0x110, 0.5f, -7.9f, 4, 2, 0, 3, 0x281800, -7},
      {"cull code 2, depth always", 1, 0x220, 0.0f, 3.0f, 4, 0, 1, 7, 0x281800, 3},
      {"cull code 3, preset 1", 1, 0x30 | (1u << 19), 0.0f, 0.0f, 4, 0, 1, 3, 0x80000, 0},
      {"preset 5", 1, 5u << 19, 0.0f, 0.0f, 4, 1, 1, 3, 0x280000, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewList();
    zorxPolygonDesc d;
    d.kind = row.kind;
    d.layout = 3;
    d.flags = row.flags;
    d.shader = kKnownShader;
    d.stateFloat = row.stateFloat;
    d.stateValue = row.stateValue;
    ASSERT_EQ(zorxDrawPolygon(&d, tri, 3), 1);
    auto* update = dynamic_cast<rxDrawCommand_UpdateRenderState*>(Commands()[0]);
    ASSERT_NE(update, nullptr);
    const rxRenderStateDesc& s = update->desc;
    EXPECT_EQ(s.topology, row.topology);
    EXPECT_EQ((s.rasterizer >> 1) & 3, row.cull);
    EXPECT_EQ((s.depthStencil >> 1) & 1, row.depthWrite);
    EXPECT_EQ((s.depthStencil >> 2) & 15, row.depthCompare);
    EXPECT_EQ(update->overrideMask, row.inherit);
    EXPECT_FLOAT_EQ(s.slopeScaledDepthBias, row.stateFloat);
    EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(s.rasterizer >> 4)), row.bias);
  }
}

TEST_F(BridgePolygonTest, ThreeIndicesTakeEightBytes) {
  zorxPolygonDesc d;
  d.kind = 1;
  d.layout = 2;
  d.shader = kKnownShader;
  const uint16_t indices[3] = {2, 1, 0};
  const uint32_t before = zorxGetCpuRing()->Offset();
  ASSERT_EQ(zorxDrawIndexedPolygon(&d, tri, 3, indices, 3), 1);
  EXPECT_EQ(zorxGetCpuRing()->Offset() - before, 3 * 48u + 8u);
  auto* draw = dynamic_cast<rxDrawCommand_RenderPolygon*>(Commands().back());
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->drawKind, 1);
  EXPECT_EQ(draw->count, 3u);
  EXPECT_EQ(draw->indices.is32Bit, 0u);
  EXPECT_EQ(draw->indices.offset, before + 3 * 48u);
  EXPECT_EQ(std::memcmp(Staged(draw->indices.offset), indices, 6), 0);
}

TEST_F(BridgePolygonTest, OnlyLayoutFourKeepsW) {
  for (uint32_t layout : {2u, 4u}) {
    SCOPED_TRACE(layout);
    std::vector<float> vertices(3 * 20, 0.0f);
    const uint32_t stride = zorxPolygonLayouts[layout].stride / 4;
    for (int i = 0; i < 3; ++i) vertices[i * stride + 3] = 9.0f;
    zorxPolygonDesc d;
    d.layout = layout;
    d.shader = kKnownShader;
    const uint32_t offset = zorxGetCpuRing()->Offset();
    ASSERT_EQ(zorxDrawPolygon(&d, vertices.data(), 3), 1);
    for (int i = 0; i < 3; ++i) {
      float w;
      std::memcpy(&w, Staged(offset + i * stride * 4 + 12), 4);
      EXPECT_EQ(w, layout == 4 ? 9.0f : 1.0f) << i;
    }
  }
}

TEST_F(BridgePolygonTest, DrawsFromViewsOfTheRing) {
  zorxDynamicBuffer* ring = zorxGetCpuRing();
  int32_t view = -1;
  auto* p = static_cast<uint8_t*>(zorxAllocPolygonVertices(&view, 2, 3));
  ASSERT_NE(p, nullptr);
  std::memcpy(p, tri, sizeof tri);
  const uint32_t vertexOffset = static_cast<uint32_t>(p - Staged(0));
  EXPECT_EQ(vertexOffset % 16, 0u);
  const uint16_t indices[4] = {2, 1, 0, 0};
  uint32_t indexOffset = 0;
  void* q = ring->Allocate(8, 0, &indexOffset);
  ASSERT_NE(q, nullptr);
  std::memcpy(q, indices, 8);
  const int32_t indexView = ring->AddIndexView(0, indexOffset, 8);
  ASSERT_EQ(indexView, view + 1);
  const int32_t unknown = 1000;  // past every view of the frame

  struct Row {
    const char* name;
    uint32_t flags;
    const int32_t* vertexView;
    const int32_t* indexView;
    uint32_t indexCount;
    size_t drawn;
    uint8_t drawKind;
  };
  const Row rows[] = {
      {"vertices from a view", 0x10000, &view, nullptr, 0, 1, 0},
      {"vertices and indices from views", 0x30000, &view, &indexView, 3, 1, 1},
      {"indices from a view, vertices copied", 0x20000, nullptr, &indexView, 3, 1, 1},
      {"an index view is not a vertex view", 0x10000, &indexView, nullptr, 0, 0, 0},
      {"an unknown vertex view", 0x10000, &unknown, nullptr, 0, 0, 0},
      {"an unknown index view", 0x30000, &view, &unknown, 3, 0, 0},
  };
  // One list for all rows: the ring's staging lives in its memory.
  auto draws = [&] {
    std::vector<rxDrawCommand_RenderPolygon*> out;
    for (rxDrawCommand* c : Commands())
      if (auto* r = dynamic_cast<rxDrawCommand_RenderPolygon*>(c)) out.push_back(r);
    return out;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const size_t before = draws().size();
    zorxPolygonDesc d;
    d.kind = 1;
    d.layout = 2;
    d.flags = row.flags;
    d.shader = kKnownShader;
    d.vertexView = row.vertexView;
    d.indexView = row.indexView;
    const int drawn =
        row.indexCount ? zorxDrawIndexedPolygon(&d, tri, 3, nullptr, row.indexCount) : zorxDrawPolygon(&d, tri, 3);
    EXPECT_EQ(drawn, static_cast<int>(row.drawn));
    const std::vector<rxDrawCommand_RenderPolygon*> after = draws();
    ASSERT_EQ(after.size(), before + row.drawn);
    if (!row.drawn) continue;
    rxDrawCommand_RenderPolygon* draw = after.back();
    EXPECT_EQ(draw->drawKind, row.drawKind);
    EXPECT_EQ(draw->count, 3u);
    ASSERT_NE(draw->streams.Find(1), nullptr);
    if (row.vertexView) {
      EXPECT_EQ(draw->streams.Find(1)->offset, vertexOffset);
    }
    if (row.indexView) {
      EXPECT_EQ(draw->indices.offset, indexOffset);
    }
  }
  // The w of the caller's ring vertices was set for the draws.
  float w;
  std::memcpy(&w, p + 12, 4);
  EXPECT_EQ(w, 1.0f);
}

}  // namespace
