// CPU transforms of primitive batches: the depth order and byte offsets of
// the primitives in the output, and what each vertex becomes (positions
// through the primitive's matrix, normals through its inverse transpose,
// colours times the primitive's colour) in both vertex layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../memory/heap_table_fixture.h"
#include "model/zokxprimitivesource.h"
#include "model/zokxprimitivetransform.h"

namespace {

// A batch as the transforms read it: per primitive a matrix, a colour and
// `vertexCount` vertices of the layout's stride.
struct FakeSource : zokxPrimitiveSource {
  struct Prim {
    zokxMatrix44 matrix;
    float colour[4] = {1, 1, 1, 1};
    uint32_t vertexCount = 0;
    std::vector<float> vertices;
  };
  uint32_t layout = 0;
  std::vector<Prim> prims;

  uint32_t GetPrimitiveKind() const override { return 1; }
  uint32_t GetLayout() const override { return layout; }
  uint32_t GetStride() const override { return layout == 0 ? 64 : 48; }
  uint32_t GetPrimitiveCount() const override { return uint32_t(prims.size()); }
  const uint32_t* GetVertexCount(uint32_t i) const override { return &prims[i].vertexCount; }
  const zokxMatrix44* GetMatrix(uint32_t i) const override { return &prims[i].matrix; }
  const float* GetColour(uint32_t i) const override { return prims[i].colour; }
  const uint8_t* GetVertexData(uint32_t i) const override {
    return reinterpret_cast<const uint8_t*>(prims[i].vertices.data());
  }

