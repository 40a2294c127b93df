// Scene-node chunks read through the parser: coord, camera, lights and the
// clump with its bind pose, at each payload version.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/zokxcamera.h"
#include "tgbin/zokxchunk.h"
#include "animation/zokxchunkbillboard.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkmodelhit.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxchunkgeometry.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "model/zokxtransformnode.h"
#include "memory/zokxmemory.h"
#include "scenechunkwriter.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "tgbin/zokxbinarystream.h"

using testsupport::BillboardPayload;
using testsupport::ClumpPayload;
using testsupport::CoordPayload;
using testsupport::LightPayload;
using testsupport::ModelHitPayload;
using testsupport::TgbinWriter;

namespace {

class SceneChunkTest : public testsupport::TgbinParseFixture {
 protected:
  template <class T>
  static T* Find(zokxTgbinDocument* d, zokxChunkType* type, const char* name) {
    return static_cast<T*>(d->FindChunk(type, name));
  }
};

void ExpectMatrixNear(const zokxMatrix44& a, const zokxMatrix44& b) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-5f) << "row " << r << " col " << c;
}

TEST_F(SceneChunkTest, CoordPayloadGrowsWithVersion) {
  struct Case {
    uint16_t version;
    size_t size;
    float value;
    uint16_t flags;
  } cases[] = {{100, 36, 1.0f, 0}, {101, 40, 0.25f, 0}, {102, 40, 0.25f, 0}, {103, 42, 0.25f, 0x0103}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    CoordPayload p;
    p.translation[0] = 1;
    p.translation[1] = 2;
    p.translation[2] = 3;
    p.rotation[1] = 90;
    p.scale[0] = p.scale[1] = p.scale[2] = 2;
    p.value = 0.25f;
    p.flags = 0x0103;
    const std::vector<uint8_t> bytes = p.Bytes(c.version);
    ASSERT_EQ(bytes.size(), c.size);
    TgbinWriter w;
    w.AddChunk("zokxChunkCoord", "bone", bytes, c.version);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    auto* coord = Find<zokxChunkCoord>(d, &zokxChunkTypeCoord, "bone");
    ASSERT_NE(coord, nullptr);
    EXPECT_EQ(coord->value, c.value);
    EXPECT_EQ(coord->nodeFlags, c.flags);
    EXPECT_NEAR(coord->translationLength, 3.7416574f, 1e-5f);
    // (1, 0, 0): scaled to (2, 0, 0), turned about y to (0, 0, -2), moved.
    zokxVector3 out;
    zokxMatrix44::TransformPoint(coord->localMatrix, out, zokxVector3(1, 0, 0));
    EXPECT_NEAR(out.x, 1, 1e-5f);
    EXPECT_NEAR(out.y, 2, 1e-5f);
    EXPECT_NEAR(out.z, 1, 1e-5f);
    zokxMatrix44 back;
    zokxMatrix44::Transposed(coord->localMatrixT, back);
    ExpectMatrixNear(back, coord->localMatrix);

    // The node built from it carries the entry, value and local matrix and
    // is entered into the owner table.
    zokxObjectTable table;
    auto* node = static_cast<zokxTransformNode*>(coord->CreateInstance(&table));
    EXPECT_EQ(node->entry, coord->entry);
    EXPECT_EQ(node->value, c.value);
    EXPECT_EQ(node->owner, &table);
    EXPECT_EQ(table.Find(coord->entry), node);
    ExpectMatrixNear(node->local, coord->localMatrix);
  }
}

TEST_F(SceneChunkTest, CameraAndAmbientPayloads) {
  TgbinWriter w;
  w.AddChunk("zokxChunkCamera", "old", testsupport::CameraPayload(113, 7, 30.0f), 113);
  w.AddChunk("zokxChunkCamera", "new", testsupport::CameraPayload(114, 7, 30.0f), 114);
  w.AddChunk("zokxChunkAmbient", "amb", testsupport::AmbientPayload(0.25f, 0.5f, 0.75f, 1.0f), 100);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* old = Find<zokxChunkCamera>(d, &zokxChunkTypeCamera, "old");
  auto* cam = Find<zokxChunkCamera>(d, &zokxChunkTypeCamera, "new");
  EXPECT_EQ(old->setting, 0u);
  EXPECT_EQ(old->viewAngle, 45.0f);
  EXPECT_EQ(cam->setting, 7u);
  EXPECT_EQ(cam->viewAngle, 30.0f);
  auto* camera = static_cast<zokxCamera*>(cam->CreateInstance(nullptr));
  EXPECT_EQ(camera->projectionKind, 7);
  EXPECT_EQ(camera->fieldOfView, 30.0f);
  EXPECT_EQ(camera->sourceRecord, cam->entry);
  zokxDestroy(camera);
  // The ambient colour is big-endian like every other colour.
  auto* amb = Find<zokxChunkAmbient>(d, &zokxChunkTypeAmbient, "amb");
  EXPECT_EQ(amb->color.x, 0.25f);
  EXPECT_EQ(amb->color.y, 0.5f);
  EXPECT_EQ(amb->color.z, 0.75f);
  EXPECT_EQ(amb->color.w, 1.0f);
}

