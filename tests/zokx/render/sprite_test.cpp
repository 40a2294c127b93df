// Sprite chunks, sprite animation chunks, the second sprite format and the
// sprite objects built from them.
#include <gtest/gtest.h>

#include <cstring>

#include "materialchunkwriter.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkmaterial.h"
#include "render/zokxchunksprite.h"
#include "model/zokxmaterial.h"
#include "effects/zokxshadermanager.h"
#include "render/zokxsprite.h"
#include "render/zokxspriteanm.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

using namespace testsupport;

namespace {

SpritePayload TwoPartSprite() {
  SpritePayload s;
  s.parts.resize(2);
  s.parts[0].value = 0x11223344;
  s.parts[0].values[7] = 0xBEEF;
  s.parts[0].u = {{1, 2}, {3, 4}};
  s.parts[1].v = {{5, 6}};
  s.points = {{-10, 5}, {20, -5}};
  s.width = 64;
  s.height = 32;
  return s;
}

class SpriteTest : public TgbinParseFixture {
 protected:
  template <class T>
  T* LoadOne(const char* type, const std::vector<uint8_t>& payload, uint16_t version = 0) {
    TgbinWriter w;
    w.AddChunk(type, "one", payload, version);
    zokxTgbinDocument* d = Parse(w.Write());
    return d ? static_cast<T*>(d->FindChunk(zokxFindChunkType(type), "one")) : nullptr;
  }
};

}  // namespace

TEST_F(SpriteTest, SpriteChunkByVersion) {
  for (uint16_t version : {111, 112}) {
    SCOPED_TRACE(version);
    auto* s = LoadOne<zokxChunkSprite>("zokxChunkSprite", TwoPartSprite().Bytes(version), version);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->spriteWidth, version >= 112 ? 64 : 0);
    EXPECT_EQ(s->spriteHeight, version >= 112 ? 32 : 0);
    ASSERT_EQ(s->partCount, 2);
    EXPECT_EQ(s->parts[0].value, 0x11223344u);
    EXPECT_EQ(s->parts[0].values[7], 0xBEEF);
    ASSERT_EQ(s->parts[0].countU, 2);
    EXPECT_EQ(s->parts[0].entriesU[1][1], 4);
    EXPECT_EQ(s->parts[0].entriesV, nullptr);
    EXPECT_EQ(s->parts[1].entriesV[0][0], 5);
    EXPECT_EQ(s->pointsWidth, 30);
    EXPECT_EQ(s->pointsHeight, 10);
  }
  // No points: width and height 1 (the start values' difference).
  auto* empty = LoadOne<zokxChunkSprite>("zokxChunkSprite", SpritePayload().Bytes(112), 112);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->pointsWidth, 1);
  EXPECT_EQ(empty->pointsHeight, 1);
}

TEST_F(SpriteTest, SpriteAnimationTracks) {
  SpriteAnmPayload p;
  SpriteAnmPayload::Track t0;
  t0.partId = 3;
  t0.extraFlags = 0x10;  // bit 4 reads nothing
  t0.blocks = {{0, 2, {1, 2, 3, 4, 5, 6}}};
  SpriteAnmPayload::Track t1;
  t1.partId = 4;
  t1.blocks = {{2, 0, {0x1234}}, {5, 4, {1, 2, 3, 4, 5}}, {3, 1, {7, 8}}};
  p.tracks = {t0, t1};
  TgbinWriter w;
  const uint32_t sprite = w.AddChunk("zokxChunkSprite", "spr", TwoPartSprite().Bytes(112), 112);
  p.spriteIndex = w.LocalIndex(sprite);
  w.AddChunk("zokxChunkSpriteAnm", "anm", p.Bytes());
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* a = static_cast<zokxChunkSpriteAnm*>(d->FindChunk(&zokxChunkTypeSpriteAnm, "anm"));
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->trackCount, 2u);
  EXPECT_EQ(a->tracks[0].partId, 3);
  EXPECT_EQ(a->tracks[0].slots[0].lastKey, 2);
  EXPECT_EQ(a->tracks[0].slots[4].keys, nullptr);
  uint32_t word;
  std::memcpy(&word, a->tracks[0].slots[0].keys + 20, 4);
  EXPECT_EQ(word, 6u);
  EXPECT_EQ(a->tracks[1].slots[2].lastKey, 0) << "n = 0 holds one key";
  uint16_t half;
  std::memcpy(&half, a->tracks[1].slots[2].keys, 2);
  EXPECT_EQ(half, 0x1234);
  std::memcpy(&word, a->tracks[1].slots[3].keys + 4, 4);
  EXPECT_EQ(word, 8u);
  EXPECT_EQ(a->length, 400u);
  EXPECT_EQ(a->spriteEntry->GetChunk(), d->FindChunk(&zokxChunkTypeSprite, "spr"));
}