  uint32_t Floats() const { return GetStride() / 4; }
  // Byte offsets of the normal (none: -1), colour and uv in the layout.
  int Normal() const { return layout == 0 ? 4 : -1; }
  int Colour() const { return layout == 0 ? 8 : 4; }
  // A primitive whose vertex v sits at (v, 2v, 3v) with normal (1, 1, 1),
  // colour (0.5, 0.5, 0.5, 0.8) and uv (v, -v); `tag` goes into the unused
  // float after the position so its vertices can be found in the output.
  void Add(float tag, uint32_t count, const zokxMatrix44& m) {
    Prim p;
    p.matrix = m;
    p.vertexCount = count;
    p.vertices.assign(count * Floats(), -9.0f);
    for (uint32_t v = 0; v < count; ++v) {
      float* f = &p.vertices[v * Floats()];
      f[0] = float(v), f[1] = 2.0f * v, f[2] = 3.0f * v, f[3] = tag;
      if (Normal() >= 0) f[4] = f[5] = f[6] = 1.0f;
      const int c = Colour();
      f[c] = f[c + 1] = f[c + 2] = 0.5f, f[c + 3] = 0.8f;
      f[c + 4] = float(v), f[c + 5] = -float(v);
    }
    prims.push_back(p);
  }
};

zokxMatrix44 At(float x, float y, float z) {
  zokxMatrix44 m;
  m.m[0][3] = x, m.m[1][3] = y, m.m[2][3] = z;
  return m;
}

using PrimitiveTransformTest = HeapTableTest;

TEST_F(PrimitiveTransformTest, PrimitivesAreLaidOutInDepthOrderWithEqualDepthsInPrimitiveOrder) {
  struct Case {
    const char* name;
    uint32_t layout;
    bool descending;
    std::vector<float> order;  // primitive numbers in output order
  };
  const Case cases[] = {
      {"descending, 48-byte vertices", 2, true, {0, 2, 1}},
      {"ascending, 48-byte vertices", 2, false, {1, 0, 2}},
      {"descending, 64-byte vertices", 0, true, {0, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Depth keys 5, 1, 5 under the identity sort matrix; x tells the
    // primitives apart.
    FakeSource s;
    s.layout = c.layout;
    s.Add(0, 4, At(0, 0, 5));
    s.Add(1, 4, At(1, 0, 1));
    s.Add(2, 4, At(2, 0, 5));
    zokxPrimitiveTransform* t = zokxPrimitiveTransform::Create(c.layout);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsReady());
    std::vector<float> out(12 * s.Floats(), 0.0f);
    ASSERT_TRUE(t->Transform(out.data(), &s, zokxMatrix44(), c.descending));
    // Slot k starts at k x 4 x stride bytes (0, 192, 384 with 48-byte
    // vertices) and holds one primitive's four vertices.
    for (uint32_t slot = 0; slot < 3; ++slot) {
      const float prim = c.order[slot];
      for (uint32_t v = 0; v < 4; ++v) {
        const float* vertex = &out[(slot * 4 + v) * s.Floats()];
        EXPECT_EQ(vertex[0], prim + v) << "slot " << slot;
        EXPECT_EQ(vertex[1], 2.0f * v) << "slot " << slot;
      }
    }
    zokxDestroy(t);
  }
}

TEST_F(PrimitiveTransformTest, TheSortMatrixDecidesTheDepth) {
  // A sort matrix that maps x to depth puts the primitive at x = 3 first.
  FakeSource s;
  s.layout = 2;
  s.Add(0, 1, At(1, 0, 9));
  s.Add(1, 1, At(3, 0, 0));
  zokxMatrix44 sort;
  sort.m[2][0] = 1.0f, sort.m[2][2] = 0.0f;
  zokxPrimitiveTransform* t = zokxPrimitiveTransform::Create(2);
  std::vector<float> out(2 * 12, 0.0f);
  ASSERT_TRUE(t->Transform(out.data(), &s, sort, true));
  EXPECT_EQ(out[0], 3.0f);
  EXPECT_EQ(out[12], 1.0f);
  zokxDestroy(t);
}

TEST_F(PrimitiveTransformTest, VerticesMoveByTheMatrixAndTakeThePrimitiveColour) {
  for (uint32_t layout : {0u, 2u}) {
    SCOPED_TRACE(layout);
    FakeSource s;
    s.layout = layout;
    zokxMatrix44 scale;
    scale.m[0][0] = scale.m[1][1] = scale.m[2][2] = 2.0f;
    scale.m[0][3] = 10.0f;
    s.Add(0, 3, scale);
    s.Add(1, 1, zokxMatrix44());  // a second primitive: transforms only run for two or more
    const float colour[4] = {1, 1, 1, 0.5f};
    std::memcpy(s.prims[0].colour, colour, sizeof colour);
    zokxPrimitiveTransform* t = zokxPrimitiveTransform::Create(layout);
    std::vector<float> out(4 * s.Floats(), -1.0f);
    ASSERT_TRUE(t->Transform(out.data(), &s, zokxMatrix44(), false));
    for (uint32_t v = 0; v < 3; ++v) {
      SCOPED_TRACE(v);
      const float* o = &out[v * s.Floats()];
      EXPECT_EQ(o[0], 2.0f * v + 10.0f);
      EXPECT_EQ(o[1], 4.0f * v);
      EXPECT_EQ(o[2], 6.0f * v);
      EXPECT_EQ(o[3], -1.0f);  // not written
      if (s.Normal() >= 0) {
        for (int i = 4; i < 7; ++i) EXPECT_EQ(o[i], 0.5f);  // halved, not renormalised
        EXPECT_EQ(o[7], -1.0f);
      }
      const float* c = o + s.Colour();
      EXPECT_EQ(c[0], 0.5f);
      EXPECT_EQ(c[2], 0.5f);
      EXPECT_FLOAT_EQ(c[3], 0.4f);  // the stored alpha halved
      EXPECT_EQ(c[4], float(v));
      EXPECT_EQ(c[5], -float(v));
      EXPECT_EQ(c[6], -1.0f);  // not written
    }
    zokxDestroy(t);
  }
}

TEST_F(PrimitiveTransformTest, OnlyTheTwoKnownLayoutsHaveATransform) {
  for (uint32_t layout : {1u, 3u, 4u, 99u}) EXPECT_EQ(zokxPrimitiveTransform::Create(layout), nullptr) << layout;
  static_assert(zokxAlignUp(16, 4) == 16 && zokxAlignUp(16, 32) == 32 && zokxAlignUp(16, 0) == 0 &&
                zokxAlignUp(16, 17) == 32);
}

TEST_F(PrimitiveTransformTest, WithoutHeapForItsTablesNothingIsWritten) {
  FakeSource s;
  s.layout = 2;
  for (int i = 0; i < 256; ++i) s.Add(float(i), 1, At(0, 0, float(i)));
  zokxPrimitiveTransform* t = zokxPrimitiveTransform::Create(2);
  std::vector<float> out(256 * 12, -1.0f);
  Manager()->CreateHeap(1, "Small", 4096, true);
  PushHeapId(1);
  EXPECT_FALSE(t->Transform(out.data(), &s, zokxMatrix44(), true));
  PopHeapId();
  EXPECT_EQ(out, std::vector<float>(256 * 12, -1.0f));
  zokxDestroy(t);
}

}  // namespace
