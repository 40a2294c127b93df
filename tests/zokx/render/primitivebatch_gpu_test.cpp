// A primitive batch built from a container (coords, clump, vertex and batch
// chunks) drawn through its layer on the GL device (llvmpipe): two
// primitives, the second on a half-visible coord, in one translucent draw
// whose primitives the batch sorts back to front.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "effects/zokxlayer.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxclump.h"
#include "model/zokxmodelprimitivebatch.h"
#include "polygongpufixture.h"
#include "scenechunkwriter.h"
#include "state/rxrenderstatedesc.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinwriter.h"

namespace {

using testsupport::TgbinWriter;

constexpr uint32_t kTransparentLayer = 3;  // id of the default render layer table
constexpr uint64_t kBlendOn = 1;           // the enable bit of a blend word

// Six vertices (a triangle list quad) from x0 to x1 over the full height,
// at depth z, in an opaque colour; 48-byte vertices (position, colour, uv).
void Quad(std::vector<float>& f, float x0, float x1, float z, float r, float g) {
  const float corners[6][2] = {{x0, -1}, {x0, 1}, {x1, -1}, {x1, -1}, {x0, 1}, {x1, 1}};
  for (const auto& c : corners) {
    const float v[12] = {c[0], c[1], z, 1, r, g, 0, 1, 0, 0, 0, 0};
    f.insert(f.end(), v, v + 12);
  }
}

// The layer fixture on the GL device; the batch's clump lives in an object
// table of the test.
class PrimitiveBatchGpu : public testsupport::PolygonLayerGpuFixture {
 protected:
  void TearDown() override {
    table_.reset();
    PolygonLayerGpuFixture::TearDown();
  }

  // Coord 0 (visible) and coord 1 (visibility 0.5) at depths 0.2 and 0.1;
  // primitive 0 on coord 0 is a red quad over the whole screen, primitive
  // 1 on coord 1 a green quad over the right half, both at depth 0.5 of
  // their own, as one alpha-blended triangle list.
  zokxModelPrimitiveBatch* Scene() {
    TgbinWriter w;
    testsupport::ClumpPayload clump;
    for (int i = 0; i < 2; ++i) {
      testsupport::CoordPayload c;
      c.translation[2] = i == 0 ? 0.2f : 0.1f;
      c.value = i == 0 ? 1.0f : 0.5f;
      clump.coords.push_back(w.LocalIndex(w.AddChunk("zokxChunkCoord", "c" + std::to_string(i), c.Bytes(103), 103)));
      clump.parents.push_back(0xFFFF);
    }
    const uint32_t clumpEntry = w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115);
    std::vector<float> f;
    Quad(f, -1, 1, 0.5f, 1, 0);
    Quad(f, 0, 1, 0.5f, 0, 1);
    std::vector<uint32_t> words;
    for (float v : f) words.push_back(std::bit_cast<uint32_t>(v));
    const uint32_t pv =
        w.AddChunk("zokxChunkPrimitiveVertex", "pv", testsupport::PrimitiveVertexPayload(1, 2, 48, 12, words));
    testsupport::BatchPayload b;
    b.clump = w.LocalIndex(clumpEntry);
    b.vertex = w.LocalIndex(pv);
    b.renderStateBits = 0x21;  // no culling, alpha blend
    b.subBatches = {{0, 6}, {1, 6}};
    w.AddChunk("zokxChunkModelPrimitiveBatch", "batch", b.Bytes(119), 119);
    zokxTgbinDocument* d = Parse(w.Write());
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return nullptr;
    table_ = std::make_unique<zokxObjectTable>();
    d->FindChunk(&zokxChunkTypeClump, "body")->CreateInstance(table_.get());
    return static_cast<zokxModelPrimitiveBatch*>(
        d->FindChunk(&zokxChunkTypeModelPrimitiveBatch, "batch")->CreateInstance(table_.get()));
  }

  std::unique_ptr<zokxObjectTable> table_;
};

TEST_F(PrimitiveBatchGpu, TheHalfVisiblePrimitiveBlendsOverTheOtherDrawnBehindIt) {
  zokxModelPrimitiveBatch* batch = Scene();
  ASSERT_NE(batch, nullptr);
  ASSERT_EQ(batch->GetPrimitiveCount(), 2u);
  // Blending on in the render engine's override state, as a layer pass's
  // draw sequence turns it on for its depth-sorted stage.
  const bool ownGlobal = rxGlobalRenderState() == nullptr;
  if (ownGlobal) rxCreateGlobalRenderState();
  uint64_t saved[8];
  std::memcpy(saved, rxGlobalRenderState()->blend, sizeof saved);
  for (uint64_t& word : rxGlobalRenderState()->blend) word |= kBlendOn;
  batch->Draw();
  zokxLayer* layer = Layer(kTransparentLayer);
  ASSERT_EQ(layer->GetNodeCount(), 1u);
  layer->DrawNodes();
  const std::vector<uint32_t> px = Execute();
  ASSERT_EQ(px.size(), kWidth * kHeight);
  // Left: the red primitive alone. Right: green at half alpha over red,
  // which the depth sort drew first (it is farther away; drawn after the
  // green one it would fail the depth test there).
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      const uint32_t p = px[y * kWidth + x];
      const int r = int(p & 0xFF), g = int((p >> 8) & 0xFF), b = int((p >> 16) & 0xFF);
      SCOPED_TRACE(testing::Message() << x << "," << y);
      if (x < kWidth / 2) {
        EXPECT_EQ(r, 255);
        EXPECT_EQ(g, 0);
      } else {
        EXPECT_NEAR(r, 128, 2);
        EXPECT_NEAR(g, 128, 2);
      }
      EXPECT_EQ(b, 0);
    }
  std::memcpy(rxGlobalRenderState()->blend, saved, sizeof saved);
  if (ownGlobal) rxDestroyGlobalRenderState();
}

}  // namespace