TEST_F(SceneChunkTest, LightAlphaAndValueByVersion) {
  const float half = 0.5f;
  uint32_t halfBits;
  std::memcpy(&halfBits, &half, 4);
  struct Case {
    uint16_t version;
    bool point;
    uint32_t word32;
    float alpha;
    int32_t lightValue;
  } cases[] = {
      {117, false, halfBits, 0.5f, -1},
      {118, false, 9, 0.75f, -1},
      {117, true, halfBits, 0.5f, -1},
      {118, true, 9, 0.75f, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << (c.point ? " point" : " dirc"));
    TgbinWriter w;
    const uint32_t coordEntry = w.AddChunk("zokxChunkCoord", "hang", CoordPayload().Bytes(103), 103);
    LightPayload p;
    p.coordIndex = w.LocalIndex(coordEntry);
    p.color[0] = 1;
    p.color[1] = 0.5f;
    p.color[2] = 0.25f;
    p.color[3] = 0.75f;
    p.word32 = c.word32;
    p.point = c.point;
    p.tail[0] = 1;
    p.tail[1] = 2;
    p.tail[2] = 3;
    p.tail[3] = 4;
    p.tail[4] = 5;
    w.AddChunk(c.point ? "zokxChunkLightPoint" : "zokxChunkLightDirc", "light", p.Bytes(), c.version);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    auto* light = Find<zokxChunkLightBase>(d, c.point ? &zokxChunkTypeLightPoint : &zokxChunkTypeLightDirc, "light");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->lightKind, c.point ? 3u : 2u);
    EXPECT_EQ(light->color.x, 1.0f);
    EXPECT_EQ(light->color.z, 0.25f);
    EXPECT_EQ(light->intensity, c.alpha);
    EXPECT_EQ(light->color.w, c.alpha);
    EXPECT_EQ(light->lightValue, c.lightValue);
    EXPECT_EQ(light->coordEntry, d->FindChunk(&zokxChunkTypeCoord, "hang")->entry);
    if (c.point) {
      auto* pl = static_cast<zokxChunkLightPoint*>(light);
      EXPECT_EQ(pl->offset.z, 3.0f);
      EXPECT_EQ(pl->paramA, 4.0f);
      EXPECT_EQ(pl->paramB, 5.0f);
    } else {
      auto* dl = static_cast<zokxChunkLightDirc*>(light);
      EXPECT_EQ(dl->rotation.x, 1.0f);
      EXPECT_EQ(dl->rotation.w, 4.0f);
    }
  }
}

// A light chunk whose payload ends before its record keeps the base's
// values: white, intensity 1.0, light value -1 and no coordinate node.
TEST(LightChunkBase, ALoadStoppedAfterTheKindKeepsTheDefaults) {
  std::vector<uint8_t> bytes(20, 0x7F);
  zokxChunkLightDirc dirc;
  zokxChunkLightPoint point;
  zokxChunkLightBase* lights[] = {&dirc, &point};
  for (zokxChunkLightBase* light : lights) {
    zokxBinStreamMemory source(bytes.data(), static_cast<uint32_t>(bytes.size()));
    zokxBinaryStream stream;
    stream.Attach(&source);
    EXPECT_EQ(light->Load(nullptr, &stream, 118), 0u);
    EXPECT_EQ(light->lightKind, light == &dirc ? 2u : 3u);
    EXPECT_EQ(light->color.x, 1.0f);
    EXPECT_EQ(light->color.y, 1.0f);
    EXPECT_EQ(light->color.z, 1.0f);
    EXPECT_EQ(light->color.w, 1.0f);
    EXPECT_EQ(light->intensity, 1.0f);
    EXPECT_EQ(light->lightValue, -1);
    EXPECT_EQ(light->coordEntry, nullptr);
  }
}

