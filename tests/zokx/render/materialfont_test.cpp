// Material, font and nub chunks.
#include <gtest/gtest.h>

#include <cstring>

#include "faketextureservices.h"
#include "file/zokxtexturegroupidpool.h"
#include "materialchunkwriter.h"
#include "memory/zokxmemory.h"
#include "render/zokxchunkfont.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxmaterial.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zokxfontglyph.h"
#include "zotbuilder.h"

using namespace testsupport;

namespace {

class MaterialFontTest : public TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    zokxTextureIdManager::Create(16);
  }
  void TearDown() override {
    TgbinParseFixture::TearDown();
    zokxTextureIdManager::Destroy();
  }
  template <class T>
  T* LoadOne(const char* type, const std::vector<uint8_t>& payload, uint16_t version = 0) {
    TgbinWriter w;
    w.AddChunk(type, "one", payload, version, "data/ui/f.tgbin");
    zokxTgbinDocument* d = Parse(w.Write());
    return d ? static_cast<T*>(d->FindChunk(zokxFindChunkType(type), "one")) : nullptr;
  }
  FakeTextureServices gpu;
};

std::vector<uint8_t> FontTable() {
  return GlyphTable({{0x41, 10, 20, 64, -64, 640, 9, 12}, {0x42, 30}, {0x3042, 50}}, 24, true);
}
std::vector<uint8_t> FontTexture() {
  ZotTexture t;
  t.width = t.height = 8;
  t.format = 3;
  t.levels = ZotLevels(0, 3, 8, 8, false, 1, 0x80);
  return ZotBigEndian(0, {t});
}

}  // namespace

TEST_F(MaterialFontTest, MaterialHeaderByVersion) {
  struct Case {
    uint16_t version;
    uint8_t opacity;
    float value;
    uint32_t flags;
    float expectOpacity, expectValue;
    uint32_t expectFlags;
  };
  const Case cases[] = {
      {96, 51, 2.0f, 1, 204 / 255.0f, 1.0f, 0}, {97, 51, 2.0f, 1, 51 / 255.0f, 2.0f, 0},
      {98, 255, 0.5f, 1, 1.0f, 0.5f, 0},        {99, 51, 2.0f, 0, 51 / 255.0f, 2.0f, 0},
      {120, 0, 3.0f, 0x70, 0.0f, 3.0f, 0x70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    MaterialPayload p;
    p.opacity = c.opacity;
    p.value = c.value;
    p.flags = c.version >= 99 ? c.flags : 0;
    p.pair[0] = 1.5f;
    p.pair[1] = 2.5f;
    p.paramC = 3.5f;
    p.paramD = 4.5f;
    auto* m = LoadOne<zokxChunkMaterial>("zokxChunkMaterial", p.Bytes(c.version), c.version);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->opacity, c.expectOpacity);
    EXPECT_FLOAT_EQ(m->materialValue, c.expectValue);
    EXPECT_EQ(m->materialFlags, c.expectFlags);
    EXPECT_FLOAT_EQ(m->paramPair[1], c.expectFlags & 16 ? 2.5f : 0.0f);
    EXPECT_FLOAT_EQ(m->paramC, c.expectFlags & 32 ? 3.5f : 0.0f);
    EXPECT_FLOAT_EQ(m->paramD, c.expectFlags & 64 ? 4.5f : 0.0f);
  }
}

TEST_F(MaterialFontTest, MaterialTransformsGroupsAndInstance) {
  MaterialPayload p;
  p.flags = 0x05;  // transforms 0 and 2
  for (int t = 0; t < 4; ++t)
    for (int k = 0; k < 4; ++k) p.transforms[t][k] = float(10 * t + k + 1);
  TgbinWriter w;
  const uint32_t tex = w.AddChunk("zokxChunkTexture", "tex", TextureChunkPayload(FontTexture()), 0, "m.tgbin");
  p.groups = {{w.LocalIndex(tex), w.LocalIndex(tex)}, {}, {w.LocalIndex(tex)}};
  w.AddChunk("zokxChunkMaterial", "mat", p.Bytes(120), 120, "m.tgbin");
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* m = static_cast<zokxChunkMaterial*>(d->FindChunk(&zokxChunkTypeMaterial, "mat"));
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->uvOffsets[0][0], 1);
  EXPECT_FLOAT_EQ(m->uvScales[0][1], 4);
  EXPECT_FLOAT_EQ(m->uvOffsets[2][1], 22);
  EXPECT_FLOAT_EQ(m->uvOffsets[1][0], 0);
  EXPECT_FLOAT_EQ(m->uvScales[1][0], 1);
  EXPECT_FLOAT_EQ(m->uvScales[3][1], 1);
  ASSERT_EQ(m->groupCount, 3);
  EXPECT_EQ(m->textureGroups[0].entryCount, 2);
  EXPECT_EQ(m->textureGroups[1].entries, nullptr);
  ASSERT_NE(m->textureGroups[2].entries, nullptr);
  EXPECT_EQ(m->textureGroups[2].entries[0]->GetChunk(), d->FindChunk(&zokxChunkTypeTexture, "tex"));

  auto* material = static_cast<zokxMaterial*>(m->CreateInstance(nullptr));
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->outline, m->opacity * 255.0f);
  EXPECT_FLOAT_EQ(material->values[5], 22);  // offset v of transform 2
  EXPECT_FLOAT_EQ(material->values[8], 3);   // scale u of transform 0
  zokxDestroy(material);
}

