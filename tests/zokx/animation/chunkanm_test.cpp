// The animation chunk's payload through the parser (header versions,
// references, curve layout in the controller blocks, conversion of every
// curve kind), the key evaluators of every kind, and the load's ends on a
// short or oversized record.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "animation/zokxanmctrl.h"
#include "animation/zokxanmkey.h"
#include "animation/zokxchunkanm.h"
#include "animation/zokxchunkanmctrl.h"
#include "math/zokxmatrix.h"
#include "math/zokxquaternion.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkcoord.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxtgbindocument.h"
#include "anmchunkwriter.h"
#include "materialchunkwriter.h"
#include "scenechunkwriter.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

using testsupport::AnmByteCurve;
using testsupport::AnmCurve;
using testsupport::AnmFloatCurve;
using testsupport::AnmFrameCurve;
using testsupport::AnmPayload;
using testsupport::AnmShortCurve;
using testsupport::TgbinWriter;

namespace {

constexpr uint32_t kEnd = 0xFFFFFFFFu;
constexpr float kS45 = 0.70710678f;

class ChunkAnmTest : public testsupport::TgbinParseFixture {
 protected:
  // A file holding the animation chunk "anm" of the payload.
  zokxChunkAnm* ParseAnm(const AnmPayload& p, uint16_t version) {
    TgbinWriter w;
    w.AddChunk("zokxChunkAnm", "anm", p.Bytes(version), version);
    return AnmOf(Parse(w.Write()));
  }
  static zokxChunkAnm* AnmOf(zokxTgbinDocument* d) {
    return d != nullptr ? static_cast<zokxChunkAnm*>(d->FindChunk(&zokxChunkTypeAnm, "anm")) : nullptr;
  }
  template <class T>
  static T* Ctrl(zokxChunkAnm* anm, size_t i) {
    return i < anm->controllers.size() ? dynamic_cast<T*>(anm->controllers[i]) : nullptr;
  }
};

TEST_F(ChunkAnmTest, HeaderFollowsTheVersion) {
  struct Case {
    const char* name;
    uint16_t version;
    uint32_t storedStep;  // written from 102
    uint32_t step;        // in front of the sampled keys
    float atFrame50;      // keys 0 and 10
  };
  const Case cases[] = {
      {"101: 16 header bytes, step 100", 101, 50, 100, 5.0f},
      {"102: 20 header bytes, the stored step", 102, 50, 50, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnmPayload p;
    p.endFrame = 300;
    p.keyStep = c.storedStep;
    p.flags = 0x0003;
    p.records.push_back({0xFFFF, 0, kZokxAnmCtrlCoord, {AnmFloatCurve(3, 22, {0.0f, 10.0f})}});
    zokxChunkAnm* anm = ParseAnm(p, c.version);  // a wrong header size leaves the payload unconsumed
    ASSERT_NE(anm, nullptr);
    EXPECT_EQ(anm->endFrame, 300u);
    EXPECT_EQ(anm->loop, 1u);
    auto* coord = Ctrl<zokxChunkAnmCtrlCoord>(anm, 0);
    ASSERT_NE(coord, nullptr);
    uint32_t step;
    std::memcpy(&step, coord->GetCurve(3).data, 4);
    EXPECT_EQ(step, c.step);
    float v = -1.0f;
    coord->GetKey(3)->GetFloat(v, 50);
    EXPECT_FLOAT_EQ(v, c.atFrame50);
  }
}

// A clump "body" of one coord; the named reference "body_ref" names the
// clump and "c0_ref" its coord.
TEST_F(ChunkAnmTest, ClumpReferencesFollowTheVersion) {
  struct Case {
    const char* name;
    uint16_t version;
    bool named;  // the clump index is a named-reference index
  };
  const Case cases[] = {{"103: through the chunk map", 103, false}, {"104: through the named references", 104, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    const uint32_t coord = w.AddChunk("zokxChunkCoord", "c0", testsupport::CoordPayload().Bytes(103), 103);
    testsupport::ClumpPayload clump;
    clump.coords = {w.LocalIndex(coord)};
    clump.parents = {0xFFFF};
    const uint32_t body = w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115);
    const uint32_t bodyRef = w.AddExtraReference("body_ref", body);
    const uint32_t coordRef = w.AddExtraReference("c0_ref", coord);
    // The map index of "body" names nothing among the named references,
    // the named index of "body_ref" is the coord in the chunk map.
    ASSERT_NE(bodyRef, w.LocalIndex(body));
    AnmPayload p;
    p.clumps.push_back({c.named ? bodyRef : w.LocalIndex(body), {coordRef}, {}});
    p.records.push_back({0, 0, kZokxAnmCtrlCoord, {}});
    w.AddChunk("zokxChunkAnm", "anm", p.Bytes(c.version), c.version);
    zokxTgbinDocument* d = Parse(w.Write());
    zokxChunkAnm* anm = AnmOf(d);
    ASSERT_NE(anm, nullptr);
    ASSERT_EQ(anm->clumpEntries.size(), 1u);
    const zokxChunkAnmClumpEntry& e = anm->clumpEntries[0];
    ASSERT_NE(e.clumpRef, nullptr);
    EXPECT_EQ(e.clumpRef->GetChunk(), d->FindChunk(&zokxChunkTypeClump, "body"));
    ASSERT_EQ(e.objectRefs.size(), 1u);
    EXPECT_EQ(e.objectRefs[0]->GetChunk(), d->FindChunk(&zokxChunkTypeCoord, "c0"));
    // The template's chunk reference is the object its record targets.
    ASSERT_NE(anm->controllers[0], nullptr);
    EXPECT_EQ(anm->controllers[0]->chunkRef, e.objectRefs[0]);
    EXPECT_NE(anm->pageEntry, nullptr);
  }
}

// A clump entry whose reference names a coord (a damaged record version
// reads a map index as a named-reference index, or the reverse): the file
// fails instead of handing the players a coord to build a clump from.
TEST_F(ChunkAnmTest, ClumpEntryNamingAnotherChunkTypeFailsTheFile) {
  struct Case {
    const char* name;
    uint16_t version;
    bool named;
  };
  const Case cases[] = {{"103: a map index of a coord", 103, false}, {"104: a named reference to a coord", 104, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    const uint32_t coord = w.AddChunk("zokxChunkCoord", "c0", testsupport::CoordPayload().Bytes(103), 103);
    const uint32_t coordRef = w.AddExtraReference("c0_ref", coord);
    AnmPayload p;
    p.clumps.push_back({c.named ? coordRef : w.LocalIndex(coord), {coordRef}, {}});
    p.records.push_back({0, 0, kZokxAnmCtrlCoord, {}});
    w.AddChunk("zokxChunkAnm", "anm", p.Bytes(c.version), c.version);
    testing::internal::CaptureStderr();
    zokxTgbinDocument* d = Parse(w.Write());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(d, nullptr);
    EXPECT_NE(err.find("zokxChunkAnm::Load \"anm\": clump entry 0 refers to a zokxChunkCoord chunk"), std::string::npos)
        << err;
  }
}

// A controller record names its object by clump entry and object index; a
// coord controller whose object is a chunk of another type (a material
// here) would write a transform into it, so the file fails. Other
// controllers of their own type's objects load.
TEST_F(ChunkAnmTest, CoordControllerNamingAnotherChunkTypeFailsTheFile) {
  struct Case {
    const char* name;
    uint16_t kind;
    bool targetIsMaterial;
    bool standalone;
    bool fails;
  };
  const Case cases[] = {
      {"a coord controller of a coord", kZokxAnmCtrlCoord, false, false, false},
      {"a coord controller of a material", kZokxAnmCtrlCoord, true, false, true},
      {"a coord controller of a standalone material", kZokxAnmCtrlCoord, true, true, true},
      {"a material controller of a material", kZokxAnmCtrlMaterial, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    const uint32_t coord = w.AddChunk("zokxChunkCoord", "c0", testsupport::CoordPayload().Bytes(103), 103);
    testsupport::MaterialPayload material;
    material.groups = {{}};
    const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", material.Bytes(99), 99);
    testsupport::ClumpPayload clump;
    clump.coords = {w.LocalIndex(coord)};
    clump.parents = {0xFFFF};
    const uint32_t body = w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115);
    const uint32_t bodyRef = w.AddExtraReference("body_ref", body);
    const uint32_t target = c.targetIsMaterial ? mat : coord;
    AnmPayload p;
    p.clumps.push_back({bodyRef, {w.AddExtraReference("target_ref", target)}, {}});
    p.objects = {w.LocalIndex(target)};
    // The coord controller moves its object by a translation.
    std::vector<AnmCurve> curves;
    if (c.kind == kZokxAnmCtrlCoord) curves.push_back(AnmFloatCurve(0, 5, {1, 2, 3}));
    p.records.push_back({c.standalone ? uint16_t{0xFFFF} : uint16_t{0}, 0, c.kind, curves});
    w.AddChunk("zokxChunkAnm", "anm", p.Bytes(104), 104);
    testing::internal::CaptureStderr();
    zokxTgbinDocument* d = Parse(w.Write());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(d == nullptr, c.fails) << err;
    EXPECT_EQ(err.find("zokxChunkAnm::Load \"anm\": coord controller 0 refers to a zokxChunkMaterial chunk; the file "
                       "fails") != std::string::npos,
              c.fails)
        << err;
  }
}

TEST_F(ChunkAnmTest, ReferencesLinksAndRecordsLoadInFileOrder) {
  TgbinWriter w;
  const uint32_t cam = w.AddChunk("zokxChunkCamera", "cam", testsupport::CameraPayload(114, 0, 30.0f), 114);
  AnmPayload p;
  p.objects = {w.LocalIndex(cam)};
  p.extras = {w.LocalIndex(cam), w.LocalIndex(cam)};
  p.links = {{0xFFFF, 0, 0xFFFF, 1}, {2, 3, 4, 5}};
  const float base[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  p.records = {
      // Two curves of slot 0: the first claims it (its object index lies
      // past the references: a coord controller may not name the camera).
      {0xFFFF, 1, kZokxAnmCtrlCoord, {AnmFloatCurve(0, 5, {1, 2, 3}), AnmFloatCurve(0, 5, {4, 5, 6})}},
      // A kind without a controller: its curves are read past.
      {0xFFFF, 0, 7, {AnmFloatCurve(0, 11, {1.0f})}},
      {0xFFFF, 0, kZokxAnmCtrlCamera, {}},  // no curves: every slot empty
      // Curve data follows in header order, each of its padded size.
      {0xFFFF,
       0,
       kZokxAnmCtrlMorph,
       {testsupport::AnmBaseRotationCurve(0, base, {{0, {0, 0, 0, 1}}, {kEnd, {0, 0, 0, 1}}}),
        AnmByteCurve(1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}), AnmFloatCurve(2, 22, {7.5f}), AnmFloatCurve(3, 11, {2.5f})}},
  };
  w.AddChunk("zokxChunkAnm", "anm", p.Bytes(104), 104);
  zokxTgbinDocument* d = Parse(w.Write());
  zokxChunkAnm* anm = AnmOf(d);
  ASSERT_NE(anm, nullptr);
  zokxChunk* camera = d->FindChunk(&zokxChunkTypeCamera, "cam");
  ASSERT_EQ(anm->objectRefs.size(), 1u);
  EXPECT_EQ(anm->objectRefs[0]->GetChunk(), camera);
  ASSERT_EQ(anm->extraRefs.size(), 2u);
  EXPECT_EQ(anm->extraRefs[1]->GetChunk(), camera);
  ASSERT_EQ(anm->coordLinks.size(), 2u);
  EXPECT_EQ(anm->coordLinks[1].parentEntry, 2u);
  EXPECT_EQ(anm->coordLinks[1].childObject, 5u);
  ASSERT_EQ(anm->controllers.size(), 4u);

  auto* coord = Ctrl<zokxChunkAnmCtrlCoord>(anm, 0);
  ASSERT_NE(coord, nullptr);
  zokxVector3 v;
  coord->GetKey(0)->GetVector3(v, 0);
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(anm->controllers[1], nullptr);
  auto* cameraCtrl = Ctrl<zokxChunkAnmCtrlCamera>(anm, 2);
  ASSERT_NE(cameraCtrl, nullptr);
  for (uint16_t s = 0; s < 3; ++s) EXPECT_EQ(cameraCtrl->GetCurve(s).kind, 0);
  EXPECT_EQ(cameraCtrl->chunkRef, anm->objectRefs[0]);

  auto* morph = Ctrl<zokxChunkAnmCtrlMorph>(anm, 3);
  ASSERT_NE(morph, nullptr);
  ASSERT_EQ(morph->GetCount(), 4u);
  EXPECT_EQ(morph->GetCurve(4), nullptr);
  auto at = [&](uint32_t i) { return static_cast<const uint8_t*>(morph->GetCurve(i)->data); };
  EXPECT_EQ(at(1) - at(0), 64 + 20 * 2);  // kind 9, two keys
  EXPECT_EQ(at(2) - at(1), 12);           // kind 1, three keys of 3 bytes, padded
  EXPECT_EQ(at(3) - at(2), 4 + 4);        // kind 22: the key step in front of its one key
  uint32_t step;
  std::memcpy(&step, at(2), 4);
  EXPECT_EQ(step, 100u);
  float f;
  std::memcpy(&f, at(3), 4);
  EXPECT_EQ(f, 2.5f);
}

// Values of every curve kind, read from a loaded chunk (so the conversion
// of each kind's keys is part of what is checked): one morph record per
// row, whose only curve is the row's.
TEST_F(ChunkAnmTest, EveryCurveKindConvertsAndEvaluates) {
  enum class Value { kNone, kFloat, kVector2, kVector3, kQuaternion };
  struct Case {
    const char* name;
    AnmCurve curve;
    uint32_t frame;
    Value value;
    std::array<float, 4> expected;
  };
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const Case cases[] = {
      {"5 constant vector", AnmFloatCurve(0, 5, {1, 2, 3}), 999, Value::kVector3, {1, 2, 3}},
      {"6 vector at frames",
       AnmFrameCurve(0, 6, {{0, {0, 0, 0}}, {200, {2, 4, 6}}, {kEnd, {2, 4, 6}}}),
       100,
       Value::kVector3,
       {1, 2, 3}},
      {"8 (0, 90, 0) degrees turns about y",
       AnmFloatCurve(0, 8, {0, 90, 0}),
       0,
       Value::kQuaternion,
       {0, kS45, 0, kS45}},
      {"9 accumulated: key 0, then key 1 with w x 0.5",
       testsupport::AnmBaseRotationCurve(
           0, identity, {{0, {0, 0, kS45, kS45}}, {100, {0, 0, 0, 1}}, {200, {0, 0, 0, 1}}, {kEnd, {0, 0, 0, 1}}}),
       150,
       Value::kQuaternion,
       {0, 0, kS45 * 0.5f, kS45 * 0.5f}},
      {"10 quaternion at frames, conjugated",
       AnmFrameCurve(0, 10, {{0, {0, 0, 0, 1}}, {100, {0, 0, -1, 0}}, {kEnd, {0, 0, -1, 0}}}),
       100,
       Value::kQuaternion,
       {0, 0, 1, 0}},
      {"11 constant float", AnmFloatCurve(0, 11, {7.5f}), 50, Value::kFloat, {7.5f}},
      {"12 float at frames", AnmFrameCurve(0, 12, {{0, {0}}, {100, {10}}, {kEnd, {10}}}), 30, Value::kFloat, {3}},
      {"13 constant vector2", AnmFloatCurve(0, 13, {1, 2}), 0, Value::kVector2, {1, 2}},
      {"14 vector2 at frames",
       AnmFrameCurve(0, 14, {{0, {0, 0}}, {100, {2, 4}}, {kEnd, {2, 4}}}),
       50,
       Value::kVector2,
       {1, 2}},
      {"15 key 0xFFFF is 65535 / 32768", AnmShortCurve(0, 15, {0, 0xFFFF}), 100, Value::kFloat, {65535.0f / 32768}},
      {"16 (4096, -4096, 2048) / 4096", AnmShortCurve(0, 16, {4096, 0xF000, 2048}), 0, Value::kVector3, {1, -1, 0.5f}},
      {"17 (0, 0, 16384, 0) conjugated", AnmShortCurve(0, 17, {0, 0, 16384, 0}), 0, Value::kQuaternion, {0, 0, -1, 0}},
      {"20 (255, 0, 128) / 255", AnmByteCurve(0, 20, {255, 0, 128}), 0, Value::kVector3, {1, 0, 128.0f / 255}},
      {"21 sampled vector", AnmFloatCurve(0, 21, {0, 0, 0, 2, 4, 6}), 50, Value::kVector3, {1, 2, 3}},
      {"22 frame 250: keys 2 and 3 at t = 0.5", AnmFloatCurve(0, 22, {0, 1, 2, 4}), 250, Value::kFloat, {3}},
      {"22 frame 300: key 3", AnmFloatCurve(0, 22, {0, 1, 2, 4}), 300, Value::kFloat, {4}},
      {"23 quaternion steps", AnmFloatCurve(0, 23, {0, 0, 0, 1, 0, 0, -1, 0}), 150, Value::kQuaternion, {0, 0, 1, 0}},
      {"24 value steps", AnmFloatCurve(0, 24, {2.5f, 9.0f}), 50, Value::kFloat, {2.5f}},
      {"25 half floats at frames",
       testsupport::AnmHalfCurve(0, {{0, {0x3C00, 0x4000, 0xC200}}, {100, {0x4000, 0x4400, 0xC200}}, {kEnd, {}}}),
       50,
       Value::kVector3,
       {1.5f, 3, -3}},
      {"26 vector steps", AnmFloatCurve(0, 26, {1, 1, 1, 3, 3, 3}), 50, Value::kVector3, {1, 1, 1}},
      {"27 short quaternion steps",
       AnmShortCurve(0, 27, {0, 0, 0, 16384, 0, 0, 16384, 0}),
       100,
       Value::kQuaternion,
       {0, 0, -1, 0}},
      {"29 short value steps", AnmShortCurve(0, 29, {16384, 32768}), 50, Value::kFloat, {0.5f}},
      {"1 no value", AnmByteCurve(0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}), 0, Value::kNone, {}},
      {"2 no value", testsupport::AnmRawCurve(0, 2, 3), 0, Value::kNone, {}},
      {"3 no value", AnmShortCurve(0, 3, {1, 2}), 0, Value::kNone, {}},
      {"4 no value", AnmFloatCurve(0, 4, {1, 2, 3, 4}), 0, Value::kNone, {}},
      {"7 only its frames",
       AnmFrameCurve(0, 7, {{0, std::vector<float>(9, 1.0f)}, {kEnd, std::vector<float>(9, 1.0f)}}),
       0,
       Value::kNone,
       {}},
      {"18, 19, 28 no value", testsupport::AnmRawCurve(0, 18, 2), 0, Value::kNone, {}},
      {"30 unknown", testsupport::AnmRawCurve(0, 30, 2), 0, Value::kNone, {}},
  };
  AnmPayload p;
  for (const Case& c : cases) p.records.push_back({0xFFFF, 0, kZokxAnmCtrlMorph, {c.curve}});
  zokxChunkAnm* anm = ParseAnm(p, 104);
  ASSERT_NE(anm, nullptr);
  ASSERT_EQ(anm->controllers.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    auto* morph = Ctrl<zokxChunkAnmCtrlMorph>(anm, i);
    ASSERT_NE(morph, nullptr);
    zokxAnmKey* key = zokxAnmKey::Create(*morph->GetCurve(0));
    const float sentinel = -123.0f;
    float f = sentinel;
    zokxVector2 v2(sentinel, sentinel);
    zokxVector3 v3(sentinel, sentinel, sentinel);
    zokxQuaternion q(sentinel, sentinel, sentinel, sentinel);
    if (key != nullptr) {
      key->GetFloat(f, c.frame);
      key->GetVector2(v2, c.frame);
      key->GetVector3(v3, c.frame);
      key->GetQuaternion(q, c.frame);
    }
    const float* got = nullptr;
    float values[4];
    switch (c.value) {
      case Value::kNone:
        EXPECT_TRUE(key == nullptr || c.curve.kind == 7);
        EXPECT_EQ(f, sentinel);
        EXPECT_EQ(v2.x, sentinel);
        EXPECT_EQ(v3.x, sentinel);
        EXPECT_EQ(q.x, sentinel);
        break;
      case Value::kFloat:
        values[0] = f;
        got = values;
        break;
      case Value::kVector2:
        values[0] = v2.x, values[1] = v2.y;
        got = values;
        break;
      case Value::kVector3:
        values[0] = v3.x, values[1] = v3.y, values[2] = v3.z;
        got = values;
        break;
      case Value::kQuaternion: {
        values[0] = q.x, values[1] = q.y, values[2] = q.z, values[3] = q.w;
        got = values;
        // The rotation kinds answer the matrix of their quaternion.
        zokxMatrix44 expected, m;
        expected.SetRotationFromQuaternion(zokxQuaternion(c.expected[0], c.expected[1], c.expected[2], c.expected[3]));
        key->GetMatrix(m, c.frame);
        for (int r = 0; r < 3; ++r)
          for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.m[r][k], expected.m[r][k], 1e-5f) << r << "," << k;
        break;
      }
    }
    const int n = c.value == Value::kFloat     ? 1
                  : c.value == Value::kVector2 ? 2
                  : c.value == Value::kVector3 ? 3
                  : c.value == Value::kNone    ? 0
                                               : 4;
    for (int k = 0; k < n; ++k) EXPECT_NEAR(got[k], c.expected[k], 1e-5f) << "component " << k;
    zokxDestroy(key);
  }
}

TEST(AnmKeyKinds, KindEightIsAQuarterTurnAboutY) {
  float degrees[3] = {0, 90, 0};
  zokxAnmKey* key = zokxAnmKey::Create({8, degrees, 1});
  ASSERT_NE(key, nullptr);
  zokxMatrix44 m, expected;
  key->GetMatrix(m, 0);
  zokxMatrix44::RotationY(expected, 3.14159265f / 2);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.m[r][k], expected.m[r][k], 1e-6f);
  zokxDestroy(key);
}