// Three coords: root, child of root, grandchild; two model groups.
struct ClumpFile {
  TgbinWriter w;
  ClumpPayload clump;
  uint32_t coords[3];
  ClumpFile() {
    const float tx[3] = {1, 0, 0}, rz[3] = {0, 90, 0};
    for (int i = 0; i < 3; ++i) {
      CoordPayload c;
      c.translation[0] = tx[i];
      c.translation[1] = 2.0f * i;
      c.rotation[2] = rz[i];
      coords[i] = w.AddChunk("zokxChunkCoord", "c" + std::to_string(i), c.Bytes(103), 103);
    }
    const uint32_t model = w.AddChunk("zokxChunkModelUnloaded", "m", {0});
    clump.parents = {0xFFFF, 0, 1};
    for (uint32_t c : coords) clump.coords.push_back(w.LocalIndex(c));
    clump.groups = {{0.5f, {w.LocalIndex(model), 0xFFFFFFFFu}}};
    clump.extraGroups = {{2.0f, {}}};
  }
};

TEST_F(SceneChunkTest, ClumpReadsHierarchyGroupsAndBindPose) {
  for (uint16_t version : {114, 115}) {
    SCOPED_TRACE(version);
    ClumpFile f;
    f.clump.flags = 3;
    f.clump.boundsMin[0] = -1;
    f.clump.boundsMax[2] = 4;
    f.clump.referenceCoord = 2;
    f.w.AddChunk("zokxChunkClump", "body", f.clump.Bytes(version), version);
    zokxTgbinDocument* d = Parse(f.w.Write());
    ASSERT_NE(d, nullptr);
    auto* c = Find<zokxChunkClump>(d, &zokxChunkTypeClump, "body");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetFlags(), 3u);
    EXPECT_EQ(c->version, version);
    EXPECT_EQ(c->referenceCoordIndex, version >= 115 ? 2 : 0xFFFF);
    ASSERT_NE(c->bounds, nullptr);
    EXPECT_EQ(c->bounds->minimum.x, -1.0f);
    EXPECT_EQ(c->bounds->maximum.z, 4.0f);
    ASSERT_EQ(c->GetCoordCount(), 3u);
    EXPECT_EQ(c->parentIndices[2], 1);
    EXPECT_EQ(c->coordEntries[1], d->FindChunk(&zokxChunkTypeCoord, "c1")->entry);
    ASSERT_EQ(c->modelGroupCount, 1u);
    ASSERT_EQ(c->modelGroups[0].count, 2u);
    EXPECT_NE(c->modelGroups[0].models[0], nullptr);
    EXPECT_EQ(c->modelGroups[0].models[1], nullptr);  // empty slot
    EXPECT_EQ(c->modelGroups[0].value, 0.5f);
    ASSERT_EQ(c->extraModelGroupCount, 1u);
    EXPECT_EQ(c->extraModelGroups[0].value, 2.0f);
    EXPECT_EQ(c->GetDynamics(), nullptr);
    EXPECT_EQ(c->GetCoordValue(0), 1.0f);

    // Bind matrices are parent · local down the chain, in chunk layout.
    zokxMatrix44 expected = *c->GetCoordMatrix(0);
    for (uint32_t k = 0; k < 3; ++k) {
      if (k) zokxMatrix44::Multiply(expected, expected, *c->GetCoordMatrix(k));
      float raw[16];
      c->GetBindMatrix(k, raw);
      zokxMatrix44 bind;
      zokxMatrix44::Transposed(raw, bind);
      ExpectMatrixNear(bind, expected);
    }
    // Root (1,0,0); child adds (0,2,0) then turns 90 about z; grandchild (0,4,0)
    // in the turned frame is (-4,0,0).
    float raw[16];
    c->GetBindMatrix(2, raw);
    zokxMatrix44 bind;
    zokxMatrix44::Transposed(raw, bind);
    EXPECT_NEAR(bind.GetTranslation().x, -3.0f, 1e-5f);
    EXPECT_NEAR(bind.GetTranslation().y, 2.0f, 1e-5f);
  }
}

TEST_F(SceneChunkTest, EmptyClumpIsEightBytes) {
  TgbinWriter w;
  ClumpPayload p;
  ASSERT_EQ(p.Bytes(114).size(), 8u);
  w.AddChunk("zokxChunkClump", "empty", p.Bytes(114), 114);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* c = Find<zokxChunkClump>(d, &zokxChunkTypeClump, "empty");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetCoordCount(), 0u);
  EXPECT_EQ(c->modelGroupCount, 0u);
  EXPECT_EQ(c->bounds, nullptr);
  EXPECT_EQ(c->GetCoordMatrix(0), &zokxMatrix44::IdentityMatrix());
}