TEST_F(SpriteTest, SpriteAnimationWalkStaysInItsData) {
  SpriteAnmPayload p;
  SpriteAnmPayload::Track t;
  t.blocks = {{0, 1000, {1, 2}}};  // claims 1001 keys, holds one
  SpriteAnmPayload::Track after;
  after.blocks = {{3, 0, {5}}};
  p.tracks = {t, after};
  auto* a = LoadOne<zokxChunkSpriteAnm>("zokxChunkSpriteAnm", p.Bytes());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tracks[0].slots[0].keys, nullptr);
  EXPECT_EQ(a->tracks[1].slots[3].keys, nullptr) << "the walk ends at the broken block";
  EXPECT_EQ(a->length, 0u);
  // More tracks than the data can hold fails the load.
  SpriteAnmPayload many;
  many.trackCountOverride = 100;
  TgbinWriter w;
  w.AddChunk("zokxChunkSpriteAnm", "x", many.Bytes());
  EXPECT_EQ(Parse(w.Write()), nullptr);
}

TEST_F(SpriteTest, SpriteObjects) {
  TgbinWriter w;
  const uint32_t a = w.AddChunk("zokxChunkSprite", "a", TwoPartSprite().Bytes(112), 112);
  SpritePayload three = TwoPartSprite();
  three.parts.resize(3);
  three.points.push_back({0, 0});
  const uint32_t b = w.AddChunk("zokxChunkSprite", "b", three.Bytes(112), 112);
  w.AddChunk("zokxChunkSprite", "none", SpritePayload().Bytes(112), 112);
  SpriteAnmPayload anm;
  anm.spriteIndex = w.LocalIndex(a);
  anm.tracks.resize(1);
  anm.tracks[0].blocks = {{3, 5, {1, 2, 3, 4, 5, 6}}};
  w.AddChunk("zokxChunkSpriteAnm", "anm", anm.Bytes());
  anm.spriteIndex = w.LocalIndex(b);
  w.AddChunk("zokxChunkSpriteAnm", "anm2", anm.Bytes());
  (void)b;
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* ca = static_cast<zokxChunkSprite*>(d->FindChunk(&zokxChunkTypeSprite, "a"));
  auto* cb = static_cast<zokxChunkSprite*>(d->FindChunk(&zokxChunkTypeSprite, "b"));

  auto* s = static_cast<zokxSprite*>(ca->CreateInstance(nullptr));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetChunk(), ca);
  EXPECT_FLOAT_EQ(s->size[0], 64);
  EXPECT_FLOAT_EQ(s->size[1], 32);
  EXPECT_EQ(s->value1, 15968u);
  EXPECT_EQ(s->GetPartCount(), 2u);
  EXPECT_EQ(s->GetPointCount(), 2u);
  EXPECT_FLOAT_EQ(s->GetParts()[1].scale[0], 1);
  EXPECT_FLOAT_EQ(s->GetParts()[1].colour[3], 1);
  s->GetParts()[0].offset[0] = 9;
  s->dirty = 0;
  s->SetChunk(ca);  // the same chunk keeps the arrays
  EXPECT_FLOAT_EQ(s->GetParts()[0].offset[0], 9);
  EXPECT_EQ(s->dirty, 0);
  s->SetChunk(cb);
  EXPECT_EQ(s->GetPartCount(), 3u);
  EXPECT_EQ(s->GetPointCount(), 3u);
  EXPECT_FLOAT_EQ(s->GetParts()[0].offset[0], 0);
  EXPECT_EQ(s->dirty, 1);
  s->SetChunk(static_cast<zokxChunkSprite*>(d->FindChunk(&zokxChunkTypeSprite, "none")));
  EXPECT_EQ(s->GetPartCount(), 0u);
  EXPECT_EQ(s->GetParts(), nullptr);

  auto* ka = static_cast<zokxChunkSpriteAnm*>(d->FindChunk(&zokxChunkTypeSpriteAnm, "anm"));
  auto* kb = static_cast<zokxChunkSpriteAnm*>(d->FindChunk(&zokxChunkTypeSpriteAnm, "anm2"));
  auto* owned = static_cast<zokxSpriteAnm*>(ka->CreateInstance(nullptr));
  ASSERT_NE(owned, nullptr);
  EXPECT_TRUE(owned->OwnsSprite());
  EXPECT_EQ(owned->GetSprite()->GetChunk(), ca);
  EXPECT_EQ(owned->length, 500u);
  owned->frame = 7;
  zokxSprite* before = owned->GetSprite();
  owned->SetAnm(ka);
  EXPECT_EQ(owned->frame, 0);
  EXPECT_EQ(owned->GetSprite(), before) << "the same data only rewinds";
  owned->SetAnm(kb);
  EXPECT_EQ(owned->GetSprite()->GetChunk(), cb);
  zokxDestroy(owned);

  {
    zokxSpriteAnm supplied(ka, s);
    EXPECT_EQ(supplied.GetSprite(), s);
    EXPECT_FALSE(supplied.OwnsSprite());
    supplied.SetAnm(kb);
    EXPECT_EQ(supplied.GetSprite(), s);
  }
  EXPECT_EQ(s->GetPartCount(), 0u) << "a supplied sprite is never deleted";
  zokxDestroy(s);
}

