// The dynamics chunk read through the parser at each payload version, and
// its link into the clump chunk it names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/zokxchunkclump.h"
#include "model/zokxchunkdynamics.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "dynamicschunkwriter.h"
#include "scenechunkwriter.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

using testsupport::ClumpPayload;
using testsupport::CoordPayload;
using testsupport::DynamicsPayload;
using testsupport::TgbinWriter;

namespace {

class ChunkDynamicsTest : public testsupport::TgbinParseFixture {
 protected:
  // A one-coord clump chunk and a dynamics chunk naming it, at `version`.
  zokxTgbinDocument* ParseWith(DynamicsPayload p, uint16_t version) {
    TgbinWriter w;
    ClumpPayload clump;
    clump.coords = {w.LocalIndex(w.AddChunk("zokxChunkCoord", "c0", CoordPayload().Bytes(103), 103))};
    clump.parents = {0xFFFF};
    p.clump = w.LocalIndex(w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115));
    w.AddChunk("zokxChunkDynamics", "dyn", p.Bytes(version), version);
    return Parse(w.Write());
  }
  static zokxChunkDynamics* Dyn(zokxTgbinDocument* d) {
    return static_cast<zokxChunkDynamics*>(d->FindChunk(&zokxChunkTypeDynamics, "dyn"));
  }
  static zokxChunkClump* Clump(zokxTgbinDocument* d) {
    return static_cast<zokxChunkClump*>(d->FindChunk(&zokxChunkTypeClump, "body"));
  }
};

