// Primitive batch drawing: which layer a batch's item goes to and with what
// render state, what the batch writes into the vertex ring (copied, moved
// and depth-sorted by its transform, or blended by its morph), and the
// polygon call its item makes when the layer renders.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../memory/heap_table_fixture.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxprimitivebatchdrawitem.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxclump.h"
#include "model/zokxmodelprimitivebatch.h"
#include "render/zokxmodelprimitivedraw.h"
#include "renderbridge/zorxpolygon.h"
#include "scenechunkwriter.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

namespace {

using testsupport::TgbinWriter;

constexpr uint32_t kOpaqueLayer = 2, kTransparentLayer = 3;  // ids of the default render layer table

// The ring and the polygon calls of item execution.
struct Bridge {
  struct Call {
    zorxPolygonDesc desc;
    const void* vertices;
    uint32_t vertexCount;
  };
  static std::vector<Call> calls;
  static std::vector<float> ring;  // 16-byte aligned by the allocator
  static bool misaligned, full;
  static int Draw(const zorxPolygonDesc* d, const void* v, uint32_t n) {
    calls.push_back({*d, v, n});
    return 1;
  }
  static int DrawIndexed(const zorxPolygonDesc*, const void*, uint32_t, const uint16_t*, uint32_t) { return 0; }
  static void* Alloc(int32_t* view, uint32_t layout, uint32_t count) {
    if (full) return nullptr;
    ring.assign(count * zorxPolygonLayouts[layout].stride / 4 + 4, -1.0f);
    *view = 7;
    return misaligned ? static_cast<void*>(reinterpret_cast<uint8_t*>(ring.data()) + 4) : ring.data();
  }
};
std::vector<Bridge::Call> Bridge::calls;
std::vector<float> Bridge::ring;
bool Bridge::misaligned = false, Bridge::full = false;
const zokxPrimitiveDrawOps kBridgeLog{&Bridge::Draw, &Bridge::DrawIndexed, &Bridge::Alloc};

std::vector<uint32_t> Words(const std::vector<float>& f) {
  std::vector<uint32_t> w;
  for (float v : f) w.push_back(std::bit_cast<uint32_t>(v));
  return w;
}

class PrimitiveBatchDrawTest : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    heapCount_ = GetMemoryBlockManager()->GetHeapCount();
    GetMemoryBlockManager()->SetHeapCount(4);
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    env_ = zokxDrawEnv::CreateForThread(1u << 16);
    view_ = new zokxView(1);
    set_ = ZOKX_NEW zokxLayerSet("screen", view_, zokxGetDefaultRenderLayerTable());
    ref_ = new zokxLayerSetRef(set_);
    env_->AddLayerRef(ref_);
    zokxSetPrimitiveDrawOps(&kBridgeLog);
    Bridge::calls.clear();
    Bridge::misaligned = Bridge::full = false;
  }
  void TearDown() override {
    tables_.clear();
    zokxSetPrimitiveDrawOps(nullptr);
    delete ref_;
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxView::SetCurrent(nullptr);
    delete view_;
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
    for (int id = 3; id >= 1; --id) GetMemoryBlockManager()->DestroyHeap(id);
    // The heap table as the test found it: later users (and the process's
    // exit) see no slots of this test.
    GetMemoryBlockManager()->SetHeapCount(heapCount_);
    TgbinParseFixture::TearDown();
  }
  zokxLayer* Layer(uint32_t id) { return ref_->GetSelector(id)->Select(1.0f); }

  // A batch of 48-byte vertices (position, colour, uv; layout 2) with one
  // primitive per entry of `primitives` {coord index, vertex count}, over
  // a clump of coords at x = 10, 20, 30 ... (coord 1 with visibility 0.5);
  // vertex v of the chunk sits at (v, 0, 0) with colour (1, 1, 1, 1).
  zokxModelPrimitiveBatch* Batch(const std::vector<std::pair<uint32_t, uint32_t>>& primitives,
                                 uint32_t renderBits = 0x20, uint8_t drawKind = 0, uint32_t format = 2,
                                 uint32_t stride = 48, int32_t morphFlags = -1) {
    TgbinWriter w;
    testsupport::ClumpPayload clump;
    for (int i = 0; i < 3; ++i) {
      testsupport::CoordPayload c;
      c.translation[0] = 10.0f * (i + 1);
      c.value = i == 1 ? 0.5f : 1.0f;
      clump.coords.push_back(w.LocalIndex(w.AddChunk("zokxChunkCoord", "c" + std::to_string(i), c.Bytes(103), 103)));
      clump.parents.push_back(0xFFFF);
    }
    const uint32_t clumpEntry = w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115);
    uint32_t total = 0;
    for (const auto& p : primitives) total += p.second;
    std::vector<float> f(total * stride / 4, 0.0f);
    for (uint32_t v = 0; v < total; ++v) {
      float* x = &f[v * stride / 4];
      x[0] = float(v);
      const int c = format == 0 ? 8 : 4;
      x[c] = x[c + 1] = x[c + 2] = x[c + 3] = 1.0f;
    }
    const uint32_t pv = w.AddChunk("zokxChunkPrimitiveVertex", "pv",
                                   testsupport::PrimitiveVertexPayload(1, format, stride, total, Words(f)));
    testsupport::BatchPayload b;
    b.clump = w.LocalIndex(clumpEntry);
    b.vertex = w.LocalIndex(pv);
    b.renderStateBits = renderBits;
    b.drawKind = drawKind;
    b.subBatches = primitives;
    const uint32_t batchEntry = w.AddChunk("zokxChunkModelPrimitiveBatch", "batch", b.Bytes(119), 119);
    if (morphFlags >= 0) {
      // One target: the base moved by 100 in x, at weight 0.5.
      for (uint32_t v = 0; v < total; ++v) f[v * stride / 4] += 100.0f;
      const uint32_t target = w.AddChunk("zokxChunkPrimitiveVertex", "target",
                                         testsupport::PrimitiveVertexPayload(1, format, stride, total, Words(f)));
      w.AddChunk("zokxChunkMorphPrimitive", "mp",
                 testsupport::MorphPayload(true, uint32_t(morphFlags), w.LocalIndex(batchEntry),
                                           {{w.LocalIndex(target), 0.5f}}));
    }
    zokxTgbinDocument* d = Parse(w.Write());
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return nullptr;
    zokxObjectTable* owner = tables_.emplace_back(std::make_unique<zokxObjectTable>()).get();
    clump_ = static_cast<zokxClump*>(d->FindChunk(&zokxChunkTypeClump, "body")->CreateInstance(owner));
    auto* batch = static_cast<zokxModelPrimitiveBatch*>(
        d->FindChunk(&zokxChunkTypeModelPrimitiveBatch, "batch")->CreateInstance(owner));
    if (morphFlags >= 0) d->FindChunk(&zokxChunkTypeMorphPrimitive, "mp")->CreateInstance(owner);
    return batch;
  }
  // Draws the batch and renders both layers; the items it queued.
  uint32_t DrawAndRender(zokxModelPrimitiveBatch* batch) {
    set_->Clear();
    Bridge::calls.clear();
    batch->Draw();
    const uint32_t n = Layer(kOpaqueLayer)->GetNodeCount() + Layer(kTransparentLayer)->GetNodeCount();
    Layer(kOpaqueLayer)->DrawNodes();
    Layer(kTransparentLayer)->DrawNodes();
    return n;
  }

  zokxDrawEnv* env_ = nullptr;
  zokxView* view_ = nullptr;
  zokxLayerSet* set_ = nullptr;
  zokxLayerSetRef* ref_ = nullptr;
  zokxClump* clump_ = nullptr;
  std::vector<std::unique_ptr<zokxObjectTable>> tables_;
  int heapCount_ = 0;
};