TEST_F(SpriteTest, SecondFormatAndItsAnimation) {
  zokxShaderManager::Create();
  TgbinWriter w;
  MaterialPayload m;
  m.groups = {{}};
  w.AddChunk("zokxChunkMaterial", "skin", m.Bytes(120), 120);
  Sprite2Payload s;
  s.materials = {{"skin", 0x0B00E001}, {"missing", 1}};
  s.blockValues = {5, 6};
  s.groups = {{2, 2, 1}, {0, 0, 0}};
  w.AddChunk("zokxChunkSprite2", "s2", s.Bytes());
  Sprite2AnmPayload a;
  Sprite2AnmPayload::Track t;
  t.counts[0] = 2;
  t.counts[3] = 1;
  t.subTrackKeys = {3};
  a.tracks = {t};
  a.curves = {{{2, 0}}};
  w.AddChunk("zokxChunkSprite2Anm", "s2a", a.Bytes());
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* s2 = static_cast<zokxChunkSprite2*>(d->FindChunk(&zokxChunkTypeSprite2, "s2"));
  ASSERT_NE(s2, nullptr);
  ASSERT_EQ(s2->materialRecords.size(), 2u);
  EXPECT_EQ(s2->blockValues[1], 6u);
  ASSERT_EQ(s2->groups.size(), 2u);
  float f;
  std::memcpy(&f, s2->groups[0]->vertices.data() + 48 + 44, 4);
  EXPECT_FLOAT_EQ(f, 10.0f);
  EXPECT_EQ(s2->groups[0]->coords.size(), 8u);
  EXPECT_EQ(s2->groups[0]->extras[3], 4u);
  // PostLoad gave the named material its shader.
  auto* mat = static_cast<zokxChunkMaterial*>(d->FindChunk(&zokxChunkTypeMaterial, "skin"));
  EXPECT_EQ(mat->textureGroups[0].shaderId, 0x0800E001u);
  EXPECT_EQ(mat->textureGroups[0].shaderFlags, 0xB);
  EXPECT_EQ(mat->textureGroups[0].shaderEntry, 0u);
  ASSERT_EQ(s2->materials.size(), 1u);
  EXPECT_EQ(s2->materials[0]->chunk, mat);

  auto* s2a = static_cast<zokxChunkSprite2Anm*>(d->FindChunk(&zokxChunkTypeSprite2Anm, "s2a"));
  ASSERT_NE(s2a, nullptr);
  ASSERT_EQ(s2a->anmTracks.size(), 1u);
  EXPECT_EQ(s2a->anmTracks[0]->keys[0].size(), 4u);
  EXPECT_EQ(s2a->anmTracks[0]->keys[0][3], 101u);
  ASSERT_EQ(s2a->anmTracks[0]->subTracks.size(), 1u);
  EXPECT_EQ(s2a->anmTracks[0]->subTracks[0].keys.size(), 6u);
  ASSERT_EQ(s2a->anmCurves.size(), 1u);
  EXPECT_EQ(s2a->anmCurves[0]->entries.size(), 2u);
  EXPECT_EQ(s2a->headerValue, 5u);
  zokxShaderManager::Destroy();
}
