// Model primitives: what Setup keeps and dresses from a template, when Draw
// queues items, and the bridge polygon calls the items issue when their
// layers render.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxmodeldrawstate.h"
#include "effects/zokxmodelprimitivedrawcommand.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "materialchunkwriter.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxmodelprimitive.h"
#include "modelchunkwriter.h"
#include "render/zokxmodelprimitivedraw.h"
#include "renderbridge/zorxpolygon.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zodbuilder.h"

namespace {

using testsupport::MaterialPayload;
using testsupport::ModelPayload;
using testsupport::TgbinWriter;

constexpr uint32_t kOpaque = 2;  // a layer id of the default render layer table

// The polygon calls of item execution.
struct PolygonLog {
  struct Call {
    bool indexed;
    zorxPolygonDesc desc;
    const void* vertices;
    uint32_t vertexCount;
    uint32_t indexCount;
  };
  static std::vector<Call> calls;
  static int Draw(const zorxPolygonDesc* d, const void* v, uint32_t n) {
    calls.push_back({false, *d, v, n, 0});
    return 1;
  }
  static int DrawIndexed(const zorxPolygonDesc* d, const void* v, uint32_t n, const uint16_t*, uint32_t i) {
    calls.push_back({true, *d, v, n, i});
    return 1;
  }
};
std::vector<PolygonLog::Call> PolygonLog::calls;
const zokxPrimitiveDrawOps kLogOps{&PolygonLog::Draw, &PolygonLog::DrawIndexed};

class ModelPrimitiveTest : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    env_ = zokxDrawEnv::CreateForThread(1u << 16);
    view_ = new zokxView(1);
    set_ = ZOKX_NEW zokxLayerSet("screen", view_, zokxGetDefaultRenderLayerTable());
    ref_ = new zokxLayerSetRef(set_);
    env_->AddLayerRef(ref_);
    zokxSetPrimitiveDrawOps(&kLogOps);
    PolygonLog::calls.clear();
  }
  void TearDown() override {
    zokxSetPrimitiveDrawOps(nullptr);
    delete ref_;
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxView::SetCurrent(nullptr);
    delete view_;
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
    TgbinParseFixture::TearDown();
  }
  zokxLayer* Opaque() { return ref_->GetSelector(kOpaque)->Select(1.0f); }
  // Draws the primitive and renders every item it queued; the number of items.
  uint32_t DrawAndRender(zokxModelPrimitive& p) {
    set_->Clear();
    p.Draw();
    const uint32_t n = Opaque()->GetNodeCount();
    Opaque()->DrawNodes();
    return n;
  }
  // A model chunk of one triangle whose mesh uses one material.
  zokxChunkModel* TemplateChunk() {
    TgbinWriter w;
    MaterialPayload m;
    m.opacity = 255;
    m.groups = {{}};
    const uint32_t material = w.AddChunk("zokxChunkMaterial", "skin", m.Bytes(99), 99);
    testsupport::ZodModel zod;
    zod.sphere[3] = 1.0f;
    testsupport::ZodMesh& mesh = zod.groups.emplace_back().meshes.emplace_back();
    mesh.vertexCount = 3;
    mesh.stream1.assign(3 * 16, 0);
    mesh.indices = {0, 1, 2};
    mesh.materials.emplace_back();
    ModelPayload p;
    p.zod = testsupport::BuildZodBlock(zod, true);
    p.materials = {{w.LocalIndex(material)}};
    w.AddChunk("zokxChunkModel", "template", p.Bytes(118), 118);
    zokxTgbinDocument* d = Parse(w.Write());
    EXPECT_NE(d, nullptr);
    return d != nullptr ? static_cast<zokxChunkModel*>(d->FindChunk(&zokxChunkTypeModel, "template")) : nullptr;
  }

  zokxDrawEnv* env_ = nullptr;
  zokxView* view_ = nullptr;
  zokxLayerSet* set_ = nullptr;
  zokxLayerSetRef* ref_ = nullptr;
};

