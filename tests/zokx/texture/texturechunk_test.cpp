// Texture chunks loaded from container files: ids, registration, the
// cel-shading texture, mip repair before creation, failures.
#include <gtest/gtest.h>

#include <cstring>

#include "faketextureservices.h"
#include "renderbridge/zokxzotformat.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zotbuilder.h"

using namespace testsupport;

namespace {

ZotTexture Tex(uint16_t w, uint16_t h, uint8_t format, uint8_t mips, uint32_t id = 0) {
  ZotTexture t;
  t.width = w;
  t.height = h;
  t.format = format;
  t.mips = mips;
  t.id = id;
  t.levels = ZotLevels(0, format, w, h, false, mips, 0x33);
  return t;
}

class TextureChunkTest : public TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    zokxTextureIdManager::Create(16);
  }
  void TearDown() override {
    TgbinParseFixture::TearDown();  // releases the chunks' ids
    zokxTextureIdManager::Destroy();
  }
  zokxChunkTexture* LoadOne(const std::string& name, const std::vector<uint8_t>& payload,
                            const std::string& path = "data/chr/t.tgbin") {
    TgbinWriter w;
    w.AddChunk("zokxChunkTexture", name, payload, 0, path);
    zokxTgbinDocument* d = Parse(w.Write());
    if (!d) return nullptr;
    doc = d;
    return static_cast<zokxChunkTexture*>(d->FindChunk(&zokxChunkTypeTexture, name.c_str()));
  }
  FakeTextureServices gpu;
  zokxTgbinDocument* doc = nullptr;
};

}  // namespace

TEST_F(TextureChunkTest, CelShadeTextureHasItsFixedId) {
  zokxChunkTexture* t = LoadOne("celshade", TextureChunkPayload(ZotBigEndian(0, {Tex(8, 8, 14, 1)})));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetId(), 0x10000001u);
  EXPECT_EQ(t->registered, 0u);
  EXPECT_EQ(zokxTextureIdManager::Get()->Find("data/chr/t.tgbin", "celshade"), 0u);
  ASSERT_EQ(gpu.creations.size(), 1u);
  EXPECT_EQ(gpu.creations[0].baseId, 0x10000001u);
  EXPECT_EQ(gpu.creations[0].flags & 1u, 1u);
  // The record's id block was given the id.
  zokxZotRecord r;
  ASSERT_TRUE(zokxZotLocateRecord(gpu.creations[0].container.data(),
                                  static_cast<uint32_t>(gpu.creations[0].container.size()), 0, &r));
  EXPECT_EQ(r.TextureId(), 0x10000001u);
}

TEST_F(TextureChunkTest, SingleAndMultiTextureIds) {
  zokxChunkTexture* one = LoadOne("face", TextureChunkPayload(ZotBigEndian(0, {Tex(4, 4, 0, 1)}), 7, 0x1234, 0x5678));
  ASSERT_NE(one, nullptr);
  EXPECT_NE(one->GetBaseId() & kZokxTextureIdSingle, 0u);
  EXPECT_EQ(one->registered, 1u);
  EXPECT_EQ(one->GetTextureCount(), 1);
  EXPECT_EQ(one->headerByte, 7);
  EXPECT_EQ(one->headerValue2, 0x1234);
  EXPECT_EQ(one->headerValue4, 0x5678);
  EXPECT_EQ(zokxTextureIdManager::Get()->Find("data/chr/t.tgbin", "face"), one->GetBaseId());

  zokxChunkTexture* three =
      LoadOne("pattern", TextureChunkPayload(ZotBigEndian(0, {Tex(4, 4, 0, 1), Tex(4, 4, 0, 1), Tex(4, 4, 0, 1)})),
              "data/chr/u.tgbin");
  ASSERT_NE(three, nullptr);
  const uint32_t base = three->GetBaseId();
  EXPECT_EQ(base & kZokxTextureIdSingle, 0u);
  EXPECT_EQ(three->GetTextureCount(), 3);
  const auto& c = gpu.creations.back();
  EXPECT_EQ(c.baseId, base);
  EXPECT_EQ(c.group, doc->GetTextureGroupId());
  uint32_t expect[3] = {0, base + 1, base + 2};  // the first record's block keeps 0
  for (uint32_t i = 0; i < 3; ++i) {
    zokxZotRecord r;
    ASSERT_TRUE(zokxZotLocateRecord(const_cast<uint8_t*>(c.container.data()), static_cast<uint32_t>(c.container.size()),
                                    i, &r));
    EXPECT_EQ(r.TextureId(), expect[i]);
  }
  // Pattern animation shows another texture under the base id.
  EXPECT_TRUE(three->SetIndex(2));
  EXPECT_EQ(three->GetId(), base + 2);
  ASSERT_EQ(gpu.aliases.size(), 1u);
  EXPECT_EQ(gpu.aliases[0], std::make_pair(base, base + 2));
  gpu.aliasResult = false;
  EXPECT_FALSE(three->SetIndex(1));
  EXPECT_EQ(three->GetId(), base + 2);
  EXPECT_FALSE(three->SetIndex(256));
}

