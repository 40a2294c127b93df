// The trail chunk read through the parser: its record forms by version with
// the switch-time conversion of older chunks, the defaults of older trail
// and force-field records, the timing tables and their bounds, the owner
// lookups and the link to the animation chunk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/zokxchunkanm.h"
#include "animation/zokxeffectinterface.h"
#include "anmchunkwriter.h"
#include "render/zokxchunktrail.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "trailchunkwriter.h"

using testsupport::TgbinWriter;
using testsupport::TrailPayload;

namespace {

class ChunkTrailTest : public testsupport::TgbinParseFixture {
 protected:
  static zokxChunkTrail* Trail(zokxTgbinDocument* d) {
    return d ? static_cast<zokxChunkTrail*>(d->FindChunk(&zokxChunkTypeTrail, "trails")) : nullptr;
  }
  zokxChunkTrail* Load(const TrailPayload& p, uint16_t version = 121) {
    TgbinWriter w;
    w.AddChunk("zokxChunkTrail", "trails", p.Bytes(version), version);
    return Trail(Parse(w.Write()));
  }
};

TEST_F(ChunkTrailTest, RecordFormsAndSwitchTimesFollowTheChunkVersion) {
  struct Case {
    const char* name;
    uint16_t version;
    bool second;    // the owner references are read
    uint32_t time;  // what a stored time of 60 becomes at 60 frames a second
  };
  const Case cases[] = {
      {"120: 32- and 48-byte records, times in 30ths of a second", 120, false, 100},
      {"121: 48- and 64-byte records with the owner reference, times kept", 121, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    const uint32_t coord = w.LocalIndex(w.AddReference("zokxChunkCoord", "tip"));
    const uint32_t clump = w.LocalIndex(w.AddReference("zokxChunkClump", "sword"));
    TrailPayload p;
    p.trails.resize(1);
    TrailPayload::Position pos;
    pos.reference = coord;
    pos.params[2] = 7;
    pos.second = static_cast<int32_t>(clump);
    p.positions = {pos, pos};
    TrailPayload::ForceField ff;
    ff.reference = coord;
    ff.direction[0] = 2.0f;
    ff.velocityFactor = -0.1f;
    ff.kind = 1;
    ff.radius = 3.0f;
    ff.strength = 5.0f;
    ff.falloff = 0x12;
    ff.second = static_cast<int32_t>(clump);
    p.forceFields = {ff, ff};
    p.timingTables = {{testsupport::TrailSwitchOn(60), testsupport::TrailSwitchOff(89)}};
    w.AddChunk("zokxChunkTrail", "trails", p.Bytes(c.version), c.version);
    zokxChunkTrail* chunk = Trail(Parse(w.Write()));
    ASSERT_NE(chunk, nullptr);  // a wrong record size fails the file
    ASSERT_EQ(chunk->GetPositionCount(), 2u);
    ASSERT_EQ(chunk->GetForceFieldCount(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
      const zokxTrailPositionEntry& e = chunk->GetPositions()[i];
      EXPECT_EQ(e.params[2], 7u);
      ASSERT_NE(e.mapEntry, nullptr);
      EXPECT_STREQ(e.mapEntry->GetName(), "tip");
      EXPECT_EQ(e.secondReference, c.second ? static_cast<int32_t>(clump) : -1);
      EXPECT_EQ(e.secondEntry != nullptr, c.second);
      const zokxTrailForceFieldEntry& f = chunk->GetForceFields()[i];
      EXPECT_EQ(f.params.direction[0], 2.0f);
      EXPECT_EQ(f.params.velocityFactor, -0.1f);
      EXPECT_EQ(f.params.kind, 1u);
      EXPECT_EQ(f.params.radius, 3.0f);
      EXPECT_EQ(f.params.strength, 5.0f);
      EXPECT_EQ(f.params.falloff, 0x12u);
      EXPECT_EQ(f.secondEntry != nullptr, c.second);
    }
    const zokxTrailTimingTable* t = chunk->GetTimingTable(0);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->count, 2u);
    EXPECT_EQ(t->words[0], zokxTrailTimingTable::kEmit | c.time);
    // A cleared emit bit stays clear; 89 holds 30 twice, like 60.
    EXPECT_EQ(t->words[1], c.version <= 120 ? 100u : 89u);
  }
}

TEST_F(ChunkTrailTest, TrailRecordsReadTheirBlockAndOlderOnesTakeDefaults) {
  TrailPayload p;
  TrailPayload::Trail old;
  old.flags = 0;
  old.alphaFadeStep = 9;
  old.widthFadeStep = 8;
  old.widthKeys[0] = 10;
  old.widthMiddle = 40;
  TrailPayload::Trail current;
  current.number = 3;
  current.historyLength = 12;
  current.subdivisions = 6;
  current.flags = 0x11;
  current.alphaFadeStep = 9;
  current.colorKey1[0] = 0.5f;
  current.colorKey2[1] = 0.25f;
  current.colorKey3[3] = 0.125f;
  current.colorMiddle = 0.4f;
  current.widthKeys[2] = 30;
  current.widthMiddle = 128;
  current.raw76 = 0x11223344;
  p.trails = {old, current};
  zokxChunkTrail* c = Load(p);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->GetTrailCount(), 2u);

  const zokxTrailParams& a = c->GetTrails()[0].params;
  EXPECT_EQ(a.flags, 0x13);
  EXPECT_EQ(a.alphaFadeStep, 0);
  EXPECT_EQ(a.widthFadeStep, 0);
  EXPECT_EQ(a.widthKey1, 255);
  EXPECT_EQ(a.widthKey2, 255);
  EXPECT_EQ(a.widthKey3, 255);
  EXPECT_EQ(a.widthMiddle, 0);

  const zokxTrailEntry& e = c->GetTrails()[1];
  EXPECT_EQ(e.trailNumber, 3u);
  const zokxTrailParams& b = e.params;
  EXPECT_EQ(b.historyLength, 12u);
  EXPECT_EQ(b.subdivisions, 6u);
  EXPECT_EQ(b.flags, 0x11);  // a fade flag and the width keys: kept
  EXPECT_EQ(b.alphaFadeStep, 9);
  EXPECT_EQ(b.colorKey1[0], 0.5f);
  EXPECT_EQ(b.colorKey2[1], 0.25f);
  EXPECT_EQ(b.colorKey3[3], 0.125f);
  EXPECT_EQ(b.colorMiddle, 0.4f);
  EXPECT_EQ(b.widthKey3, 30);
  EXPECT_EQ(b.widthMiddle, 128);
  EXPECT_EQ(b.raw76, 0x11223344u);  // kept as stored
}

TEST_F(ChunkTrailTest, ForceFieldsWithoutAFalloffWeighConstantly) {
  const uint32_t stored[] = {0, 0x10, 2, 4};
  const uint32_t loaded[] = {1, 0x11, 2, 4};
  TrailPayload p;
  for (uint32_t f : stored) {
    TrailPayload::ForceField ff;
    ff.falloff = f;
    p.forceFields.push_back(ff);
  }
  zokxChunkTrail* c = Load(p);
  ASSERT_NE(c, nullptr);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(c->GetForceFields()[i].params.falloff, loaded[i]) << stored[i];
}

TEST_F(ChunkTrailTest, TimingTablesFollowTheirLeadWordsAndEvenPadding) {
  TrailPayload p;
  p.timingTables = {{}, {5, 6}, {7}};
  zokxChunkTrail* c = Load(p);
  ASSERT_NE(c, nullptr);
  const uint32_t* blob = c->GetTimingWords();
  const uint32_t countWord[] = {4, 10, 18};
  const uint32_t count[] = {0, 2, 1};
  for (uint32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const zokxTrailTimingTable* t = c->GetTimingTable(k);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(blob[countWord[k]], count[k]);
    EXPECT_EQ(t->count, count[k]);
    EXPECT_EQ(t->words, blob + countWord[k] + 1);
  }
  EXPECT_EQ(blob[11], 5u);
  EXPECT_EQ(blob[12], 6u);
  EXPECT_EQ(c->GetTimingTable(3), nullptr);
}

TEST_F(ChunkTrailTest, TimingTablesOutsideTheBlobFailTheLoad) {
  struct Case {
    const char* name;
    uint32_t tables;
    std::vector<uint32_t> words;
    bool loads;
  };
  const Case cases[] = {
      {"switch words run past the blob", 1, {0, 0, 0, 0, 3, 1, 2}, false},
      {"the count word lies past the blob", 1, {0, 0, 0, 0}, false},
      {"the second table's lead words run past the blob", 2, {0, 0, 0, 0, 0, 0, 0, 0}, false},
      {"a huge count does not wrap the bound", 1, {0, 0, 0, 0, 0xFFFFFFFFu, 0}, false},
      {"a last table ending with the blob loads", 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 9}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrailPayload p;
    p.timingTables.resize(c.tables);
    p.rawTimingWords = c.words;
    EXPECT_EQ(Load(p) != nullptr, c.loads);
  }
}

// Answers only the lookups whose owner key is not set.
class AnyOwnerOnly : public zokxEffectInterface {
 public:
  void* FindObject(const zokxChunkKey& owner, const zokxChunkKey& name) override {
    asked.push_back(std::string(owner.set ? owner.text : "(any)") + "/" + name.text);
    return owner.set ? nullptr : this;
  }
  std::vector<std::string> asked;
};

TEST_F(ChunkTrailTest, PositionLookupsRetryWithAnyOwnerForceFieldLookupsDoNot) {
  TgbinWriter w;
  const uint32_t coord = w.LocalIndex(w.AddReference("zokxChunkCoord", "tip"));
  const uint32_t clump = w.LocalIndex(w.AddReference("zokxChunkClump", "sword"));
  TrailPayload p;
  TrailPayload::Position pos;
  pos.reference = coord;
  pos.second = static_cast<int32_t>(clump);
  p.positions = {pos};
  TrailPayload::ForceField ff;
  ff.reference = coord;
  ff.second = static_cast<int32_t>(clump);
  p.forceFields = {ff};
  w.AddChunk("zokxChunkTrail", "trails", p.Bytes(121), 121);
  zokxChunkTrail* c = Trail(Parse(w.Write()));
  ASSERT_NE(c, nullptr);

  AnyOwnerOnly owner;
  EXPECT_EQ(c->FindPositionObject(0, &owner), &owner);
  EXPECT_EQ(owner.asked, (std::vector<std::string>{"sword/tip", "(any)/tip"}));
  owner.asked.clear();
  EXPECT_EQ(c->FindForceFieldObject(0, &owner), nullptr);
  EXPECT_EQ(owner.asked, (std::vector<std::string>{"sword/tip"}));
  EXPECT_EQ(c->FindPositionObject(1, &owner), nullptr);
  EXPECT_EQ(c->FindPositionObject(0, nullptr), nullptr);
}

TEST_F(ChunkTrailTest, PostLoadLinksTheAnimationItsFirstTrailNames) {
  struct Case {
    const char* name;
    bool toAnimation;
  };
  const Case cases[] = {{"first trail names the animation", true},
                        {"first trail names a binary chunk: nothing changes", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    const uint32_t anm = w.LocalIndex(w.AddChunk("zokxChunkAnm", "play", testsupport::AnmPayload().Bytes(104), 104));
    const uint32_t other = w.LocalIndex(w.AddBinaryChunk("data", {1, 2}));
    TrailPayload p;
    p.trails.resize(2);
    p.trails[0].reference = c.toAnimation ? anm : other;
    p.trails[1].reference = anm;  // only the first trail counts
    w.AddChunk("zokxChunkTrail", "trails", p.Bytes(121), 121);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    auto* animation = static_cast<zokxChunkAnm*>(d->FindChunk(&zokxChunkTypeAnm, "play"));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->effectSource, c.toAnimation ? Trail(d)->entry : nullptr);
  }
}

TEST_F(ChunkTrailTest, ResourcesNoLoadedDocumentHoldsStayUnresolved) {
  TgbinWriter w;
  const uint32_t billboard = w.LocalIndex(w.AddReference("zokxChunkBillboard", "blade"));
  TrailPayload p;
  TrailPayload::Resource r;
  r.reference = billboard;
  p.resources = {r};
  w.AddChunk("zokxChunkTrail", "trails", p.Bytes(121), 121);
  zokxChunkTrail* c = Trail(Parse(w.Write()));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetResources()[0].state, 0u);
  EXPECT_EQ(c->GetResource(0), nullptr);
  EXPECT_EQ(c->GetResource(1), nullptr);
}

}  // namespace