TEST_F(ModelPrimitiveTest, IndexCountKeepsReplacesOrDropsTheList) {
  struct Case {
    const char* name;
    int32_t first, second;
    bool indexed;
    uint32_t indexCount;
  };
  const Case cases[] = {
      {"-1 keeps the earlier list", 6, zokxModelPrimitive::kKeepIndices, true, 6},
      {"a new count replaces it", 6, 3, true, 3},
      {"0 drops it and draws non-indexed", 6, 0, false, 0},
      {"-1 without an earlier list draws non-indexed", 0, zokxModelPrimitive::kKeepIndices, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxModelPrimitive p;
    p.Setup(4, c.first, nullptr, 1, 1);
    p.Release();
    p.Setup(4, c.second, nullptr, 1, 1);
    p.SetLayerId(kOpaque);
    PolygonLog::calls.clear();
    ASSERT_EQ(DrawAndRender(p), 1u);
    ASSERT_EQ(PolygonLog::calls.size(), 1u);
    const PolygonLog::Call& call = PolygonLog::calls[0];
    EXPECT_EQ(call.indexed, c.indexed);
    EXPECT_EQ(call.indexCount, c.indexCount);
    EXPECT_EQ(call.vertexCount, 4u);
    EXPECT_EQ(call.vertices, p.vertexArray.data);
    EXPECT_EQ(call.desc.kind, 1u);
    EXPECT_EQ(call.desc.layout, 1u);
    EXPECT_EQ(call.desc.flags, zokxModelPrimitive::kBaseRenderState);
    EXPECT_EQ(call.desc.texture, zokxModelPrimitive::kCelshadeTextureId);
  }
}

TEST_F(ModelPrimitiveTest, DrawQueuesOnlyVisibleReadyPrimitivesWithAClampedAlpha) {
  struct Case {
    const char* name;
    float alpha, envAlpha;
    uint32_t layerId;
    bool hidden, released;
    uint32_t items;
    float drawnAlpha;
  };
  const Case cases[] = {
      {"alpha 2.0 under environment 1.0 draws with 1.0", 2.0f, 1.0f, kOpaque, false, false, 1, 1.0f},
      {"alpha times environment alpha", 0.5f, 0.5f, kOpaque, false, false, 1, 0.25f},
      {"alpha 0 draws nothing", 0.0f, 1.0f, kOpaque, false, false, 0, 0},
      {"environment alpha 0 draws nothing", 1.0f, 0.0f, kOpaque, false, false, 0, 0},
      {"hidden draws nothing", 1.0f, 1.0f, kOpaque, true, false, 0, 0},
      {"released draws nothing", 1.0f, 1.0f, kOpaque, false, true, 0, 0},
      {"a layer id the set lacks draws nothing", 1.0f, 1.0f, 200, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxModelPrimitive p;
    p.Setup(3, 0, nullptr, 0, 3);
    p.alpha = c.alpha;
    p.SetLayerId(c.layerId);
    if (c.hidden) p.stateBits |= zokxModelPrimitive::kHidden;
    if (c.released) p.Release();
    env_->modelAlpha = c.envAlpha;
    set_->Clear();
    p.Draw();
    ASSERT_EQ(Opaque()->GetNodeCount(), c.items);
    if (c.items == 0) continue;
    auto* item = static_cast<zokxModelPrimitiveDrawCommand*>(Opaque()->GetFirstNode());
    EXPECT_EQ(item->primitive, &p);
    EXPECT_EQ(item->renderState.params[1], c.drawnAlpha);
    EXPECT_EQ(item->renderState.params[0], 0.75f);
    PolygonLog::calls.clear();
    Opaque()->DrawNodes();
    EXPECT_EQ(PolygonLog::calls.size(), 1u);
    EXPECT_EQ(item->renderState.params[1], c.drawnAlpha);  // rendering keeps the submitted alpha
  }
  env_->modelAlpha = 1.0f;
}

TEST_F(ModelPrimitiveTest, AFullCommandBufferQueuesNothing) {
  zokxModelPrimitive p;
  p.Setup(3, 0, nullptr, 0, 3);
  p.SetLayerId(kOpaque);
  zokxDrawCommandBuffer* buffer = env_->GetCommandBuffer();
  while (buffer->Allocate(64) != nullptr) {
  }
  p.Draw();
  EXPECT_EQ(Opaque()->GetNodeCount(), 0u);
}

TEST_F(ModelPrimitiveTest, ATemplateDressesTheDescriptionFromItsFirstMaterial) {
  struct Case {
    const char* name;
    uint16_t cull, renderValue, blend;
    uint32_t flags;
  };
  const Case cases[] = {
      {"cull code 0 adds 0x20", 0, 0, 0, 0x20 | 0x100},
      {"cull code 1 adds neither 0x20 nor 0x10", 1, 0, 0, 0x20 | 0x100},
      {"cull code 2 adds 0x10", 2, 0, 0, 0x30 | 0x100},
      {"value bit 2: depth always instead of no depth write", 1, 0x0002, 0, 0x20 | 0x200},
      {"the blend value joins, without 0x40 and 0x80", 1, 0, 0x10C3, 0x1003 | 0x20 | 0x100},
  };
  zokxChunkModel* chunk = TemplateChunk();
  ASSERT_NE(chunk, nullptr);
  zokxChunkMaterial* material = chunk->groups[0].GetMaterialChunk(0);
  ASSERT_NE(material, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    material->cullCode = c.cull;
    material->renderValue = c.renderValue;
    material->blendValue = c.blend;
    zokxModelPrimitive p;
    p.Setup(3, 0, chunk, 0, 0);
    EXPECT_EQ(p.templateChunk, chunk);
    EXPECT_NE(p.templateModel, nullptr);
    EXPECT_EQ(p.desc.flags, c.flags);
    // A material without textures keeps the default texture.
    EXPECT_EQ(p.desc.texture, zokxModelPrimitive::kCelshadeTextureId);
  }
  // Only the first template sticks; Release forgets it.
  material->cullCode = 2;
  zokxModelPrimitive p;
  p.Setup(3, 0, chunk, 0, 0);
  p.Setup(3, zokxModelPrimitive::kKeepIndices, chunk, 0, 0);
  EXPECT_EQ(p.desc.flags, zokxModelPrimitive::kBaseRenderState);  // the description starts over
  p.Release();
  EXPECT_EQ(p.templateChunk, nullptr);
  EXPECT_EQ(p.templateModel, nullptr);
  EXPECT_EQ(p.vertexArray.data, nullptr);
}

}  // namespace