TEST_F(SceneChunkTest, InconsistentClumpsAreRefused) {
  struct Case {
    const char* name;
    void (*edit)(ClumpFile& f);
  } cases[] = {
      {"parent after child",
       [](ClumpFile& f) {
         f.clump.parents = {0xFFFF, 2, 0};
       }},
      {"parent is itself",
       [](ClumpFile& f) {
         f.clump.parents = {0xFFFF, 1, 1};
       }},
      {"coord is not a loaded coord",
       [](ClumpFile& f) { f.clump.coords[1] = f.w.LocalIndex(f.w.AddReference("zokxChunkCoord", "elsewhere")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClumpFile f;
    c.edit(f);
    f.w.AddChunk("zokxChunkClump", "body", f.clump.Bytes(115), 115);
    EXPECT_EQ(Parse(f.w.Write()), nullptr);
  }
  // A group whose model count runs past the end of the file.
  TgbinWriter w;
  testsupport::BeBytes b;
  b.U32(0).U16(0).U8(1).U8(0).U16(0xFFFF).Zero(2).F32(0).U32(0);
  w.AddChunk("zokxChunkClump", "huge", b.Bytes(), 114);
  EXPECT_EQ(Parse(w.Write()), nullptr);
}

constexpr float kHuge = 3.4028235e38f;

TEST_F(SceneChunkTest, HitMeshPartsClassesAndBounds) {
  for (uint16_t version : {121, 122}) {
    SCOPED_TRACE(version);
    ModelHitPayload p;
    p.parts.resize(3);
    p.parts[0].attribute = 0xE0000005u;  // only the low 29 bits are kept
    p.parts[0].attribute2 = 7;
    p.parts[0].triangles = {{0, 0, 0, 1, 0, 0, 0, 1, 0},   // normal +z: floor
                            {0, 0, 0, 0, 1, 0, 1, 0, 0},   // normal -z: ceiling
                            {0, 0, 0, 0, 1, 0, 0, 0, 1}};  // normal +x: wall
    p.parts[2].triangles = {{2, 2, 2, 2, 2, 2, 2, 2, 2}};  // degenerate
    TgbinWriter w;
    w.AddChunk("zokxChunkModelHit", "hit", p.Bytes(version), version);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    const zokxModelHitData* m = Find<zokxChunkModelHit>(d, &zokxChunkTypeModelHit, "hit")->hitMesh;
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->partCount, 3u);
    const zokxModelHitGroup& part = m->parts[0];
    ASSERT_EQ(part.triangleCount, 3u);
    const uint32_t classes[3] = {1, 4, 2};
    const float normals[3][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}};
    for (int t = 0; t < 3; ++t) {
      const zokxModelHitTriangle& tri = part.triangles[t];
      EXPECT_EQ(tri.attribute >> 29, classes[t]) << t;
      EXPECT_EQ(tri.attribute & 0x1FFFFFFFu, 5u);
      EXPECT_EQ(tri.attribute2, version >= 122 ? 7 : 0);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(tri.normal[i], normals[t][i]);
      EXPECT_EQ(tri.normal[3], 1.0f);
      EXPECT_EQ(tri.v1[3], 1.0f);
    }
    const zokxModelHitTriangle& floor = part.triangles[0];
    EXPECT_EQ(floor.planeDistance, 0.0f);
    EXPECT_EQ(floor.edgeLength[1], std::sqrt(2.0f));
    EXPECT_NEAR(floor.edge1[0], -0.70710677f, 1e-6f);
    EXPECT_EQ(part.minimum[0], 0.0f);
    EXPECT_EQ(part.maximum[2], 1.0f);
    // An empty part keeps the sentinel bounds; the overall bounds ignore it.
    EXPECT_EQ(m->parts[1].triangleCount, 0u);
    EXPECT_EQ(m->parts[1].minimum[0], kHuge);
    EXPECT_EQ(m->parts[1].maximum[2], -kHuge);
    EXPECT_EQ(m->parts[2].triangles, part.triangles + 3);
    const zokxModelHitTriangle& degenerate = m->parts[2].triangles[0];
    EXPECT_EQ(degenerate.normal[0], 0.0f);
    EXPECT_EQ(degenerate.normal[2], 0.0f);
    EXPECT_EQ(degenerate.normal[3], 1.0f);
    EXPECT_EQ(m->minimum[0], 0.0f);
    EXPECT_EQ(m->maximum[0], 2.0f);
  }
}

TEST_F(SceneChunkTest, HitMeshTrianglesOfNonFiniteVerticesCountAsWalls) {
  const float nan = std::nanf(""), inf = INFINITY;
  ModelHitPayload p;
  p.parts.resize(1);
  p.parts[0].triangles = {{nan, 0, 0, 1, 0, 0, 0, 1, 0},  // normal NaN
                          {0, 0, 0, inf, 0, 0, 0, 1, 0},  // normal from an infinite edge
                          {0, 0, 0, 1, 0, 0, 0, inf, 0}};
  TgbinWriter w;
  w.AddChunk("zokxChunkModelHit", "hit", p.Bytes(122), 122);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  const zokxModelHitData* m = Find<zokxChunkModelHit>(d, &zokxChunkTypeModelHit, "hit")->hitMesh;
  ASSERT_NE(m, nullptr);
  for (uint32_t t = 0; t < 3; ++t) EXPECT_EQ(m->parts[0].triangles[t].attribute >> 29, 2u) << t;
}

TEST_F(SceneChunkTest, HitMeshCountsBeyondTheBlockOrFileAreRefused) {
  ModelHitPayload more;
  more.parts.resize(1);
  more.parts[0].triangles = {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0, 0, 1, 0}};
  more.total = 1;  // parts hold more triangles than the block has room for
  ModelHitPayload huge;
  huge.total = 0x7FFFFFFF;  // 164 × T overflows 32 bits
  for (const ModelHitPayload* p : {&more, &huge}) {
    TgbinWriter w;
    w.AddChunk("zokxChunkModelHit", "hit", p->Bytes(122), 122);
    EXPECT_EQ(Parse(w.Write()), nullptr);
  }
}

