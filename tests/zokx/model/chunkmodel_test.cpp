// The model chunk: header layouts by version, the box, the distinct
// materials, the refusal of payloads that disagree with their ZOD block, and
// the preparation after loading (render settings, shader variants, outline
// values, model buffers under their own keys).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "effects/zokxshadermanager.h"
#include "faketextureservices.h"
#include "materialchunkwriter.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxchunkmodel.h"
#include "modelchunkwriter.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zodbuilder.h"
#include "zotbuilder.h"

namespace {

using testsupport::BuildZodBlock;
using testsupport::MaterialPayload;
using testsupport::ModelPayload;
using testsupport::TgbinWriter;
using testsupport::ZodMaterial;
using testsupport::ZodMesh;
using testsupport::ZodModel;
using testsupport::ZodParam;

// A triangle mesh (three vertices of a 16-byte position-and-normal layout)
// with one ZOD material per given shader id.
ZodMesh Triangle(std::vector<ZodMaterial> materials) {
  ZodMesh m;
  m.vertexCode = 0x04;
  m.uvCode = 0;
  m.vertexCount = 3;
  for (int v = 0; v < 3; ++v) {
    testsupport::ZodAppendF32(m.stream1, float(v));
    testsupport::ZodAppendF32(m.stream1, float(v % 2));
    testsupport::ZodAppendF32(m.stream1, 0.0f);
    testsupport::ZodAppendU32(m.stream1, 0);
  }
  m.indices = {0, 1, 2};
  m.materials = std::move(materials);
  return m;
}

ZodMaterial Shader(uint32_t id) {
  ZodMaterial mat;
  mat.shaderId = id;
  return mat;
}

// meshes[g] = the number of meshes of group g.
ZodModel Model(const std::vector<uint32_t>& meshes, uint32_t shader = 0x100) {
  ZodModel z;
  z.sphere[0] = 1.0f;
  z.sphere[3] = 4.0f;
  for (uint32_t n : meshes) {
    auto& g = z.groups.emplace_back();
    for (uint32_t i = 0; i < n; ++i) g.meshes.push_back(Triangle({Shader(shader)}));
  }
  return z;
}

std::vector<uint8_t> OneEntryMaterial() {
  MaterialPayload m;
  m.groups = {{}};  // one entry without textures
  return m.Bytes(99);
}

class ChunkModelTest : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    zokxChunkModel::InitThreadState();
  }
  void TearDown() override {
    TgbinParseFixture::TearDown();
    zokxChunkModel::TermThreadState();
  }
  static zokxChunkModel* FindModel(zokxTgbinDocument* d, const char* name) {
    return static_cast<zokxChunkModel*>(d->FindChunk(&zokxChunkTypeModel, name));
  }
  static zokxChunkMaterial* FindMaterial(zokxTgbinDocument* d, const char* name) {
    return static_cast<zokxChunkMaterial*>(d->FindChunk(&zokxChunkTypeMaterial, name));
  }
};

