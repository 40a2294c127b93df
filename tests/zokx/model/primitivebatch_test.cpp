// Primitive batches: the primitive list a batch chunk yields (its bound of
// 256 and the vertices the vertex chunk really has), the morph source a
// batch accepts and the render state of its draws by alpha.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "memory/zokxmemory.h"
#include "materialchunkwriter.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxmodelprimitivebatch.h"
#include "scenechunkwriter.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

namespace {

using testsupport::BatchPayload;
using testsupport::TgbinWriter;

constexpr uint32_t kStride = 32;

class PrimitiveBatchTest : public testsupport::TgbinParseFixture {
 protected:
  void TearDown() override {
    tables_.clear();
    TgbinParseFixture::TearDown();
  }
  // A batch over a vertex chunk of `vertices` vertices (format 3) with one
  // sub-batch per count; `plainClump` files a plain object under the
  // clump's entry, which is not a clump.
  zokxModelPrimitiveBatch* Batch(uint32_t vertices, const std::vector<uint32_t>& counts, bool plainClump = false) {
    TgbinWriter w;
    const uint32_t clumpEntry = w.AddChunk("zokxChunkMaterialUnloaded", "notaclump", {0});
    const std::vector<uint32_t> words(vertices * kStride / 4);
    const uint32_t pv = w.AddChunk("zokxChunkPrimitiveVertex", "pv",
                                   testsupport::PrimitiveVertexPayload(0, 3, kStride, vertices, words));
    BatchPayload b;
    b.clump = w.LocalIndex(clumpEntry);
    b.vertex = w.LocalIndex(pv);
    for (uint32_t i = 0; i < counts.size(); ++i) b.subBatches.push_back({i % 3, counts[i]});
    w.AddChunk("zokxChunkModelPrimitiveBatch", "batch", b.Bytes(119), 119);
    zokxTgbinDocument* d = Parse(w.Write());
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return nullptr;
    zokxObjectTable* owner = tables_.emplace_back(std::make_unique<zokxObjectTable>()).get();
    if (plainClump) {
      auto* o = ZOKX_NEW zokxChunkObject();
      o->entry = d->GetEntry(clumpEntry);
      owner->Add(o);
    }
    auto* chunk = static_cast<zokxChunkModelPrimitiveBatch*>(d->FindChunk(&zokxChunkTypeModelPrimitiveBatch, "batch"));
    return static_cast<zokxModelPrimitiveBatch*>(chunk->CreateInstance(owner));
  }
  // One table per batch; each deletes what it holds.
  std::vector<std::unique_ptr<zokxObjectTable>> tables_;
};

TEST_F(PrimitiveBatchTest, PrimitivesStopAt256AndAtTheVertexChunksEnd) {
  struct Case {
    const char* name;
    uint32_t vertices;
    std::vector<uint32_t> counts;
    uint32_t primitives, total;
  };
  const Case cases[] = {
      {"300 primitives become 256", 300, std::vector<uint32_t>(300, 1), 256, 256},
      {"all fit", 7, {2, 2, 3}, 3, 7},
      {"the list ends before the primitive that runs past", 6, {2, 2, 3, 1}, 2, 4},
      {"a first primitive past the data leaves none", 2, {3, 1}, 0, 0},
      {"an empty vertex chunk gives no primitives", 0, {1}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxModelPrimitiveBatch* batch = Batch(c.vertices, c.counts);
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->GetPrimitiveCount(), c.primitives);
    EXPECT_EQ(batch->totalVertexCount, c.total);
    uint32_t before = 0;
    for (uint32_t i = 0; i < c.primitives; ++i) {
      const zokxModelPrimitiveBatch::Primitive& p = batch->primitives[i];
      EXPECT_EQ(p.vertexCount, c.counts[i]);
      EXPECT_EQ(p.vertices, batch->chunk->vertices + before * kStride);
      before += p.vertexCount;
    }
  }
}

TEST_F(PrimitiveBatchTest, WithoutAClumpPrimitivesHaveNoNodeAndFullAlpha) {
  for (bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "a plain object under the clump entry" : "no object under the clump entry");
    zokxModelPrimitiveBatch* batch = Batch(4, {2, 2}, plain);
    ASSERT_EQ(batch->GetPrimitiveCount(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
      EXPECT_EQ(batch->GetNode(i), nullptr);
      EXPECT_EQ(batch->primitives[i].colour[3], 1.0f);
      EXPECT_EQ(batch->primitives[i].matrix.m[0][0], 1.0f);
    }
    EXPECT_EQ(batch->GetNode(2), nullptr);  // out of range
  }
}

TEST_F(PrimitiveBatchTest, OnlyAOnePrimitiveBatchTakesAMorphSource) {
  zokxModelPrimitiveBatch* one = Batch(2, {2});
  zokxModelPrimitiveBatch* two = Batch(4, {2, 2});
  auto* a = reinterpret_cast<zokxPrimitiveDeformer*>(0x1000);  // compared, never used
  auto* b = reinterpret_cast<zokxPrimitiveDeformer*>(0x2000);
  EXPECT_FALSE(two->AttachDeformer(a));
  EXPECT_TRUE(one->AttachDeformer(a));
  EXPECT_FALSE(one->AttachDeformer(b));  // one at a time
  EXPECT_FALSE(one->DetachDeformer(b));  // not the attached one
  EXPECT_TRUE(one->DetachDeformer(a));
  EXPECT_TRUE(one->AttachDeformer(b));
  EXPECT_TRUE(one->DetachDeformer(b));  // the fakes must not be told of the batch's end
}

TEST_F(PrimitiveBatchTest, ABatchTakesItsNodesMaterialAndValuesFromItsTable) {
  TgbinWriter w;
  std::vector<uint32_t> coords;
  for (int i = 0; i < 2; ++i) {
    testsupport::CoordPayload c;
    c.translation[0] = float(i + 1);
    c.value = 0.5f;
    coords.push_back(w.LocalIndex(w.AddChunk("zokxChunkCoord", "c" + std::to_string(i), c.Bytes(103), 103)));
  }
  testsupport::ClumpPayload clumpPayload;
  clumpPayload.coords = coords;
  clumpPayload.parents = {0xFFFF, 0};
  const uint32_t clumpEntry = w.AddChunk("zokxChunkClump", "body", clumpPayload.Bytes(115), 115);
  testsupport::MaterialPayload m;
  m.groups = {{}};
  const uint32_t material = w.AddChunk("zokxChunkMaterial", "mat", m.Bytes(99), 99);
  const uint32_t pv = w.AddChunk("zokxChunkPrimitiveVertex", "pv",
                                 testsupport::PrimitiveVertexPayload(1, 2, 48, 6, std::vector<uint32_t>(72)));
  BatchPayload b;
  b.clump = w.LocalIndex(clumpEntry);
  b.material = w.LocalIndex(material);
  b.vertex = w.LocalIndex(pv);
  b.batchFlags = 0x40;
  b.drawFlags = 4;
  b.drawValue = 9;
  b.renderStateBits = 0x20;
  b.shaderId = 0x1F002;
  b.subBatches = {{1, 2}, {0, 2}, {7, 2}};  // coord 7 does not exist
  w.AddChunk("zokxChunkModelPrimitiveBatch", "batch", b.Bytes(119), 119);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  zokxObjectTable* owner = tables_.emplace_back(std::make_unique<zokxObjectTable>()).get();
  auto* clump = static_cast<zokxClump*>(d->FindChunk(&zokxChunkTypeClump, "body")->CreateInstance(owner));
  ASSERT_NE(clump, nullptr);
  auto* chunk = static_cast<zokxChunkModelPrimitiveBatch*>(d->FindChunk(&zokxChunkTypeModelPrimitiveBatch, "batch"));
  auto* batch = static_cast<zokxModelPrimitiveBatch*>(chunk->CreateInstance(owner));
  EXPECT_EQ(owner->Find(chunk->entry), batch);
  EXPECT_EQ(batch->clump, clump);
  ASSERT_NE(batch->material, nullptr);
  EXPECT_EQ(owner->Find(d->GetEntry(material)), static_cast<zokxChunkObject*>(batch->material));
  EXPECT_EQ(batch->textureId, -1);  // the material has no texture
  ASSERT_EQ(batch->GetPrimitiveCount(), 3u);
  EXPECT_EQ(batch->GetNode(0), clump->GetCoordNode(1));
  EXPECT_EQ(batch->GetNode(1), clump->GetCoordNode(0));
  EXPECT_EQ(batch->GetNode(2), nullptr);
  // Alpha: the visibility of the node and its parents.
  EXPECT_EQ(batch->primitives[0].colour[3], 0.25f);
  EXPECT_EQ(batch->primitives[1].colour[3], 0.5f);
  EXPECT_EQ(batch->primitives[2].colour[3], 1.0f);
  EXPECT_EQ(batch->batchFlags, 0x40);
  EXPECT_EQ(batch->drawFlags, 4);
  EXPECT_EQ(batch->drawValue, 9);
  EXPECT_EQ(batch->drawKind, 1);  // none in the chunk: 1 under batch flag 0x40
  EXPECT_EQ(batch->GetLayout(), 2u);
  EXPECT_EQ(batch->GetStride(), 48u);
  EXPECT_EQ(batch->GetPrimitiveKind(), 1u);
  EXPECT_EQ(batch->templateDesc.flags, 0x20u);
  EXPECT_EQ(batch->templateDesc.shader, 0x1F002);
  EXPECT_NE(batch->GetTransform(), nullptr);  // several primitives of layout 2
}

TEST(PrimitiveBatchOpacity, AlphaAndBlendBitsDecideTranslucencyBitsAndSortValue) {
  struct Case {
    const char* name;
    uint32_t bits;
    uint16_t flags;
    float d;
    bool translucent;
    uint32_t want;
    float sort;
  };
  const Case cases[] = {
      {"alpha 0.5 without blend bits is translucent at 0.5", 0x0C20, 0, 0.5f, true, 0x0021, 0.5f},
      {"the alternative blend below alpha 1", 0x4C20, 0x40, 0.5f, true, 0xB021, 0.5f},
      {"blend bits: translucent at 0.5 whatever the alpha", 0x0C23, 0, 1.0f, true, 0x0023, 0.5f},
      {"alpha 1 without blend bits is opaque", 0x0420, 0, 1.0f, false, 0x0820, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const zokxBatchOpacity r = zokxModelPrimitiveBatch::ResolveOpacity(c.bits, c.flags, c.d);
    EXPECT_EQ(r.translucent, c.translucent);
    EXPECT_EQ(r.bits, c.want);
    EXPECT_EQ(r.sortValue, c.sort);
  }
}

}  // namespace