TEST_F(SceneChunkTest, BillboardHeaderVersionsAndTrackSize) {
  // Position constant (3 words), angle per frame (2 frames), opacity constant.
  const uint32_t flags = 1u | (1u << 1) | (2u << 3) | (1u << 23);
  const float opacity = 255.0f;
  uint32_t opacityBits;
  std::memcpy(&opacityBits, &opacity, 4);
  for (uint16_t version : {99, 100}) {
    SCOPED_TRACE(version);
    TgbinWriter w;
    const uint32_t model = w.AddChunk("zokxChunkModelUnloaded", "m", {0});
    BillboardPayload p;
    p.modelIndex = w.LocalIndex(model);
    p.trackFlags = version < 100 ? (flags & 0x3FFF) | 0xC000 : flags | 0xF8000000u;
    p.frameCount = 2;
    p.frameTicks = 100;
    p.words = {1, 2, 3, 16384, 32768};
    if (version >= 100) p.words.push_back(opacityBits);
    ASSERT_EQ(p.Bytes(version).size(), (version < 100 ? 12u : 16u) + 4 * p.words.size());
    w.AddChunk("zokxChunkBillboard", "bb", p.Bytes(version), version);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    auto* c = Find<zokxChunkBillboard>(d, &zokxChunkTypeBillboard, "bb");
    EXPECT_EQ(c->trackFlags, version < 100 ? (flags & 0x3FFF) : flags);
    EXPECT_EQ(c->modelEntry, d->GetEntry(model));
    EXPECT_EQ(c->trackWords, p.words.size());
    EXPECT_EQ(c->trackData[3], 16384u);

    zokxBillboard b(c);
    EXPECT_EQ(b.endTime, 200u);
    EXPECT_EQ(b.Current(zokxBillboard::kPosition)[2], 3u);
    EXPECT_EQ(b.Current(zokxBillboard::kAngle)[0], 16384u);
    b.SetTime(150);
    b.Update(false);
    EXPECT_EQ(b.Current(zokxBillboard::kAngle)[0], 32768u);  // frame 1
    EXPECT_EQ(b.Current(zokxBillboard::kPosition)[0], 1u);   // constant
    if (version >= 100) {
      EXPECT_EQ(b.GetOpacity(), 1.0f);
    }
  }
}

// Code word with attribute k's two-bit code at bits 2k+1 and 2k+2.
uint32_t FrameCodes(std::initializer_list<std::pair<int, uint32_t>> codes) {
  uint32_t word = 0;
  for (auto [k, code] : codes) word |= code << (1 + 2 * k);
  return word;
}