TEST_F(PrimitiveBatchDrawTest, TheEffectiveAlphaChoosesTheLayerAndTheRenderState) {
  struct Case {
    const char* name;
    uint32_t bits;
    float batchAlpha, envAlpha;
    uint32_t layer;  // 0: nothing drawn
    uint32_t flags;  // of the drawn description
    float alpha;     // of the draw state
  };
  const Case cases[] = {
      {"opaque at alpha 1", 0x20, 1.0f, 1.0f, kOpaqueLayer, 0x10820, 1.0f},
      {"batch alpha 0.5 without blend bits is translucent", 0x20, 0.5f, 1.0f, kTransparentLayer, 0x50021, 0.5f},
      {"blend bits sort at 0.5 whatever the alpha", 0xC21, 1.0f, 1.0f, kTransparentLayer, 0x50021, 1.0f},
      {"alpha above 1 is clamped", 0x20, 2.0f, 1.0f, kOpaqueLayer, 0x10820, 1.0f},
      {"environment alpha 0 draws nothing", 0x20, 1.0f, 0.0f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxModelPrimitiveBatch* batch = Batch({{0, 4}}, c.bits);
    ASSERT_NE(batch, nullptr);
    batch->batchAlpha = c.batchAlpha;
    env_->modelAlpha = c.envAlpha;
    set_->Clear();
    batch->Draw();
    if (c.layer == 0) {
      EXPECT_EQ(Layer(kOpaqueLayer)->GetNodeCount() + Layer(kTransparentLayer)->GetNodeCount(), 0u);
      continue;
    }
    ASSERT_EQ(Layer(c.layer)->GetNodeCount(), 1u);
    auto* item = static_cast<zokxPrimitiveBatchDrawItem*>(Layer(c.layer)->GetFirstNode());
    EXPECT_EQ(item->batch, batch);
    EXPECT_EQ(item->renderState.params[1], c.alpha);
    Bridge::calls.clear();
    Layer(c.layer)->DrawNodes();
    ASSERT_EQ(Bridge::calls.size(), 1u);
    const Bridge::Call& call = Bridge::calls[0];
    EXPECT_EQ(call.desc.flags, c.flags);
    EXPECT_EQ(call.vertices, Bridge::ring.data());
    EXPECT_EQ(call.vertexCount, 4u);
    EXPECT_EQ(*call.desc.vertexView, 7);
    // Translucent draws are sorted by the batch's origin.
    EXPECT_EQ(call.desc.depthPoint != nullptr, (c.flags & kZorxPolygonDepthPoint) != 0);
  }
  env_->modelAlpha = 1.0f;
}

TEST_F(PrimitiveBatchDrawTest, OnePrimitiveIsCopiedAndDrawnAtItsNode) {
  zokxModelPrimitiveBatch* batch = Batch({{1, 3}}, 0x20, kOpaqueLayer);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->GetTransform(), nullptr);
  ASSERT_EQ(DrawAndRender(batch), 1u);
  ASSERT_EQ(Bridge::calls.size(), 1u);
  for (uint32_t v = 0; v < 3; ++v) {
    EXPECT_EQ(Bridge::ring[v * 12], float(v));  // unchanged: the node's matrix draws it
    EXPECT_EQ(Bridge::ring[v * 12 + 7], 1.0f);  // the stored alpha
  }
  auto* item = static_cast<zokxPrimitiveBatchDrawItem*>(Layer(kOpaqueLayer)->GetFirstNode());
  EXPECT_EQ(item->renderState.world.m[0][3], 20.0f);  // coord 1
  EXPECT_EQ(item->renderState.params[1], 0.5f);       // its visibility
}