// Curves in heap blocks of exactly their size: every frame, however far
// outside the keys, reads inside them.
template <class T>
std::unique_ptr<uint8_t[]> Block(const std::vector<T>& words) {
  auto block = std::make_unique<uint8_t[]>(words.size() * sizeof(T));
  std::memcpy(block.get(), words.data(), words.size() * sizeof(T));
  return block;
}
uint32_t Bits(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}

TEST(AnmKeyKinds, FramesOutsideACurveAnswerItsEnds) {
  // Keys at 100 (value 1) and 200 (value 3), then the terminator at 300.
  auto frames = Block<uint32_t>({100, Bits(1), 200, Bits(3), 300, Bits(99)});
  // Sampled every 100 units: 1, 3, 5.
  auto sampled = Block<uint32_t>({100, Bits(1), Bits(3), Bits(5)});
  auto stepZero = Block<uint32_t>({0, Bits(1), Bits(3)});
  zokxAnmKey* explicitKey = zokxAnmKey::Create({12, frames.get(), 3});
  zokxAnmKey* sampledKey = zokxAnmKey::Create({22, sampled.get(), 3});
  zokxAnmKey* stepZeroKey = zokxAnmKey::Create({22, stepZero.get(), 2});
  ASSERT_NE(explicitKey, nullptr);
  ASSERT_NE(sampledKey, nullptr);
  ASSERT_NE(stepZeroKey, nullptr);
  EXPECT_EQ(explicitKey->endFrame, 300u);
  EXPECT_EQ(sampledKey->endFrame, 200u);
  struct Case {
    uint32_t frame;
    float atFrames, sampled;
  };
  const Case cases[] = {{0, 1, 1},   {50, 1, 2},  {150, 2, 4},    {200, 3, 5},
                        {299, 3, 5}, {300, 3, 5}, {100000, 3, 5}, {kEnd, 3, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    float a = -1, b = -1, z = -1;
    explicitKey->GetFloat(a, c.frame);
    sampledKey->GetFloat(b, c.frame);
    stepZeroKey->GetFloat(z, c.frame);
    EXPECT_FLOAT_EQ(a, c.atFrames);
    EXPECT_FLOAT_EQ(b, c.sampled);
    EXPECT_FLOAT_EQ(z, 1.0f);  // a step of 0 answers key 0
  }
  zokxDestroy(explicitKey);
  zokxDestroy(sampledKey);
  zokxDestroy(stepZeroKey);

  // One sampled key: end frame 0, the key at every frame.
  auto one = Block<uint32_t>({100, Bits(4)});
  zokxAnmKey* single = zokxAnmKey::Create({22, one.get(), 1});
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->endFrame, 0u);
  float v = 0;
  single->GetFloat(v, 0);
  EXPECT_EQ(v, 4.0f);
  zokxDestroy(single);

  // Too few keys to read: no evaluator for the constant and sampled kinds;
  // an explicit-frame curve gets one that ends at frame 0 and reads nothing.
  for (int32_t kind : {5, 8, 11, 13, 15, 16, 17, 20, 21, 22, 23, 24, 26, 27, 29})
    EXPECT_EQ(zokxAnmKey::Create({kind, one.get(), 0}), nullptr) << kind;
  for (int32_t kind : {6, 7, 9, 10, 12, 14, 25}) {
    zokxAnmKey* few = zokxAnmKey::Create({kind, one.get(), 1});
    ASSERT_NE(few, nullptr) << kind;
    EXPECT_EQ(few->endFrame, 0u) << kind;
    zokxDestroy(few);
  }
  EXPECT_EQ(zokxAnmKey::Create({0, one.get(), 1}), nullptr);
}