TEST_F(SceneChunkTest, BillboardFrameAttributesFollowTheCodesAndStayInsideTheBlock) {
  std::vector<uint32_t> block(64);
  struct Case {
    const char* name;
    uint32_t code;
    uint32_t words;                            // loaded
    std::vector<std::pair<int, int>> offsets;  // attribute -> word offset, -1: null
  };
  const Case cases[] = {
      {"0 once, 11 per frame", FrameCodes({{0, 1}, {11, 2}}), 7, {{0, 0}, {11, 3}, {1, -1}, {6, -1}, {12, -1}}},
      {"6 absent, 7 present", FrameCodes({{7, 3}}), 1, {{6, -1}, {7, 0}}},
      {"6 present, 7 absent", FrameCodes({{6, 1}}), 1, {{6, 0}, {7, -1}}},
      {"per-frame data before", FrameCodes({{2, 2}, {9, 1}}), 10, {{2, 0}, {9, 8}}},
      {"ends past the loaded words", FrameCodes({{2, 2}, {9, 1}}), 9, {{2, 0}, {9, -1}}},
      {"outside 0-12", FrameCodes({{0, 1}}), 3, {{-1, -1}, {13, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxBillboardFrames frames;
    frames.trackFlags = c.code;
    frames.frameCount = 4;
    frames.trackData = block.data();
    frames.trackWords = c.words;
    for (auto [k, offset] : c.offsets)
      EXPECT_EQ(frames.GetAttribute(k), offset < 0 ? nullptr : block.data() + offset) << "attribute " << k;
  }
}

TEST_F(SceneChunkTest, BillboardTimeLoopsOrStopsAtTheEnd) {
  zokxChunkBillboard chunk;
  chunk.frameCount = 10;
  chunk.frameTicks = 100;
  for (bool looping : {true, false}) {
    SCOPED_TRACE(looping);
    chunk.trackFlags = looping ? 1 : 0;
    zokxBillboard b(&chunk);
    EXPECT_EQ(b.endTime, 1000u);
    EXPECT_EQ(b.SetTime(980), 0u);
    EXPECT_EQ(b.Advance(50), looping ? 0u : 30u);
    EXPECT_EQ(b.time, looping ? 30u : 1000u);
    b.SetTime(980);
    b.Update(true);  // one 60 Hz frame
    EXPECT_EQ(b.time, looping ? 30u : 1000u);
  }
  // A paused node chain (values not multiplying to 1) holds the time.
  zokxTransformNode root, child;
  child.SetParent(&root);
  root.value = 0.5f;
  zokxBillboard b(&chunk);
  b.node = &child;
  EXPECT_EQ(b.Advance(5000), 0u);
  b.Update(true);
  EXPECT_EQ(b.time, 0u);
  // No frames: looping never divides by a zero end time.
  zokxChunkBillboard empty;
  empty.trackFlags = 1;
  zokxBillboard e(&empty);
  EXPECT_EQ(e.Advance(70), 0u);
  EXPECT_EQ(e.time, 0u);
}

TEST_F(SceneChunkTest, PrimitiveVerticesSwapByFormatAndRefuseShortStrides) {
  struct Case {
    uint32_t format, stride;
    uint32_t swappedWords;  // of the first vertex; the rest stay as read
    bool kept;
  } cases[] = {{0, 64, 14, true}, {3, 32, 6, true},  {4, 64, 16, true},
               {7, 16, 0, true},  {0, 48, 0, false}, {4, 60, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << c.format << " stride " << c.stride);
    std::vector<uint32_t> words(2 * c.stride / 4);
    for (size_t i = 0; i < words.size(); ++i) words[i] = 0x01000000u + uint32_t(i);
    TgbinWriter w;
    w.AddChunk("zokxChunkPrimitiveVertex", "pv", testsupport::PrimitiveVertexPayload(9, c.format, c.stride, 2, words));
    w.AddBinaryChunk("after", {1, 2, 3});
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);  // a refused chunk does not lose the rest of the file
    EXPECT_NE(d->FindChunk(&zokxChunkTypeBinary, "after"), nullptr);
    auto* pv = Find<zokxChunkPrimitiveVertex>(d, &zokxChunkTypePrimitiveVertex, "pv");
    EXPECT_EQ(pv->primitiveValue, 9u);
    if (!c.kept) {
      EXPECT_EQ(pv->vertices, nullptr);
      EXPECT_EQ(pv->vertexCount, 0u);
      continue;
    }
    ASSERT_NE(pv->vertices, nullptr);
    const uint32_t perVertex = c.stride / 4;
    for (uint32_t v = 0; v < 2; ++v) {
      for (uint32_t i = 0; i < perVertex; ++i) {
        uint32_t got;
        std::memcpy(&got, pv->vertices + v * c.stride + 4 * i, 4);
        const uint32_t value = 0x01000000u + v * perVertex + i;
        EXPECT_EQ(got, i < c.swappedWords ? value : zorxByteSwap32(value)) << "vertex " << v << " word " << i;
      }
    }
  }
  // A count whose data would run past the file is refused with the file.
  TgbinWriter w;
  w.AddChunk("zokxChunkPrimitiveVertex", "pv", testsupport::PrimitiveVertexPayload(0, 0, 0x10000, 0x10000, {}));
  EXPECT_EQ(Parse(w.Write()), nullptr);
  // Stride 0 of a format without a layout: no data, so a huge count is
  // never walked vertex by vertex (that took minutes).
  TgbinWriter zero;
  zero.AddChunk("zokxChunkPrimitiveVertex", "pv", testsupport::PrimitiveVertexPayload(0, 9, 0, 0xFFFFFFFFu, {}));
  zokxTgbinDocument* d = Parse(zero.Write());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Find<zokxChunkPrimitiveVertex>(d, &zokxChunkTypePrimitiveVertex, "pv")->vertexCount, 0xFFFFFFFFu);
}

TEST_F(SceneChunkTest, PrimitiveBatchHeaderVersionsKindsAndSubBatches) {
  struct Case {
    uint16_t version, kind;
  } cases[] = {{118, 0}, {118, 1}, {119, 0}, {119, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " kind " << c.kind);
    TgbinWriter w;
    const uint32_t pv = w.AddChunk("zokxChunkPrimitiveVertex", "pv",
                                   testsupport::PrimitiveVertexPayload(5, 3, 32, 10, std::vector<uint32_t>(80)));
    testsupport::BatchPayload b;
    b.vertex = w.LocalIndex(pv);
    b.kind = c.kind;
    b.batchFlags = 11;
    b.drawFlags = 12;
    b.drawValue = 0xA;
    b.drawKind = 0xB;
    b.batchInt = 77;
    b.renderStateBits = 1;
    b.extra[0] = 42;
    b.subBatches = {{0x10007, 3}, {8, 5}, {9, 2}};
    w.AddChunk("zokxChunkModelPrimitiveBatch", "batch", b.Bytes(c.version), c.version);
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    auto* batch = Find<zokxChunkModelPrimitiveBatch>(d, &zokxChunkTypeModelPrimitiveBatch, "batch");
    EXPECT_EQ(batch->batchInt, c.version >= 119 ? 77 : -1);
    EXPECT_EQ(batch->drawValue, c.version >= 119 ? 0xAu : 0u);
    EXPECT_EQ(batch->drawKind, c.version >= 119 ? 0xBu : 0u);
    EXPECT_EQ(batch->drawFlags, 12);
    EXPECT_EQ(batch->renderStateBits, 1u);
    EXPECT_EQ(batch->extraParam, c.kind == 1 ? 42u : 0u);
    ASSERT_EQ(batch->subBatchCount, 3);
    EXPECT_EQ(batch->GetSubBatchIndex(0), 7);  // low 16 bits
    EXPECT_EQ(batch->GetSubBatchVertexCount(1), 5);
    // Copied from the vertex chunk after load.
    EXPECT_EQ(batch->primitiveValue, 5u);
    EXPECT_EQ(batch->stride, 32u);
    EXPECT_EQ(batch->GetSubBatchVertices(2), batch->vertices + 256);
  }
}

TEST_F(SceneChunkTest, MorphListsResolveTargetsAndWeights) {
  for (bool primitive : {true, false}) {
    SCOPED_TRACE(primitive);
    TgbinWriter w;
    const uint32_t target = w.AddChunk("zokxChunkModelUnloaded", "t", {0});
    const uint32_t m1 = w.AddChunk("zokxChunkModelUnloaded", "m1", {0});
    const uint32_t local = w.LocalIndex(target), local1 = w.LocalIndex(m1);
    w.AddChunk(primitive ? "zokxChunkMorphPrimitive" : "zokxChunkMorphModel", "morph",
               testsupport::MorphPayload(primitive, 99, local, {{local1, 0.25f}, {local, 0.75f}}));
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    auto* m = Find<zokxChunkMorph>(d, primitive ? &zokxChunkTypeMorphPrimitive : &zokxChunkTypeMorphModel, "morph");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->targetEntry, d->GetEntry(target));
    ASSERT_EQ(m->morphCount, 2u);
    EXPECT_EQ(m->GetMorphEntry(0), d->GetEntry(m1));
    EXPECT_EQ(m->GetMorphWeight(1), 0.75f);
    EXPECT_EQ(m->GetMorphWeight(2), 0.0f);
    EXPECT_EQ(m->GetMorphEntry(2), nullptr);
    if (primitive) {
      EXPECT_EQ(static_cast<zokxChunkMorphPrimitive*>(m)->morphFlags, 99u);
    }
  }
}

