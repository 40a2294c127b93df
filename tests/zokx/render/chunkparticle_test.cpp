// The particle chunk read through the parser: its sections at both record
// forms, the parameter block, the timing tables and their bounds, resources
// no document holds, the owner lookups and the link to the animation chunk.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "animation/zokxchunkanm.h"
#include "animation/zokxeffectinterface.h"
#include "render/zokxchunkparticle.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "particlechunkwriter.h"
#include "tgbinloadsystem.h"
#include "tgbinparsefixture.h"
#include "anmchunkwriter.h"
#include "tgbinwriter.h"

using testsupport::ParticlePayload;
using testsupport::TgbinWriter;

namespace {

class ChunkParticleTest : public testsupport::TgbinParseFixture {
 protected:
  static zokxChunkParticle* Particle(zokxTgbinDocument* d) {
    return d ? static_cast<zokxChunkParticle*>(d->FindChunk(&zokxChunkTypeParticle, "fx")) : nullptr;
  }
  // A file with the payload alone.
  zokxChunkParticle* Load(const ParticlePayload& p, uint16_t version = 120) {
    TgbinWriter w;
    w.AddChunk("zokxChunkParticle", "fx", p.Bytes(version), version);
    return Particle(Parse(w.Write()));
  }
};

TEST_F(ChunkParticleTest, AllZeroCountsLoadWithSixNullArrays) {
  zokxChunkParticle* c = Load(ParticlePayload());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetEmitters(), nullptr);
  EXPECT_EQ(c->GetResources(), nullptr);
  EXPECT_EQ(c->GetPositions(), nullptr);
  EXPECT_EQ(c->GetForceFields(), nullptr);
  EXPECT_EQ(c->GetTimingWords(), nullptr);
  EXPECT_EQ(c->GetTimingTable(0), nullptr);
  EXPECT_EQ(c->GetPositionEntry(0), nullptr);
}

// The stored defaults read back equal to the constructor's block, so the
// swap covers exactly the multi-byte fields at their offsets.
TEST_F(ChunkParticleTest, ParameterBlockReadsEveryFieldAtItsOffset) {
  ParticlePayload p;
  p.emitters.resize(2);
  p.emitters[1].params.U8(0, 1).U8(3, 2).U16(6, 0x13).U32(8, 0x10000).U16(12, 90).F32(16, 12.5f);
  p.emitters[1].params.U16(28, 33).F32(72, 0.75f).F32(88, 2.0f).F32(124, 0.5f).F32(156, 0.25f).F32(176, 0.4f);
  zokxChunkParticle* c = Load(p);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->GetEmitterCount(), 2u);
  const zokxParticleEmitterParams defaults;
  EXPECT_EQ(std::memcmp(&c->GetEmitters()[0].params, &defaults, sizeof defaults), 0);
  const zokxParticleEmitterParams& q = c->GetEmitters()[1].params;
  EXPECT_EQ(q.emissionMode, 1);
  EXPECT_EQ(q.followMode, 2);
  EXPECT_EQ(q.flags, 0x13);
  EXPECT_EQ(q.scope, 0x10000u);
  EXPECT_EQ(q.emitterLife, 90);
  EXPECT_EQ(q.emissionRate, 12.5f);
  EXPECT_EQ(q.particleLife, 33);
  EXPECT_EQ(q.forceRandom, 0.75f);
  EXPECT_EQ(q.scaleRandom[0], 2.0f);
  EXPECT_EQ(q.scaleMiddle, 0.5f);
  EXPECT_EQ(q.colorKey2[3], 0.25f);
  EXPECT_EQ(q.colorMiddle, 0.4f);
}

TEST_F(ChunkParticleTest, EmittersWithoutColourKeysDrawWhiteWithTheirAlpha) {
  ParticlePayload p;
  p.emitters.resize(2);
  for (ParticlePayload::Emitter& e : p.emitters)
    for (uint32_t o : {128u, 144u, 160u}) e.params.F32(o, 0.25f).F32(o + 4, 0.5f).F32(o + 8, 0.75f).F32(o + 12, 0.3f);
  p.emitters[0].params.U16(6, 0x1);  // flag 2 missing
  zokxChunkParticle* c = Load(p);
  ASSERT_NE(c, nullptr);
  const zokxParticleEmitterParams& plain = c->GetEmitters()[0].params;
  EXPECT_EQ(plain.flags, 0x3);
  for (const float* key : {plain.colorKey1, plain.colorKey2, plain.colorKey3}) {
    EXPECT_EQ(key[0], 1.0f);
    EXPECT_EQ(key[1], 1.0f);
    EXPECT_EQ(key[2], 1.0f);
    EXPECT_EQ(key[3], 0.3f);
  }
  const zokxParticleEmitterParams& keyed = c->GetEmitters()[1].params;
  EXPECT_EQ(keyed.colorKey3[0], 0.25f);
  EXPECT_EQ(keyed.colorKey3[2], 0.75f);
}