TEST_F(ChunkModelTest, HeaderLayoutsByVersion) {
  struct Case {
    const char* name;
    uint16_t version;
    uint16_t drawFlags;
    uint8_t kind, value;
    uint32_t storedWord;
    uint8_t wantKind, wantValue;
    uint32_t wantWord;  // in memory order
  };
  const uint32_t oneStored = 0x01000000u;  // the bytes 00 00 00 01 on a little-endian machine
  const Case cases[] = {
      {"v115 with box", 115, 0x0004, 9, 9, 7, 0, 0, 0xFFFFFFFFu},
      {"v116 kind and value at the end", 116, 0, 3, 5, 7, 3, 5, 0xFFFFFFFFu},
      {"v117 with box", 117, 0x0004, 16, 2, 7, 16, 2, 0xFFFFFFFFu},
      {"v118 stored word kept as stored", 118, 0x0005, 8, 6, 1, 8, 6, oneStored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", OneEntryMaterial(), 99);
    ModelPayload p;
    p.modelFlags = 0x0012;
    p.drawFlags = c.drawFlags;
    p.drawKind = c.kind;
    p.drawValue = c.value;
    p.storedWord = c.storedWord;
    p.coord = 0x00070003;  // low 16 bits kept
    p.boxMin[0] = -1.0f;
    p.boxMax[2] = 2.5f;
    p.zod = BuildZodBlock(Model({2}), true);
    p.materials = {{w.LocalIndex(mat), w.LocalIndex(mat)}};
    w.AddChunk("zokxChunkModel", "m", p.Bytes(c.version), c.version);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    zokxChunkModel* m = FindModel(d, "m");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->drawKind, c.wantKind);
    EXPECT_EQ(m->drawValue, c.wantValue);
    uint8_t stored[4];
    std::memcpy(stored, &m->storedWord, 4);
    uint32_t asStored;
    std::memcpy(&asStored, stored, 4);
    EXPECT_EQ(asStored, c.wantWord);
    EXPECT_EQ(m->coordIndex, 3u);
    EXPECT_EQ(m->drawFlags, c.drawFlags);
    EXPECT_EQ(m->modelFlags & 0x00FF, 0x0012);
    ASSERT_EQ(m->box != nullptr, (c.drawFlags & 4) != 0);
    if (m->box != nullptr) {
      zokxVector3 lo, hi;
      m->box->GetMin(lo);
      m->box->GetMax(hi);
      EXPECT_EQ(lo.x, -1.0f);
      EXPECT_EQ(hi.z, 2.5f);
    }
    EXPECT_EQ(m->sphere[0], 1.0f);
    EXPECT_EQ(m->sphere[3], 4.0f);
    ASSERT_EQ(m->groups.size(), 1u);
    EXPECT_EQ(m->groups[0].meshes.size(), 2u);
    EXPECT_EQ(m->groups[0].meshes[0].indexCount, 3u);
    EXPECT_EQ(m->meshCount, 2u);
    EXPECT_EQ(m->indexCount, 6u);
  }
}