TEST_F(SceneChunkTest, NodesAttachedToCoordsTakeMatrixValueAndModeAndChainChunkMatrices) {
  TgbinWriter w;
  CoordPayload root, child;
  root.translation[0] = 1;
  child.translation[1] = 2;
  child.rotation[2] = 90;
  child.value = 0.5f;
  child.flags = 0x0203;  // mode is the low byte
  w.AddChunk("zokxChunkCoord", "root", root.Bytes(103), 103);
  w.AddChunk("zokxChunkCoord", "child", child.Bytes(103), 103);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  zokxChunkMapEntry* rootEntry = d->FindChunk(&zokxChunkTypeCoord, "root")->entry;
  zokxChunkMapEntry* childEntry = d->FindChunk(&zokxChunkTypeCoord, "child")->entry;
  zokxTransformNode a, b;
  b.SetParent(&a);
  uint8_t flagByte = 0xFF;
  b.attached = &flagByte;
  a.AttachCoord(rootEntry, nullptr);
  b.AttachCoord(childEntry, nullptr);
  EXPECT_EQ(b.value, 0.5f);
  EXPECT_EQ(b.mode, 3);
  EXPECT_TRUE(b.IsDriven());
  EXPECT_EQ(flagByte, 0xDF);
  ExpectMatrixNear(b.local, Find<zokxChunkCoord>(d, &zokxChunkTypeCoord, "child")->localMatrix);

  // Parent · local from the chunks, stored transposed; a bare node gives identity.
  float raw[16];
  b.GetChunkWorldMatrix(raw);
  zokxMatrix44 m;
  zokxMatrix44::Transposed(raw, m);
  EXPECT_NEAR(m.GetTranslation().x, 1.0f, 1e-6f);
  EXPECT_NEAR(m.GetTranslation().y, 2.0f, 1e-6f);
  EXPECT_NEAR(m.m[1][0], 1.0f, 1e-6f);  // x axis turned onto y
  zokxTransformNode bare;
  bare.GetChunkWorldMatrix(m);
  ExpectMatrixNear(m, zokxMatrix44());

  // Factor: ratio of translation lengths when both exceed 1.
  zokxChunkCoord other;
  other.translationLength = 4.0f;
  zokxTransformNode c;
  c.AttachCoord(childEntry, nullptr);  // length 2
  c.SetFactor(3.0f);
  c.UpdateFactor(&other);
  EXPECT_EQ(c.previousFactor.x, 3.0f);
  EXPECT_EQ(c.factor.y, 0.5f);
  other.translationLength = 0.5f;
  c.UpdateFactor(&other);
  EXPECT_EQ(c.factor.z, 1.0f);
}