TEST_F(TextureChunkTest, RecordWithItsOwnIdKeepsIt) {
  zokxChunkTexture* t = LoadOne("own", TextureChunkPayload(ZotBigEndian(0, {Tex(4, 4, 0, 1, 0x10000123)})));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->registered, 0u);
  ASSERT_EQ(gpu.creations.size(), 1u);
  EXPECT_EQ(gpu.creations[0].baseId, 0x10000123u);
  EXPECT_EQ(gpu.creations[0].flags & 1u, 0u) << "each record's own id";
}

TEST_F(TextureChunkTest, ContainerLackingLevelsIsRepairedBeforeCreation) {
  ZotTexture t = Tex(256, 256, 0, 9);
  t.levels.resize(6);
  ASSERT_NE(LoadOne("mips", TextureChunkPayload(ZotBigEndian(0, {t}))), nullptr);
  ASSERT_EQ(gpu.creations.size(), 1u);
  zokxZotRecord r;
  auto& c = gpu.creations[0].container;
  ASSERT_TRUE(zokxZotLocateRecord(c.data(), static_cast<uint32_t>(c.size()), 0, &r));
  EXPECT_EQ(r.mipCount, 6);
  EXPECT_EQ(doc->GetTextureTally().count, 1u);
  EXPECT_EQ(doc->GetTextureTally().sizes[0], 100u);
}

TEST_F(TextureChunkTest, FailedCreationMarksTheDocumentAndKeepsTheId) {
  gpu.createResult = -1;
  zokxChunkTexture* t = LoadOne("bad", TextureChunkPayload(ZotBigEndian(0, {Tex(4, 4, 0, 1)})));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(doc->GetTextureErrorFlags() & 1u, 1u);
  EXPECT_NE(zokxTextureIdManager::Get()->Find("data/chr/t.tgbin", "bad"), 0u);
}

TEST_F(TextureChunkTest, BrokenContainersCreateNothing) {
  std::vector<uint8_t> good = ZotBigEndian(0, {Tex(4, 4, 0, 1)});
  std::vector<uint8_t> badTotal = good;
  badTotal[16] = 0x7F;
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'X';
  for (const auto& container : {badTotal, badMagic}) {
    zokxChunkTexture* t = LoadOne("broken", TextureChunkPayload(container));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetId(), 0u);
    EXPECT_EQ(t->registered, 0u);
  }
  EXPECT_TRUE(gpu.creations.empty());
  // A container size past the file's end fails the file rather than
  // allocating for it.
  std::vector<uint8_t> huge = TextureChunkPayload(good);
  huge[8] = 0x7F;
  TgbinWriter w;
  w.AddChunk("zokxChunkTexture", "huge", huge);
  EXPECT_EQ(Parse(w.Write()), nullptr);
}

TEST_F(TextureChunkTest, DestroyingTheDocumentReleasesTheId) {
  {
    TgbinWriter w;
    w.AddChunk("zokxChunkTexture", "face", TextureChunkPayload(ZotBigEndian(0, {Tex(4, 4, 0, 1)})), 0, "p/a.tgbin");
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(zokxTextureIdManager::Get()->GetReferenceCount("p/a.tgbin", "face"), 1u);
    docs_.pop_back();
    zokxDestroy(d);
  }
  EXPECT_EQ(zokxTextureIdManager::Get()->Find("p/a.tgbin", "face"), 0u);
}