TEST_F(ChunkDynamicsTest, SpringRecordsAndTheClumpLinkFollowTheVersion) {
  struct Case {
    const char* name;
    uint16_t version;
    float follow;  // as loaded
    bool linked;
  };
  const Case cases[] = {
      {"102: 16-byte records, follow 1.0, no clump", 102, 1.0f, false},
      {"103: 20-byte records with follow, no clump", 103, 0.25f, false},
      {"104: the clump chunk gets the dynamics", 104, 0.25f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DynamicsPayload p;
    p.springs = {{0.5f, 0.75f, 0.125f, 0.25f, 3, 2}, {0.9f, 1.0f, 0.0f, 0.25f, 7, 1}};
    p.nodeFlags = {1, 2, 3};
    zokxTgbinDocument* d = ParseWith(p, c.version);
    ASSERT_NE(d, nullptr);
    zokxChunkDynamics* dyn = Dyn(d);
    ASSERT_NE(dyn, nullptr);
    ASSERT_EQ(dyn->springCount, 2u);
    EXPECT_EQ(dyn->springs[0].damping, 0.5f);
    EXPECT_EQ(dyn->springs[0].lengthStrength, 0.75f);
    EXPECT_EQ(dyn->springs[0].stiffness, 0.125f);
    EXPECT_EQ(dyn->springs[0].follow, c.follow);
    EXPECT_EQ(dyn->springs[0].coordIndex, 3);
    EXPECT_EQ(dyn->springs[1].coordIndex, 7);
    // The node flags follow the records exactly: nothing was skipped.
    ASSERT_EQ(dyn->nodeFlagCount, 3u);
    EXPECT_EQ(dyn->nodeFlags[2], 3);
    EXPECT_EQ(dyn->clumpEntry != nullptr, c.linked);
    EXPECT_EQ(Clump(d)->GetDynamics(), c.linked ? dyn : nullptr);
  }
}

TEST_F(ChunkDynamicsTest, ShapesFollowTheVersion) {
  struct Case {
    const char* name;
    uint16_t version;
    uint16_t flags;
    std::vector<uint16_t> list;  // written from 113 with flags bit 0
    uint16_t chain;              // as loaded
    std::vector<uint16_t> loadedList;
  };
  const Case cases[] = {
      {"104: 28 bytes, no chain", 104, 1, {}, 0xFFFF, {}},
      {"105: chain at offset 28", 105, 1, {}, 4, {}},
      {"112: bound shapes have no list yet", 112, 1, {}, 4, {}},
      {"113: a bound shape's list ends in 0xFFFF", 113, 1, {2, 5}, 4, {2, 5, 0xFFFF}},
      {"113: an empty list is the end mark alone", 113, 1, {}, 4, {0xFFFF}},
      {"113: an unbound shape has no list", 113, 0, {}, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DynamicsPayload p;
    p.springs = {{1, 1, 0, 1, 0, 1}};
    DynamicsPayload::Shape s;
    s.centre[0] = 1.5f;
    s.radii[2] = 2.5f;
    s.coord = 6;
    s.flags = c.flags;
    s.chain = 4;
    s.chains = c.list;
    DynamicsPayload::Shape second;
    second.coord = 9;
    p.shapes = {s, second};
    p.nodeFlags = {0x0002};
    zokxTgbinDocument* d = ParseWith(p, c.version);
    ASSERT_NE(d, nullptr);
    zokxChunkDynamics* dyn = Dyn(d);
    ASSERT_EQ(dyn->shapeCount, 2u);
    const zokxChunkDynamicsShape& sh = dyn->shapes[0];
    EXPECT_EQ(sh.centre.x, 1.5f);
    EXPECT_EQ(sh.radii.z, 2.5f);
    EXPECT_EQ(sh.coordIndex, 6);
    EXPECT_EQ(sh.flags, c.flags);
    EXPECT_EQ(sh.chainIndex, c.chain);
    std::vector<uint16_t> got;
    if (sh.chainList)
      for (const uint16_t* v = sh.chainList;; ++v) {
        got.push_back(*v);
        if (*v == 0xFFFF) break;
      }
    EXPECT_EQ(got, c.loadedList);
    // What follows the first shape is read from the right place.
    EXPECT_EQ(dyn->shapes[1].coordIndex, 9);
    ASSERT_EQ(dyn->nodeFlagCount, 1u);
    EXPECT_EQ(dyn->nodeFlags[0], 2);
  }
}

TEST_F(ChunkDynamicsTest, NodeFlagsAreTheSumOfTheNodeCounts) {
  DynamicsPayload p;
  p.springs = {{1, 1, 0, 1, 0, 3}, {1, 1, 0, 1, 4, 2}};
  p.nodeFlags = {10, 11, 12, 13, 14};
  zokxTgbinDocument* d = ParseWith(p, 113);
  ASSERT_NE(d, nullptr);
  zokxChunkDynamics* dyn = Dyn(d);
  ASSERT_EQ(dyn->nodeFlagCount, 5u);
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(dyn->nodeFlags[i], 10 + i);
}

TEST_F(ChunkDynamicsTest, AShortPayloadKeepsWhatWasRead) {
  DynamicsPayload p;
  p.springs = {{0.5f, 1, 0, 1, 2, 0}};
  DynamicsPayload::Shape s;
  s.flags = 1;
  s.chains = {1, 2, 3};
  p.shapes = {s};
  std::vector<uint8_t> bytes = p.Bytes(113);
  struct Case {
    const char* name;
    size_t cut;  // bytes removed from the end
    uint32_t springs, shapes;
    bool list;
  };
  // Head 8, spring 20, shape 32 + 2 + 6, no node flags.
  const Case cases[] = {
      {"the list is cut: freed", 2, 1, 1, false},
      {"the shape is cut", 12, 1, 1, false},
      {"the spring is cut: no shapes", 60, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loaded directly: the parser refuses a record whose payload is not
    // consumed whole, the chunk itself keeps what it read.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - static_cast<long>(c.cut));
    zokxBinStreamMemory source(cut.data(), static_cast<uint32_t>(cut.size()));
    zokxBinaryStream stream;
    stream.Attach(&source);
    zokxTgbinParser parser;
    zokxChunkDynamics chunk;
    zokxChunkDynamics* dyn = &chunk;
    EXPECT_EQ(chunk.Load(&parser, &stream, 113), cut.size());
    EXPECT_EQ(dyn->springCount, c.springs);
    EXPECT_EQ(dyn->shapeCount, c.shapes);
    if (c.shapes) {
      EXPECT_EQ(dyn->shapes[0].chainList != nullptr, c.list);
    }
    EXPECT_EQ(dyn->nodeFlagCount, 0u);
    EXPECT_EQ(dyn->clumpEntry, nullptr);
  }
}

}  // namespace