TEST_F(SceneChunkTest, BillboardMatrixFromTracksAndCamera) {
  // Position (1, 0, 0), angle a quarter turn, scale (3, 1), all constant.
  zokxChunkBillboard chunk;
  chunk.trackFlags = (1u << 1) | (1u << 3) | (1u << 5);
  const float pos[3] = {1, 0, 0}, scale[2] = {3, 1};
  uint32_t words[6];
  std::memcpy(words, pos, 12);
  words[3] = 16384;
  std::memcpy(words + 4, scale, 8);
  chunk.trackData = words;
  chunk.trackWords = 6;
  zokxBillboard b(&chunk);
  zokxCamera camera;  // identity view: no facing turn
  zokxMatrix44 m;
  zokxMatrix44::Translation(m, zokxVector3(1, 2, 3));
  zokxMatrix44::ScaleLocal(m, zokxVector3(2, 2, 2), m);
  b.ComputeMatrix(m, camera);
  EXPECT_NEAR(m.GetTranslation().x, 2.0f, 1e-5f);
  EXPECT_NEAR(m.GetTranslation().z, 3.0f, 1e-5f);
  // x axis: length 2 × 3, turned onto y.
  EXPECT_NEAR(m.GetAxisX().y, 6.0f, 1e-5f);
  EXPECT_NEAR(m.GetAxisX().x, 0.0f, 1e-5f);
  EXPECT_NEAR(m.GetAxisZ().z, 2.0f, 1e-5f);
  chunk.trackData = nullptr;  // not owned by the test's chunk
}

}  // namespace