TEST_F(PrimitiveBatchDrawTest, SeveralPrimitivesAreMovedIntoTheClumpAndSortedWhenTranslucent) {
  // Coords 2, 0, 1 at x = 30, 10, 20 (visibility 1, 1, 0.5), two vertices
  // each; the clump's root is the identity.
  for (bool translucent : {false, true}) {
    SCOPED_TRACE(translucent ? "translucent" : "opaque");
    zokxModelPrimitiveBatch* batch = Batch({{2, 2}, {0, 2}, {1, 2}}, translucent ? 0x21 : 0x20);
    ASSERT_NE(batch, nullptr);
    ASSERT_NE(batch->GetTransform(), nullptr);
    // A view whose depth is x: back to front is x descending.
    zokxMatrix44 byX;
    byX.m[2][0] = 1.0f, byX.m[2][2] = 0.0f;
    view_->view = byX;
    ASSERT_EQ(DrawAndRender(batch), 1u);
    ASSERT_EQ(Bridge::calls.size(), 1u);
    EXPECT_EQ(Bridge::calls[0].vertexCount, 6u);
    // Each primitive moved to its coord (chunk vertex v at x = v + coord x),
    // front to back when opaque, back to front when translucent.
    const float opaqueX[6] = {12, 13, 24, 25, 30, 31}, sortedX[6] = {30, 31, 24, 25, 12, 13};
    const float opaqueA[6] = {1, 1, 0.5f, 0.5f, 1, 1}, sortedA[6] = {1, 1, 0.5f, 0.5f, 1, 1};
    for (uint32_t v = 0; v < 6; ++v) {
      EXPECT_EQ(Bridge::ring[v * 12], translucent ? sortedX[v] : opaqueX[v]) << v;
      EXPECT_EQ(Bridge::ring[v * 12 + 7], translucent ? sortedA[v] : opaqueA[v]) << v;
    }
    auto* item =
        static_cast<zokxPrimitiveBatchDrawItem*>(Layer(translucent ? kTransparentLayer : kOpaqueLayer)->GetFirstNode());
    EXPECT_TRUE(zokxMatrix44::NearlyEquals(item->renderState.world, clump_->GetWorldMatrix()));
    EXPECT_EQ(item->renderState.params[1], 1.0f);  // the alpha is in the vertices
    view_->view = zokxMatrix44();
  }
}