TEST_F(ChunkModelTest, DistinctMaterialsCountOnceAndGrowPastSixtyFour) {
  struct Case {
    const char* name;
    uint32_t materials;  // distinct material chunks
    uint32_t meshes;     // meshes in one group, using them in turn
  };
  const Case cases[] = {{"two meshes share one material", 1, 2}, {"seventy materials", 70, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    std::vector<uint32_t> mats;
    for (uint32_t i = 0; i < c.materials; ++i)
      mats.push_back(w.AddChunk("zokxChunkMaterial", "mat" + std::to_string(i), OneEntryMaterial(), 99));
    ModelPayload p;
    p.zod = BuildZodBlock(Model({c.meshes}), true);
    p.materials.emplace_back();
    for (uint32_t i = 0; i < c.meshes; ++i) p.materials[0].push_back(w.LocalIndex(mats[i % mats.size()]));
    w.AddChunk("zokxChunkModel", "m", p.Bytes(118), 118);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    zokxChunkModel* m = FindModel(d, "m");
    ASSERT_EQ(m->materials.size(), c.materials);
    for (uint32_t i = 0; i < c.materials; ++i) EXPECT_EQ(m->materials[i], d->GetEntry(mats[i]));
  }
}

TEST_F(ChunkModelTest, PayloadsThatDisagreeWithTheirZodBlockAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint32_t> zodMeshes;
    std::vector<std::vector<uint32_t>> payloadMeshes;
    uint32_t zodSizeOverride;
  };
  const Case cases[] = {
      {"fewer groups than the block", {1, 1}, {{0}}, 0xFFFFFFFFu},
      {"more groups than the block", {1}, {{0}, {0}}, 0xFFFFFFFFu},
      {"a group with more meshes", {1}, {{0, 0}}, 0xFFFFFFFFu},
      {"a ZOD size beyond the file", {1}, {{0}}, 0x7FFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", OneEntryMaterial(), 99);
    ModelPayload p;
    p.zod = BuildZodBlock(Model(c.zodMeshes), true);
    for (const auto& g : c.payloadMeshes) p.materials.push_back(std::vector<uint32_t>(g.size(), w.LocalIndex(mat)));
    p.zodSizeOverride = c.zodSizeOverride;
    w.AddChunk("zokxChunkModel", "m", p.Bytes(118), 118);
    EXPECT_EQ(Parse(w.Write()), nullptr);
  }
}

TEST_F(ChunkModelTest, MaterialsTakeTheRenderSettingsOfTheirFirstZodMaterial) {
  zokxShaderManager::Create();
  struct Case {
    const char* name;
    uint16_t blend, cull;
    uint16_t wantBlend, wantCull;
  };
  const Case cases[] = {
      {"blend 0x0035 gives 5, no culling", 0x0035, 0, 5, 0},
      {"0x408 draws both faces", 0x0001, 0x408, 1, 0},
      {"0x404 culls front faces", 0, 0x404, 0, 1},
      {"any other value culls back faces", 0, 0x405, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZodModel z = Model({1});
    ZodMaterial& zm = z.groups[0].meshes[0].materials[0];
    zm.flags = 0x0024;
    zm.blendCodes = c.blend;
    zm.value14 = 0x77;
    zm.cull = c.cull;
    zm.slopeBias = 1.5f;
    zm.depthBias = -3.0f;
    TgbinWriter w;
    const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", OneEntryMaterial(), 99);
    ModelPayload p;
    p.zod = BuildZodBlock(z, true);
    p.materials = {{w.LocalIndex(mat)}};
    w.AddChunk("zokxChunkModel", "m", p.Bytes(118), 118);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    const zokxChunkMaterial* m = FindMaterial(d, "mat");
    EXPECT_EQ(m->renderValue, 0x0024);
    EXPECT_EQ(m->blendValue, c.wantBlend);
    EXPECT_EQ(m->secondValue, 0x77);
    EXPECT_EQ(m->cullCode, c.wantCull);
    float slope, depth;
    std::memcpy(&slope, &m->slopeBiasBits, 4);
    std::memcpy(&depth, &m->depthBiasBits, 4);
    EXPECT_EQ(slope, 1.5f);
    EXPECT_EQ(depth, -3.0f);
    EXPECT_EQ((FindModel(d, "m")->modelFlags & zokxChunkModel::kBlended) != 0, c.blend != 0);
  }
  zokxShaderManager::Destroy();
}

TEST_F(ChunkModelTest, PairsSharingAShaderIdInsideOneModelGetDistinctVariants) {
  zokxShaderManager::Create();
  struct Case {
    const char* name;
    bool oneModel;
  };
  for (const Case& c : {Case{"one model uses both", true}, Case{"each model uses one", false}}) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    const uint32_t a = w.AddChunk("zokxChunkMaterial", "a", OneEntryMaterial(), 99);
    const uint32_t b = w.AddChunk("zokxChunkMaterial", "b", OneEntryMaterial(), 99);
    if (c.oneModel) {
      ModelPayload p;
      p.zod = BuildZodBlock(Model({2}, 0x2F000), true);
      p.materials = {{w.LocalIndex(a), w.LocalIndex(b)}};
      w.AddChunk("zokxChunkModel", "m", p.Bytes(118), 118);
    } else {
      for (uint32_t mat : {a, b}) {
        ModelPayload p;
        p.zod = BuildZodBlock(Model({1}, 0x2F000), true);
        p.materials = {{w.LocalIndex(mat)}};
        w.AddChunk("zokxChunkModel", mat == a ? "m1" : "m2", p.Bytes(118), 118);
      }
    }
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    const uint32_t idA = FindMaterial(d, "a")->textureGroups[0].shaderId;
    const uint32_t idB = FindMaterial(d, "b")->textureGroups[0].shaderId;
    EXPECT_EQ(idA & 0x00FFFFFFu, 0x2F000u);
    EXPECT_EQ(idB & 0x00FFFFFFu, 0x2F000u);
    if (c.oneModel) {
      EXPECT_NE(idA & 0x03000000u, idB & 0x03000000u);
    } else {
      EXPECT_EQ(idA, 0x2F000u);
      EXPECT_EQ(idB, 0x2F000u);
      EXPECT_EQ(FindMaterial(d, "a")->textureGroups[0].shaderFlags, 0);
    }
  }
  zokxShaderManager::Destroy();
}

TEST_F(ChunkModelTest, OutlineValuesComeFromParametersWithValues) {
  ZodModel z = Model({2}, 0x300);
  z.groups[0].meshes[0].materials[0].params = {ZodParam{"ZO_outlineID", {0x3F000000u}}};
  z.groups[0].meshes[1].materials[0].shaderId = 0x301;
  z.groups[0].meshes[1].materials[0].params = {ZodParam{"ZO_outlineID", {}}};  // no values: ignored
  TgbinWriter w;
  const uint32_t a = w.AddChunk("zokxChunkMaterial", "a", OneEntryMaterial(), 99);
  const uint32_t b = w.AddChunk("zokxChunkMaterial", "b", OneEntryMaterial(), 99);
  ModelPayload p;
  p.zod = BuildZodBlock(z, true);
  p.materials = {{w.LocalIndex(a), w.LocalIndex(b)}};
  w.AddChunk("zokxChunkModel", "m", p.Bytes(118), 118);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  const zokxChunkModel* m = FindModel(d, "m");
  uint32_t out[4] = {9, 9, 9, 9};
  ASSERT_TRUE(m->FindOutline(out, 0, 0x300));
  EXPECT_EQ(out[0], 0x3F000000u);
  EXPECT_EQ(out[3], 0u);
  uint32_t untouched[4] = {9, 9, 9, 9};
  EXPECT_FALSE(m->FindOutline(untouched, 1, 0x301));
  EXPECT_EQ(untouched[0], 9u);
  EXPECT_FALSE(m->FindOutline(untouched, 0, 0x301));
}

// Records the buffer registrations of the model chunks.
struct BufferLog {
  static std::vector<uint32_t> made, released, modes;
  static bool Register(uint32_t key, void*, uint32_t, uint32_t mode, uint64_t figures[3]) {
    made.push_back(key);
    modes.push_back(mode);
    figures[0] = 64;
    return true;
  }
  static void Release(uint32_t key) { released.push_back(key); }
};
std::vector<uint32_t> BufferLog::made, BufferLog::released, BufferLog::modes;

TEST_F(ChunkModelTest, EveryModelGetsBuffersUnderAKeyOfItsOwn) {
  zokxChunkModelVertex::Hooks hooks;
  hooks.registerBuffer = &BufferLog::Register;
  hooks.releaseBuffer = &BufferLog::Release;
  zokxChunkModelVertex::SetHooks(hooks);
  BufferLog::made.clear();
  BufferLog::released.clear();
  BufferLog::modes.clear();
  {
    TgbinWriter w;
    const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", OneEntryMaterial(), 99);
    for (const char* name : {"m1", "m2"}) {
      ModelPayload p;
      p.zod = BuildZodBlock(Model({1}), true);
      p.materials = {{w.LocalIndex(mat)}};
      w.AddChunk("zokxChunkModel", name, p.Bytes(118), 118);
    }
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    const zokxChunkModel* m1 = FindModel(d, "m1");
    const zokxChunkModel* m2 = FindModel(d, "m2");
    ASSERT_EQ(BufferLog::made.size(), 2u);
    EXPECT_NE(m1->modelKey, 0u);
    EXPECT_NE(m1->modelKey, m2->modelKey);
    EXPECT_EQ(BufferLog::modes[0], zokxChunkModelVertex::kModeFreeCopy);
    EXPECT_EQ(m1->zodBlock, nullptr);  // freed once the buffers exist
    EXPECT_EQ(m1->zod, nullptr);
    for (zokxTgbinDocument* doc : docs_) zokxDestroy(doc);
    docs_.clear();
  }
  EXPECT_EQ(BufferLog::released, BufferLog::made);
  zokxChunkModelVertex::SetHooks(zokxChunkModelVertex::Hooks{});
}

TEST_F(ChunkModelTest, TexturesWithoutAnIdAreRegisteredOnceAndReleasedWithTheModel) {
  zokxTextureIdManager::Create(16);
  testsupport::FakeTextureServices gpu;
  zokxChunkModelVertex::Hooks hooks;
  hooks.registerBuffer = &BufferLog::Register;
  hooks.releaseBuffer = &BufferLog::Release;
  zokxChunkModelVertex::SetHooks(hooks);
  zokxChunkModelVertex::SetSystemOptionFlags(1);  // keep the ZOD block to look at it
  {
    testsupport::ZotTexture t;
    t.width = t.height = 8;
    t.format = 3;
    t.levels = testsupport::ZotLevels(0, 3, 8, 8, false, 1, 0x80);
    TgbinWriter w;
    const uint32_t tex = w.AddChunk("zokxChunkTexture", "tex",
                                    testsupport::TextureChunkPayload(testsupport::ZotBigEndian(0, {t})), 0, "t.tgbin");
    MaterialPayload material;
    material.groups = {{w.LocalIndex(tex), w.LocalIndex(tex)}};
    const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", material.Bytes(99), 99);
    ZodModel z = Model({1});
    // Slot 0 has no id yet; slot 1 already names a texture.
    z.groups[0].meshes[0].materials[0].textures = {testsupport::ZodTexture{}, testsupport::ZodTexture{0x1234}};
    testsupport::ZodOffsets offsets;
    ModelPayload p;
    p.zod = BuildZodBlock(z, true, &offsets);
    p.materials = {{w.LocalIndex(mat)}};
    w.AddChunk("zokxChunkModel", "m", p.Bytes(118), 118);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    const zokxChunkModel* m = FindModel(d, "m");
    ASSERT_NE(m->zodBlock, nullptr);
    ASSERT_EQ(m->textures.size(), 1u);
    uint32_t ids[2];
    std::memcpy(ids, m->zodBlock + offsets.materialRecords[0] + 32, 4);
    std::memcpy(ids + 1, m->zodBlock + offsets.materialRecords[0] + 32 + 24, 4);
    EXPECT_EQ(ids[0], zokxTextureIdManager::Get()->Find("t.tgbin", "tex"));
    EXPECT_NE(ids[0], 0u);
    EXPECT_EQ(ids[1], 0x1234u);
    // The texture chunk's own reference and the model's.
    EXPECT_EQ(zokxTextureIdManager::Get()->GetReferenceCount("t.tgbin", "tex"), 2u);
    const auto* texture = static_cast<const zokxChunkTexture*>(d->GetEntry(tex)->GetChunk());
    const bool pattern = texture->GetId() != 0 && texture->GetId() < kZokxTextureIdSingle;
    EXPECT_EQ((m->modelFlags & zokxChunkModel::kPatternTextures) != 0, pattern);
    for (zokxTgbinDocument* doc : docs_) zokxDestroy(doc);
    docs_.clear();
  }
  EXPECT_EQ(zokxTextureIdManager::Get()->GetReferenceCount("t.tgbin", "tex"), 0u);
  zokxChunkModelVertex::SetSystemOptionFlags(0);
  zokxChunkModelVertex::SetHooks(zokxChunkModelVertex::Hooks{});
  zokxTextureIdManager::Destroy();
}

}  // namespace