TEST_F(MaterialFontTest, GroupCountKeepsItsLowByte) {
  MaterialPayload p;
  p.groups.assign(300, {});
  auto* m = LoadOne<zokxChunkMaterial>("zokxChunkMaterial", p.Bytes(99), 99);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->groupCount, 44);
  EXPECT_EQ(m->groupTotal, 300u);
  // A count the file cannot hold fails the load before allocating.
  MaterialPayload lying;
  lying.groupCountOverride = 60000;
  TgbinWriter w;
  w.AddChunk("zokxChunkMaterial", "x", lying.Bytes(99), 99);
  EXPECT_EQ(Parse(w.Write()), nullptr);
}

TEST_F(MaterialFontTest, NubKeepsItsBytes) {
  auto* n = LoadOne<zokxChunkNub>("zokxChunkNub", NubPayload({1, 2, 3, 250}));
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->nubSize, 4u);
  EXPECT_EQ(n->nubData[3], 250);
}

TEST_F(MaterialFontTest, FontLoadsAndFindsGlyphs) {
  auto* f = LoadOne<zokxChunkFont>("zokxChunkFont", FontChunkPayload(FontTable(), FontTexture()));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->fontValue, 0);
  EXPECT_FLOAT_EQ(f->halfSize, 12.0f);
  EXPECT_FLOAT_EQ(f->sizeC, 24.0f);
  EXPECT_NE(f->textureHandle, 0u);
  EXPECT_EQ(zokxTextureIdManager::Get()->Find("data/ui/f.tgbin", "one"), f->textureHandle);
  ASSERT_EQ(gpu.creations.size(), 1u);
  EXPECT_EQ(gpu.creations[0].baseId, f->textureHandle);
  EXPECT_EQ(gpu.creations[0].flags, 1u);
  EXPECT_EQ(gpu.creations[0].fourth, f->textureIndex);
  EXPECT_EQ(f->fontBinding.textureIndex, f->textureIndex);

  const zokxFontGlyph* a = zokxFontFindGlyph(f->fontBinding.glyphTable, 'A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->u, 10);
  EXPECT_EQ(a->v, 20);
  EXPECT_EQ(a->bearingY, -64);
  EXPECT_EQ(a->advance, 640);
  EXPECT_EQ(a->width, 9);
  EXPECT_EQ(a->texture, f->textureHandle);
  ASSERT_NE(zokxFontFindGlyph(f->fontBinding.glyphTable, 0x3042), nullptr);
  EXPECT_EQ(zokxFontFindGlyph(f->fontBinding.glyphTable, 'C'), nullptr);
}

TEST_F(MaterialFontTest, FontReleasesItsTextureWithTheDocument) {
  TgbinWriter w;
  w.AddChunk("zokxChunkFont", "f", FontChunkPayload(FontTable(), FontTexture()), 0, "p.tgbin");
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  const int32_t index = static_cast<zokxChunkFont*>(d->FindChunk(&zokxChunkTypeFont, "f"))->textureIndex;
  docs_.clear();
  zokxDestroy(d);
  EXPECT_EQ(zokxTextureIdManager::Get()->Find("p.tgbin", "f"), 0u);
  ASSERT_EQ(gpu.releasedGroups.size(), 1u);
  EXPECT_EQ(gpu.releasedGroups[0], index);
}

TEST_F(MaterialFontTest, FontFailures) {
  // A glyph table whose count runs past its size is not bound.
  std::vector<uint8_t> table = FontTable();
  table[8] = 0x01;  // count 0x01000003
  auto* bad = LoadOne<zokxChunkFont>("zokxChunkFont", FontChunkPayload(table, FontTexture()));
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->fontBinding.glyphTable, nullptr);
  EXPECT_EQ(bad->textureHandle, 0u);
  EXPECT_NE(bad->fontValue, 0);

  // With the texture index pool exhausted the font gets no texture.
  std::vector<int32_t> taken;
  for (int32_t id; (id = zokxTextureGroupIdPool::Instance().Take()) >= 0;) taken.push_back(id);
  auto* none = LoadOne<zokxChunkFont>("zokxChunkFont", FontChunkPayload(FontTable(), FontTexture()));
  for (int32_t id : taken) zokxTextureGroupIdPool::Instance().Give(id);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->textureHandle, 0u);
  EXPECT_EQ(none->sizeA, 0.0f);

  // A failed creation fails the font.
  gpu.createResult = -1;
  auto* failed = LoadOne<zokxChunkFont>("zokxChunkFont", FontChunkPayload(FontTable(), FontTexture()));
  ASSERT_NE(failed, nullptr);
  EXPECT_NE(failed->fontValue, 0);
}