TEST_F(PrimitiveBatchDrawTest, AnAttachedMorphWritesTheVerticesWhenReady) {
  for (int32_t flags : {1, 0}) {
    SCOPED_TRACE(flags ? "CPU morph" : "no CPU morph: not ready");
    zokxModelPrimitiveBatch* batch = Batch({{0, 2}}, 0x20, kOpaqueLayer, 0, 64, flags);
    ASSERT_NE(batch, nullptr);
    ASSERT_NE(batch->GetDeformer(), nullptr);
    ASSERT_EQ(DrawAndRender(batch), 1u);
    if (flags == 0) {
      EXPECT_TRUE(Bridge::calls.empty());
      continue;
    }
    ASSERT_EQ(Bridge::calls.size(), 1u);
    EXPECT_EQ(Bridge::ring[0], 50.0f);  // halfway to the target
    EXPECT_EQ(Bridge::ring[16], 51.0f);
    EXPECT_EQ(Bridge::ring[16 + 11], 1.0f);  // colour copied from the base
  }
}

TEST_F(PrimitiveBatchDrawTest, NoRingSpaceOrNoItemSpaceDrawsNothing) {
  struct Case {
    const char* name;
    bool full, misaligned, fullBuffer;
  };
  const Case cases[] = {
      {"no ring space", true, false, false},
      {"ring space not 16-byte aligned", false, true, false},
      {"a full draw-command buffer", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxModelPrimitiveBatch* batch = Batch({{0, 2}}, 0x20, kOpaqueLayer);
    Bridge::full = c.full;
    Bridge::misaligned = c.misaligned;
    if (c.fullBuffer) {
      while (env_->GetCommandBuffer()->Allocate(64) != nullptr) {
      }
    }
    EXPECT_EQ(DrawAndRender(batch), 0u);
    EXPECT_TRUE(Bridge::calls.empty());
    Bridge::full = Bridge::misaligned = false;
    env_->GetCommandBuffer()->ResetFrame();
  }
}

TEST_F(PrimitiveBatchDrawTest, AVertexStrideUnlikeTheLayoutsIsNotDrawn) {
  // 64-byte vertices under the 48-byte layout would overrun the ring space.
  zokxModelPrimitiveBatch* batch = Batch({{0, 2}}, 0x20, kOpaqueLayer, 2, 64);
  ASSERT_NE(batch, nullptr);
  ASSERT_EQ(batch->GetPrimitiveCount(), 1u);
  EXPECT_EQ(DrawAndRender(batch), 0u);
}

TEST_F(PrimitiveBatchDrawTest, ATransformWithoutHeapSkipsTheFrame) {
  zokxModelPrimitiveBatch* batch = Batch({{0, 2}, {1, 2}}, 0x20, kOpaqueLayer);
  ASSERT_NE(batch, nullptr);
  GetMemoryBlockManager()->CreateHeap(1, "Tiny", 256, true);
  PushHeapId(1);
  // 256 bytes hold the first table at most: the transform gives up.
  for (int i = 0; i < 16; ++i) zokxMemAlloc(8, kZokxAllocRaw, __FILE__, __LINE__);
  set_->Clear();
  batch->Draw();
  PopHeapId();
  Layer(kOpaqueLayer)->DrawNodes();
  EXPECT_TRUE(Bridge::calls.empty());
  // With heap the next frame draws.
  EXPECT_EQ(DrawAndRender(batch), 1u);
  EXPECT_EQ(Bridge::calls.size(), 1u);
}

}  // namespace