TEST(AnmKeyKinds, SampledQuaternionKeysAreNormalisedAtCreation) {
  struct Case {
    int32_t kind;
    std::vector<uint8_t> keys;  // after the step word
  };
  auto shorts = [](std::vector<int16_t> v) {
    std::vector<uint8_t> b(v.size() * 2);
    std::memcpy(b.data(), v.data(), b.size());
    return b;
  };
  auto floats = [](std::vector<float> v) {
    std::vector<uint8_t> b(v.size() * 4);
    std::memcpy(b.data(), v.data(), b.size());
    return b;
  };
  const Case cases[] = {{17, shorts({0, 0, 0, 8192, 0, 16384, 0, 16384})},
                        {27, shorts({0, 0, 0, 8192, 0, 16384, 0, 16384})},
                        {23, floats({0, 0, 0, 0.5f, 0, 1, 0, 1})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::vector<uint8_t> data(4 + c.keys.size());
    const uint32_t step = 100;
    std::memcpy(data.data(), &step, 4);
    std::memcpy(data.data() + 4, c.keys.data(), c.keys.size());
    zokxAnmKey* key = zokxAnmKey::Create({c.kind, data.data(), 2});
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->IsNormalized());
    zokxQuaternion q;
    key->GetQuaternion(q, 100);
    EXPECT_NEAR(q.y, -kS45, 1e-3f);
    EXPECT_NEAR(q.w, kS45, 1e-3f);
    zokxDestroy(key);
  }
}

