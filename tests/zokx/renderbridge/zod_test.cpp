// ZOD mesh blocks: the format decode, the check that refuses bad blocks, the
// in-place conversion from the stored order, the index, and the strip
// joining of the render bridge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "renderbridge/zokxzod.h"
#include "renderbridge/zorxmodeldata.h"
#include "zodbuilder.h"

namespace {

using testsupport::BuildZodBlock;
using testsupport::ZodMaterial;
using testsupport::ZodMesh;
using testsupport::ZodModel;
using testsupport::ZodOffsets;
using testsupport::ZodParam;
using testsupport::ZodTexture;

constexpr uint16_t F = 0xFFFF;

uint16_t U16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
uint32_t U32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// A mesh of the codes with patterned vertex bytes and a strip over them.
ZodMesh PatternMesh(uint8_t vertexCode, uint8_t uvCode, uint16_t vertices, uint8_t seed) {
  zokxZodLayout l;
  zokxZodDecodeVertexFormat(vertexCode, uvCode, &l);
  ZodMesh m;
  m.vertexCode = vertexCode;
  m.uvCode = uvCode;
  m.vertexCount = vertices;
  for (uint32_t i = 0; i < vertices * l.Stride1(); ++i) m.stream1.push_back(uint8_t(seed + i * 7));
  for (uint32_t i = 0; i < vertices * l.Stride2(); ++i) m.stream2.push_back(uint8_t(seed + i * 13));
  for (uint16_t i = 0; i < vertices; ++i) m.indices.push_back(i);
  return m;
}

ZodMaterial Material(uint32_t shader, std::vector<ZodTexture> textures, std::vector<ZodParam> params) {
  ZodMaterial mat;
  mat.shaderId = shader;
  mat.flags = 0x21;
  mat.blendCodes = 0x15;
  mat.cull = 0x404;
  mat.slopeBias = 1.5f;
  mat.depthBias = -3.0f;
  mat.textures = std::move(textures);
  mat.params = std::move(params);
  return mat;
}

// Two groups, three meshes, materials with textures and parameter chains.
ZodModel RichModel() {
  ZodModel model;
  model.sphere[3] = 9.0f;
  model.value14 = 3;
  auto& g0 = model.groups.emplace_back();
  g0.flags = 0x08;
  g0.paletteIndex = 3;
  g0.sortPoint[1] = 2.0f;
  ZodMesh a = PatternMesh(0x04, 0x12, 4, 1);
  a.materials.push_back(Material(0x100, {ZodTexture{7, 0x1234, {2, 3, 6}, 2, 4, 0x1180}},
                                 {ZodParam{"ZO_outlineID", {5, 6}}, ZodParam{"ZO_x", {}}}));
  g0.meshes.push_back(a);
  ZodMesh b = PatternMesh(0x12, 0x24, 3, 2);  // skinned
  b.materials.push_back(Material(0x200, {}, {}));
  b.materials.push_back(Material(0x201, {ZodTexture{}, ZodTexture{9}}, {ZodParam{"ZO_k", {1, 2, 3}}}));
  g0.meshes.push_back(b);
  auto& g1 = model.groups.emplace_back();
  g1.flags = 0x10;
  ZodMesh c = PatternMesh(0x07, 0x35, 5, 3);
  c.materials.push_back(Material(0x300, {}, {ZodParam{"ZO_one", {0x3F800000}}}));
  g1.meshes.push_back(c);
  return model;
}

TEST(ZodFormat, DecodeGivesTheBlockSizesOfBothCodes) {
  struct Case {
    const char* name;
    uint8_t vertexCode, uvCode;
    uint32_t stride1, stride2, colorSize, uvSize, uvCount, normalKind;
  };
  const Case cases[] = {
      {"skinned float position, 32-byte normal", 0x12, 0x00, 0, 80, 0, 0, 0, 5},
      {"uv code 0: no colour, no uv", 0x05, 0x00, 24, 0, 0, 0, 0, 7},
      {"two 4-byte uv sets, 8-byte colour", 0x04, 0x24, 12 + 4 + 8 + 8, 0, 8, 4, 2, 4},
      {"half normal, byte colour, two half uv sets", 0x06, 0x22, 32, 0, 4, 4, 2, 2},
      {"skinned: stream 1 holds colour and uv", 0x11, 0x13, 4 + 8, 64, 4, 8, 1, 1},
      {"no position and no normal", 0x08, 0x11, 8, 0, 0, 8, 1, 0},
      {"uv low bits 6: no uv data", 0x00, 0x36, 16, 0, 0, 0, 3, 0},
      {"code 32 has no skin block", 0x20, 0x00, 16, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxZodLayout l;
    l.uvSize = 99;  // cleared by the decode
    EXPECT_EQ(zokxZodDecodeVertexFormat(c.vertexCode, c.uvCode, &l), c.vertexCode & 0xFu);
    EXPECT_EQ(l.Stride1(), c.stride1);
    EXPECT_EQ(l.Stride2(), c.stride2);
    EXPECT_EQ(l.colorSize, c.colorSize);
    EXPECT_EQ(l.uvSize, c.uvSize);
    EXPECT_EQ(l.uvCount, c.uvCount);
    EXPECT_EQ(l.normalKind, c.normalKind);
  }
}

TEST(ZodSwap, EveryVertexAndUvFormatConvertsToTheNativeBlock) {
  // One mesh per vertex code and uv code; the converted stored block must
  // equal the block written in the machine's order byte for byte.
  ZodModel model = RichModel();
  auto& g = model.groups.emplace_back();
  const uint8_t vertexCodes[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x09, 0x10, 0x13, 0x16, 0x17};
  const uint8_t uvCodes[] = {0x00, 0x10, 0x11, 0x22, 0x23, 0x14, 0x35, 0x26};
  uint8_t seed = 10;
  for (uint8_t v : vertexCodes)
    for (uint8_t u : uvCodes) {
      ZodMesh m = PatternMesh(v, u, 2, seed++);
      m.materials.push_back(Material(seed, {}, {}));
      g.meshes.push_back(m);
    }
  std::vector<uint8_t> stored = BuildZodBlock(model, true);
  const std::vector<uint8_t> native = BuildZodBlock(model, false);
  ASSERT_NE(stored, native);
  ASSERT_TRUE(zokxZodSwapBlock(stored.data(), uint32_t(stored.size())));
  EXPECT_EQ(stored, native);
  EXPECT_TRUE(zokxZodCheckBlock(native.data(), uint32_t(native.size()), false));
}

TEST(ZodIndex, TablesReachEveryRecord) {
  ZodOffsets o;
  std::vector<uint8_t> block = BuildZodBlock(RichModel(), false, &o);
  zokxZod zod;
  ASSERT_TRUE(zod.Build(block.data(), uint32_t(block.size())));
  uint8_t* b = block.data();
  ASSERT_EQ(zod.GroupCount(), 2u);
  EXPECT_EQ(zod.MeshCount(0), 2u);
  EXPECT_EQ(zod.MeshCount(1), 1u);
  EXPECT_EQ(zod.MeshRecord(1, 0), b + o.meshRecords[2]);
  EXPECT_EQ(zod.MaterialCount(0, 1), 2u);
  EXPECT_EQ(zod.MaterialRecord(0, 1, 1), b + o.materialRecords[2]);
  // No textures: no table, and the parameters start behind the header.
  EXPECT_EQ(zod.GetTextureCount(0, 1, 0), 0);
  EXPECT_EQ(zod.groups[0].meshes[1].materials[0].textureRefs, nullptr);
  EXPECT_EQ(zod.ParamRecord(0, 1, 0, 0), b + o.materialRecords[1] + 32);
  EXPECT_EQ(zod.ParamCount(0, 1, 0), 1u);  // the single record of size 0
  EXPECT_EQ(zod.TextureEntry(0, 1, 1, 1), b + o.materialRecords[2] + 32 + 24);
  EXPECT_EQ(zod.ParamCount(0, 0, 0), 2u);
  EXPECT_STREQ(reinterpret_cast<const char*>(zod.StringTable() + U32(zod.ParamRecord(0, 0, 0, 1) + 4)), "ZO_x");
  EXPECT_EQ(zod.IndexData(1, 0), b + o.section[1] + 2 * (4 + 3));
  EXPECT_EQ(zod.Stream2Data(0, 1), b + o.section[3]);
  EXPECT_EQ(U16(zod.IndexData(1, 0) + 8), 4);

  // A second material offset of 0 ends the list even with a third behind it.
  testsupport::ZodPut32(block, o.meshRecords[1] + 20, 0, false);
  testsupport::ZodPut32(block, o.meshRecords[1] + 24, o.materialRecords[2], false);
  ASSERT_TRUE(zorxBuildZodIndex(&zod, block.data(), uint32_t(block.size())));
  EXPECT_EQ(zod.MaterialCount(0, 1), 1u);
}

TEST(ZodCheck, TruncatedOrInconsistentBlocksAreRefusedUntouched) {
  ZodOffsets o;
  const ZodModel model = RichModel();
  const std::vector<uint8_t> good = BuildZodBlock(model, true, &o);
  const uint32_t mesh0 = o.meshRecords[0], mesh1 = o.meshRecords[1], mat0 = o.materialRecords[0];
  const uint32_t size1 = o.section[2] - o.section[1], size2 = o.section[3] - o.section[2];
  struct Case {
    const char* name;
    uint32_t at;
    uint32_t value;
    int width;  // 2, 4, 1 (byte), 0: cut the block to `at` bytes
  };
  const Case cases[] = {
      {"shorter than a header", 40, 0, 0},
      {"cut inside the string table", uint32_t(good.size()) - 8, 0, 0},
      {"section sizes beyond the block", 24, 0x10000, 4},
      {"group count beyond section 0", 10, 400, 2},
      {"first mesh offset not behind the previous group's", 48 + 44, 48 * 3 + 48, 4},
      {"mesh count beyond section 0", 48 + 42, 900, 2},
      {"material offset beyond section 0", mesh0 + 16, 0x00FFFFF0, 4},
      {"material offset not aligned", mesh0 + 16, mat0 + 2, 4},
      {"material offset inside the header", mesh0 + 16, 8, 4},
      {"two meshes share a material", mesh1 + 16, mat0, 4},
      {"texture count beyond section 0", mat0 + 10, 5000, 2},
      {"parameter step shorter than its values", o.paramRecords[0], 16, 4},
      {"parameter step leaving section 0", o.paramRecords[0], 0x100000, 4},
      {"parameter value count beyond section 0", o.paramRecords[1] + 11, 255, 1},
      {"name offset beyond the block", o.paramRecords[0] + 4, 0x7FFF, 4},
      {"index range beyond section 1", mesh0 + 0, size1 - 2, 4},
      {"index count beyond section 1", mesh0 + 32, 0x7FFF, 2},
      {"index value beyond the vertex count", o.section[1] + 2, 4, 2},
      {"vertex range beyond section 2", mesh0 + 4, size2 - 4, 4},
      {"vertex count beyond section 2", mesh0 + 12, 0x4000, 2},
      {"skinned mark without a skin block", mesh0 + 34, 4, 2},
      {"skin block without the skinned mark", mesh1 + 34, 0, 2},
      {"skinned stream beyond section 3", mesh1 + 8, 8, 4},
      {"two meshes share indices", mesh1 + 0, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bad = good;
    if (c.width == 0)
      bad.resize(c.at);
    else if (c.width == 1)
      bad[c.at] = uint8_t(c.value);
    else if (c.width == 2)
      testsupport::ZodPut16(bad, c.at, uint16_t(c.value), true);
    else
      testsupport::ZodPut32(bad, c.at, c.value, true);
    const std::vector<uint8_t> before = bad;
    EXPECT_FALSE(zokxZodSwapBlock(bad.data(), uint32_t(bad.size())));
    EXPECT_EQ(bad, before);
    // The same fault in a native block fails the index builds.
    std::vector<uint8_t> native = BuildZodBlock(model, false);
    if (c.width == 0)
      native.resize(c.at);
    else if (c.width == 1)
      native[c.at] = uint8_t(c.value);
    else if (c.width == 2)
      testsupport::ZodPut16(native, c.at, uint16_t(c.value), false);
    else
      testsupport::ZodPut32(native, c.at, c.value, false);
    zokxZod zod;
    EXPECT_FALSE(zorxBuildZodIndex(&zod, native.data(), uint32_t(native.size())));
    EXPECT_EQ(zod.indexBuffer, nullptr);
  }
  std::vector<uint8_t> ok = good;
  EXPECT_TRUE(zokxZodSwapBlock(ok.data(), uint32_t(ok.size())));
}

TEST(StripJoin, RestartsBecomeDegenerateTriangles) {
  struct Case {
    const char* name;
    std::vector<uint16_t> in, out;
  };
  const Case cases[] = {
      {"odd count after the restart repeats the next index", {1, 2, 3, F, 4, 5, 6}, {1, 2, 3, 3, 4, 4, 4, 5, 6}},
      {"even count after the restart", {1, 2, F, 3, 4, 5}, {1, 2, 2, 3, 3, 4, 5}},
      {"no restart", {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"restart first is dropped", {F, 1, 2, 3}, {1, 2, 3}},
      {"restart last is dropped", {1, 2, 3, F}, {1, 2, 3}},
      {"repeated restarts count once", {1, 2, F, F, 3, 4}, {1, 2, 2, 3, 3, 4}},
      {"only restarts", {F, F}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint16_t> out(c.in.size() * 3 + 1, 0xAAAA);
    const uint32_t n = zorxJoinMeshIndices(c.in.data(), uint32_t(c.in.size()), out.data());
    EXPECT_EQ(zorxJoinMeshIndices(c.in.data(), uint32_t(c.in.size()), nullptr), n);
    out.resize(n);
    EXPECT_EQ(out, c.out);
  }
}

// A two-group model whose meshes have the given strips.
ZodModel StripModel(const std::vector<std::vector<uint16_t>>& strips) {
  ZodModel model;
  model.groups.resize(2);
  for (size_t i = 0; i < strips.size(); ++i) {
    ZodMesh m = PatternMesh(0x04, 0x12, 8, uint8_t(40 + i));
    m.indices = strips[i];
    m.materials.push_back(Material(uint32_t(i), {}, {ZodParam{"ZO_a", {1}}}));
    model.groups[i % 2].meshes.push_back(m);
  }
  return model;
}

TEST(StripJoin, JoinedBlockMovesTheDataBehindTheIndices) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint16_t>> strips;
    std::vector<std::vector<uint16_t>> joined;  // empty: no joined block
  };
  const Case cases[] = {
      {"no restart gives none", {{0, 1, 2, 3}, {4, 5, 6}}, {}},
      {"10 and 7 indices become 11 and 7: the section keeps its size",
       {{0, 1, 2, 3, F, 4, 5, 6, 7, 1}, {0, 1, 2, 3, 4, 5, 6}},
       {{0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 1}, {0, 1, 2, 3, 4, 5, 6}}},
      {"the section grows",
       {{0, 1, 2, F, 3, 4, 5, F, 6, 7, 0}, {1, 2, F, 3, 4}},
       {{0, 1, 2, 2, 3, 3, 3, 4, 5, 5, 6, 6, 6, 7, 0}, {1, 2, 2, 3, 3, 4}}},
      {"only end restarts: the section shrinks",
       {{F, F, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, F}, {F, 1, 2, 3}},
       {{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}, {1, 2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> block = BuildZodBlock(StripModel(c.strips), false);
    const std::vector<uint8_t> before = block;
    zokxZod zod;
    ASSERT_TRUE(zorxBuildZodIndex(&zod, block.data(), uint32_t(block.size())));
    uint32_t size = 0;
    uint8_t* joined = zorxJoinStrips(&zod, &size);
    EXPECT_EQ(block, before);
    if (c.joined.empty()) {
      EXPECT_EQ(joined, nullptr);
      continue;
    }
    ASSERT_NE(joined, nullptr);
    zokxZod out;
    ASSERT_TRUE(zorxBuildZodIndex(&out, joined, size));
    EXPECT_EQ(U32(joined + 4), U32(block.data() + 4) + size - uint32_t(block.size()));
    size_t mesh = 0;
    for (uint32_t g = 0; g < 2; ++g)
      for (uint32_t m = 0; m < out.MeshCount(g); ++m, ++mesh) {
        const size_t strip = g == 0 ? 0 : 1;  // mesh 0 in group 0, mesh 1 in group 1
        const std::vector<uint16_t>& want = c.joined[strip];
        ASSERT_EQ(U16(out.MeshRecord(g, m) + 32), want.size());
        std::vector<uint16_t> got(want.size());
        std::memcpy(got.data(), out.IndexData(g, m), got.size() * 2);
        EXPECT_EQ(got, want);
        // Vertex data and names followed the move.
        EXPECT_EQ(std::memcmp(out.Stream1Data(g, m), zod.Stream1Data(g, m), 8 * 24), 0);
        EXPECT_STREQ(reinterpret_cast<char*>(out.StringTable() + U32(out.ParamRecord(g, m, 0, 0) + 4)), "ZO_a");
      }
    std::free(joined);
  }
}

}  // namespace