TEST_F(ChunkParticleTest, RecordFormsFollowTheChunkVersion) {
  struct Case {
    const char* name;
    uint16_t version;
    bool second;  // the owner references are read
  };
  const Case cases[] = {
      {"119: 48- and 96-byte records, no owner reference", 119, false},
      {"120: 56- and 112-byte records with the owner reference", 120, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    const uint32_t coord = w.LocalIndex(w.AddReference("zokxChunkCoord", "locator"));
    const uint32_t clump = w.LocalIndex(w.AddReference("zokxChunkClump", "body"));
    ParticlePayload p;
    p.emitters.resize(1);
    ParticlePayload::Position pos;
    pos.reference = coord;
    pos.offset[1] = 4.0f;
    pos.excluded = 1;
    pos.second = static_cast<int32_t>(clump);
    p.positions = {pos, pos};
    ParticlePayload::ForceField ff;
    ff.reference = coord;
    ff.emitter = 1;
    ff.vector[2] = -9.5f;
    ff.kind = 4;
    ff.local = 1;
    ff.scope = 0x100;
    ff.range = 80.0f;
    ff.strength = 3.0f;
    ff.vector4[3] = 7.0f;
    ff.second = static_cast<int32_t>(clump);
    p.forceFields = {ff, ff};
    p.timingTables = {{testsupport::ParticleSwitchStart(12)}};
    w.AddChunk("zokxChunkParticle", "fx", p.Bytes(c.version), c.version);
    zokxChunkParticle* chunk = Particle(Parse(w.Write()));
    ASSERT_NE(chunk, nullptr);  // a wrong record size fails the file
    ASSERT_EQ(chunk->GetPositionCount(), 2u);
    ASSERT_EQ(chunk->GetForceFieldCount(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
      const zokxParticlePositionEntry& e = chunk->GetPositions()[i];
      EXPECT_EQ(e.params.vector[1], 4.0f);
      EXPECT_EQ(e.params.words[0], 1u);
      ASSERT_NE(e.mapEntry, nullptr);
      EXPECT_STREQ(e.mapEntry->GetName(), "locator");
      EXPECT_EQ(e.secondReference, c.second ? static_cast<int32_t>(clump) : -1);
      EXPECT_EQ(e.secondEntry != nullptr, c.second);
      const zokxParticleForceFieldEntry& f = chunk->GetForceFields()[i];
      EXPECT_EQ(f.params.vector[2], -9.5f);
      EXPECT_EQ(f.force.kind, 4);
      EXPECT_EQ(f.force.local, 1);
      EXPECT_EQ(f.force.scope, 0x100u);
      EXPECT_EQ(f.force.range, 80.0f);
      EXPECT_EQ(f.force.strength, 3.0f);
      EXPECT_EQ(f.force.vector[3], 7.0f);
      EXPECT_EQ(f.secondReference, c.second ? static_cast<int32_t>(clump) : -1);
      EXPECT_EQ(f.secondEntry != nullptr, c.second);
    }
    // The timing blob after the records is where the header says.
    ASSERT_NE(chunk->GetTimingTable(0), nullptr);
    EXPECT_EQ(chunk->GetTimingTable(0)->count, 1u);
  }
}

TEST_F(ChunkParticleTest, TimingTablesStartOnEightByteSteps) {
  ParticlePayload p;
  p.emitters.resize(4);
  p.timingTables = {{}, {testsupport::ParticleSwitchStart(12)}, {5, 6}, {7, 8, 9}};
  zokxChunkParticle* c = Load(p);
  ASSERT_NE(c, nullptr);
  const uint32_t* blob = c->GetTimingWords();
  const uint32_t expectedStart[] = {0, 2, 4, 8};
  const uint32_t expectedCount[] = {0, 1, 2, 3};
  for (uint32_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const zokxParticleTimingTable* t = c->GetTimingTable(k);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(blob[expectedStart[k]], expectedCount[k]);
    EXPECT_EQ(t->count, expectedCount[k]);
    EXPECT_EQ(t->words, blob + expectedStart[k] + 1);
  }
  EXPECT_EQ(c->GetTimingTable(2)->words[1], 6u);
  EXPECT_EQ(c->GetTimingTable(1)->words[0] & zokxParticleTimingTable::kFrameMask, 12u);
  EXPECT_NE(c->GetTimingTable(1)->words[0] & zokxParticleTimingTable::kStart, 0u);
}

TEST_F(ChunkParticleTest, TimingCountsPastTheBlobFailTheLoad) {
  struct Case {
    const char* name;
    uint32_t tables;
    std::vector<uint32_t> words;
    bool loads;
  };
  const Case cases[] = {
      {"switch words run past the blob", 1, {5, 1, 2}, false},
      {"the second count word lies past the blob", 2, {1, 4}, false},
      {"a huge count does not wrap the bound", 1, {0xFFFFFFFFu, 0}, false},
      {"a table ending with the blob loads", 2, {0, 0, 1, 9}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticlePayload p;
    p.emitters.resize(1);
    p.timingTables.resize(c.tables);
    p.rawTimingWords = c.words;
    EXPECT_EQ(Load(p) != nullptr, c.loads);
  }
}

TEST_F(ChunkParticleTest, EmittersPastTheTableCountHaveNoTable) {
  ParticlePayload p;
  p.emitters.resize(2);
  p.timingTables = {{testsupport::ParticleSwitchStart(12)}};
  zokxChunkParticle* c = Load(p);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->GetTimingTable(0), nullptr);
  EXPECT_EQ(c->GetTimingTable(1), nullptr);
}

TEST_F(ChunkParticleTest, ResourcesNoLoadedDocumentHoldsStayUnresolved) {
  TgbinWriter w;
  const uint32_t tex = w.LocalIndex(w.AddReference("zokxChunkTexture", "spark"));
  ParticlePayload p;
  p.emitters.resize(1);
  ParticlePayload::Resource r;
  r.reference = tex;
  r.raw5 = 0x1234;
  r.value = 9;
  r.kind = 1;
  p.resources = {r};
  w.AddChunk("zokxChunkParticle", "fx", p.Bytes(120), 120);
  zokxChunkParticle* c = Particle(Parse(w.Write()));
  ASSERT_NE(c, nullptr);
  const zokxParticleResourceEntry& e = c->GetResources()[0];
  EXPECT_EQ(e.kind, zokxParticleResourceEntry::kUnresolved);
  EXPECT_EQ(e.raw5, 0u);
  EXPECT_EQ(e.value, 0u);
  ASSERT_NE(e.resource, nullptr);
  EXPECT_STREQ(static_cast<zokxChunkMapEntry*>(e.resource)->GetName(), "spark");
  EXPECT_EQ(e.emitter, 1u);
}

// Records the pair of keys the chunk asks for.
class RecordingOwner : public zokxEffectInterface {
 public:
  void* FindObject(const zokxChunkKey& owner, const zokxChunkKey& name) override {
    ownerName = owner.set ? owner.text : "(any)";
    objectName = name.text;
    return this;
  }
  std::string ownerName, objectName;
};

TEST_F(ChunkParticleTest, OwnerLookupsAskForTheOwnerAndObjectNames) {
  TgbinWriter w;
  const uint32_t coord = w.LocalIndex(w.AddReference("zokxChunkCoord", "locator"));
  const uint32_t clump = w.LocalIndex(w.AddReference("zokxChunkClump", "body"));
  ParticlePayload p;
  p.emitters.resize(1);
  ParticlePayload::Position owned;
  owned.reference = coord;
  owned.second = static_cast<int32_t>(clump);
  ParticlePayload::Position free;
  free.reference = coord;
  p.positions = {owned, free};
  ParticlePayload::ForceField ff;
  ff.reference = coord;
  ff.second = static_cast<int32_t>(clump);
  p.forceFields = {ff};
  w.AddChunk("zokxChunkParticle", "fx", p.Bytes(120), 120);
  zokxChunkParticle* c = Particle(Parse(w.Write()));
  ASSERT_NE(c, nullptr);

  RecordingOwner owner;
  EXPECT_EQ(c->FindPositionObject(0, &owner), &owner);
  EXPECT_EQ(owner.ownerName, "body");
  EXPECT_EQ(owner.objectName, "locator");
  EXPECT_EQ(c->FindPositionObject(1, &owner), &owner);
  EXPECT_EQ(owner.ownerName, "(any)");
  EXPECT_EQ(c->FindForceFieldObject(0, &owner), &owner);
  EXPECT_EQ(owner.ownerName, "body");
  EXPECT_EQ(c->FindPositionObject(2, &owner), nullptr);
  EXPECT_EQ(c->FindPositionObject(0, nullptr), nullptr);
  EXPECT_EQ(c->FindForceFieldObject(1, &owner), nullptr);
  EXPECT_EQ(c->GetPositionEntry(0), c->GetPositions()[0].mapEntry);
  EXPECT_EQ(c->GetForceFieldEntry(1), nullptr);
}

TEST_F(ChunkParticleTest, PostLoadLinksTheAnimationItsFirstEmitterNames) {
  // The animation chunk's own payload is not what this test is about: an
  // animation of nothing.
  struct Case {
    const char* name;
    bool toAnimation;
  };
  const Case cases[] = {{"first emitter names the animation", true},
                        {"first emitter names a binary chunk: nothing changes", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    const uint32_t anm = w.LocalIndex(w.AddChunk("zokxChunkAnm", "play", testsupport::AnmPayload().Bytes(104), 104));
    const uint32_t other = w.LocalIndex(w.AddBinaryChunk("data", {1, 2}));
    ParticlePayload p;
    p.emitters.resize(2);
    p.emitters[0].reference = c.toAnimation ? anm : other;
    p.emitters[1].reference = anm;  // only the first emitter counts
    w.AddChunk("zokxChunkParticle", "fx", p.Bytes(120), 120);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    auto* animation = static_cast<zokxChunkAnm*>(d->FindChunk(&zokxChunkTypeAnm, "play"));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->particleEntry, c.toAnimation ? Particle(d)->entry : nullptr);
  }
}

}  // namespace

namespace {

// Resources held by a loaded document resolve to its chunk by kind.
TEST(ChunkParticleResources, ResolvedFromALoadedDocumentByKind) {
  testsupport::TgbinLoadSystem sys(1);
  TgbinWriter held;
  held.AddBinaryChunk("spark", {1, 2, 3});
  ASSERT_TRUE(sys.Write("data/fx/shared.tgbin", held.Write()));
  zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
  documents.RequestLoad("data/fx/shared");
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone("data/fx/shared"), 2u);
  zokxChunk* spark = documents.GetDocument("data/fx/shared")->FindChunk(&zokxChunkTypeBinary, "spark");
  ASSERT_NE(spark, nullptr);

  struct Case {
    const char* name;
    uint32_t kind;
    bool resolved;
  };
  const Case cases[] = {
      {"kind 1 takes the chunk", 1, true}, {"kind 3 takes the chunk", 3, true}, {"kind 7 is left as read", 7, false}};
  TgbinWriter w;
  const uint32_t ref = w.LocalIndex(w.AddReference("zokxChunkBinary", "spark"));
  ParticlePayload p;
  p.emitters.resize(1);
  for (const Case& c : cases) {
    ParticlePayload::Resource r;
    r.reference = ref;
    r.kind = c.kind;
    r.value = 5;
    p.resources.push_back(r);
  }
  w.AddChunk("zokxChunkParticle", "fx", p.Bytes(120), 120);
  const std::vector<uint8_t> file = w.Write();
  zokxBinStreamMemory source(file.data(), static_cast<uint32_t>(file.size()));
  zokxTgbinParser parser;
  zokxTgbinDocument* d = parser.Parse(&source);
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkParticle*>(d->FindChunk(&zokxChunkTypeParticle, "fx"));
  ASSERT_NE(chunk, nullptr);
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].name);
    const zokxParticleResourceEntry& e = chunk->GetResources()[i];
    EXPECT_EQ(e.kind, cases[i].kind);
    EXPECT_EQ(e.value, 5u);
    EXPECT_EQ(e.resource, cases[i].resolved ? spark : nullptr);
  }
  zokxDestroy(d);
  documents.Release("data/fx/shared");
}

}  // namespace