// Load without a parser reads the payload alone (references stay null).
uint32_t LoadDirect(zokxChunkAnm& anm, const std::vector<uint8_t>& bytes, uint16_t version) {
  zokxBinStreamMemory source(bytes.data(), static_cast<uint32_t>(bytes.size()));
  zokxBinaryStream stream;
  stream.Attach(&source);
  return anm.Load(nullptr, &stream, version);
}

TEST_F(ChunkAnmTest, LoadEndsAtAShortReadOrARecordOfTooManyCurves) {
  AnmPayload p;
  std::vector<AnmCurve> many;
  for (uint16_t i = 0; i < 33; ++i) many.push_back(AnmFloatCurve(i, 11, {1.0f}));
  p.records = {{0xFFFF, 0, kZokxAnmCtrlCoord, {AnmFloatCurve(0, 5, {1, 2, 3})}},
               {0xFFFF, 0, kZokxAnmCtrlMorph, many},
               {0xFFFF, 0, kZokxAnmCtrlCoord, {}}};
  const std::vector<uint8_t> bytes = p.Bytes(104);

  zokxChunkAnm oversized;
  LoadDirect(oversized, bytes, 104);
  ASSERT_EQ(oversized.controllers.size(), 3u);
  EXPECT_NE(oversized.controllers[0], nullptr);
  EXPECT_EQ(oversized.controllers[1], nullptr);
  EXPECT_EQ(oversized.controllers[2], nullptr);
  // In a file the record leaves its payload unread: the file fails to load.
  EXPECT_EQ(ParseAnm(p, 104), nullptr);

  // Cut inside the first record's curve, then inside the second record's
  // head: what was read stays, the rest of the slots stay null.
  const size_t firstRecordEnd = 20 + 8 + 8 + 12;
  struct Case {
    size_t size;
    bool first;
  };
  for (const Case& c : {Case{firstRecordEnd - 4, false}, Case{firstRecordEnd + 4, true}, Case{10, false}}) {
    SCOPED_TRACE(c.size);
    zokxChunkAnm cut;
    const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(c.size));
    EXPECT_EQ(LoadDirect(cut, part, 104), c.size);
    EXPECT_EQ(cut.controllers.size(), c.size >= 20 ? 3u : 0u);
    EXPECT_EQ(!cut.controllers.empty() && cut.controllers[0] != nullptr, c.first);
  }
}

}  // namespace
