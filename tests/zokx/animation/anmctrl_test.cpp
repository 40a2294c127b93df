// The controller templates of a loaded animation chunk, their instances
// applied to cameras, lights, materials, coords and morphs, and the objects
// the templates make from their chunk references.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "animation/zokxanmctrl.h"
#include "animation/zokxanmctrlcoord.h"
#include "animation/zokxanmctrlmorph.h"
#include "animation/zokxchunkanm.h"
#include "animation/zokxchunkanmctrl.h"
#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxlight.h"
#include "model/zokxmaterial.h"
#include "model/zokxmorph.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "anmchunkwriter.h"
#include "materialchunkwriter.h"
#include "scenechunkwriter.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

using testsupport::AnmCurve;
using testsupport::AnmFloatCurve;
using testsupport::AnmPayload;
using testsupport::TgbinWriter;

namespace {

constexpr float kPi = 3.14159265f;

uint32_t Bits(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}

void ExpectMatrixNear(const zokxMatrix44& a, const zokxMatrix44& b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-5f) << i << "," << j;
}

class AnmCtrlTest : public testsupport::TgbinParseFixture {
 protected:
  // Adds the animation chunk "anm" to `w` and parses the file.
  zokxChunkAnm* ParseWith(TgbinWriter& w, const AnmPayload& p) {
    w.AddChunk("zokxChunkAnm", "anm", p.Bytes(104), 104);
    doc_ = Parse(w.Write());
    return doc_ != nullptr ? static_cast<zokxChunkAnm*>(doc_->FindChunk(&zokxChunkTypeAnm, "anm")) : nullptr;
  }
  // The instance of controller record i, deleted at the end of the test.
  zokxAnmCtrl* Instance(zokxChunkAnm* anm, size_t i) {
    zokxAnmCtrl* c = anm->controllers[i] != nullptr ? anm->controllers[i]->CreateInstance() : nullptr;
    if (c != nullptr) instances_.push_back(c);
    return c;
  }
  void TearDown() override {
    for (zokxAnmCtrl* c : instances_) zokxDestroy(c);
    testsupport::TgbinParseFixture::TearDown();
  }
  zokxTgbinDocument* doc_ = nullptr;
  std::vector<zokxAnmCtrl*> instances_;
};

TEST_F(AnmCtrlTest, CameraTakesPositionRotationAndFieldOfView) {
  struct Case {
    const char* name;
    std::vector<AnmCurve> curves;
    zokxVector3 position;
    float turnZ;  // radians
    float fieldOfView;
  };
  const Case cases[] = {
      {"no curves: identity and 45 degrees", {}, {0, 0, 0}, 0, 45.0f},
      {"at (0, 0, 10)", {AnmFloatCurve(0, 5, {0, 0, 10})}, {0, 0, 10}, 0, 45.0f},
      {"moved, turned and narrowed",
       {AnmFloatCurve(0, 5, {1, 2, 3}), AnmFloatCurve(1, 8, {0, 0, 90}), AnmFloatCurve(2, 11, {60})},
       {1, 2, 3},
       kPi / 2,
       60.0f},
  };
  TgbinWriter w;
  const uint32_t cam = w.AddChunk("zokxChunkCamera", "cam", testsupport::CameraPayload(114, 0, 30.0f), 114);
  AnmPayload p;
  p.objects = {w.LocalIndex(cam)};
  for (const Case& c : cases) p.records.push_back({0xFFFF, 0, kZokxAnmCtrlCamera, c.curves});
  zokxChunkAnm* anm = ParseWith(w, p);
  ASSERT_NE(anm, nullptr);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    zokxObjectTable table;
    auto* camera = static_cast<zokxCamera*>(anm->controllers[i]->CreateObject(&table));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 30.0f);  // made from the camera chunk
    camera->viewMatrix.SetTranslation(5, 5, 5);
    Instance(anm, i)->Apply(camera, 100.0f);
    EXPECT_EQ(camera->fieldOfView, c.fieldOfView);
    zokxMatrix44 expected, rotation;
    zokxMatrix44::RotationZ(rotation, c.turnZ);
    expected.SetTranslation(c.position);
    zokxMatrix44::Multiply(expected, expected, rotation);
    expected.InvertInPlace();
    ExpectMatrixNear(camera->viewMatrix, expected);
    if (i == 1) {
      EXPECT_EQ(camera->viewMatrix.GetTranslation().z, -10.0f);
    }
  }
  // A target of another class is left alone.
  zokxTransformNode node;
  node.value = 0.25f;
  Instance(anm, 2)->Apply(&node, 0.0f);
  EXPECT_EQ(node.value, 0.25f);
}

TEST_F(AnmCtrlTest, MaterialValuesFollowTheirSlots) {
  struct Case {
    const char* name;
    std::vector<AnmCurve> curves;
    float value0, value1;  // floats 0 and 1 (1.5 and 2.5 in the chunk)
    float value16, value17, alternate, wordA;
    uint32_t wordB;
  };
  const Case cases[] = {
      {"only slot 16 at 255", {AnmFloatCurve(16, 11, {255})}, 1.5f, 2.5f, 0, 0, 0, 0, Bits(1.0f)},
      {"slots 0 and 13; word B kept",
       {AnmFloatCurve(0, 11, {0.5f}), AnmFloatCurve(13, 11, {7}), AnmFloatCurve(15, 11, {2})},
       0.5f,
       2.5f,
       0,
       7,
       0,
       2,
       Bits(9.0f)},
  };
  TgbinWriter w;
  testsupport::MaterialPayload m;
  m.flags = 0x7F;  // the four transforms, the pair and parameters C and D
  m.transforms[0][0] = 1.5f;
  m.transforms[0][1] = 2.5f;
  m.pair[0] = 3;
  m.pair[1] = 4;
  m.paramC = 5;
  m.paramD = 9;
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", "mat", m.Bytes(99), 99);
  AnmPayload p;
  p.objects = {w.LocalIndex(mat)};
  for (const Case& c : cases) p.records.push_back({0xFFFF, 0, kZokxAnmCtrlMaterial, c.curves});
  zokxChunkAnm* anm = ParseWith(w, p);
  ASSERT_NE(anm, nullptr);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    zokxObjectTable table;
    auto* material = static_cast<zokxMaterial*>(anm->controllers[i]->CreateObject(&table));
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->values[0], 1.5f);
    ASSERT_EQ(material->value16, 3.0f);
    const float scroll = material->values[12];
    Instance(anm, i)->Apply(material, 0.0f);
    EXPECT_EQ(material->values[0], c.value0);
    EXPECT_EQ(material->values[1], c.value1);
    EXPECT_EQ(material->values[12], scroll);
    EXPECT_EQ(material->value16, c.value16);
    EXPECT_EQ(material->value17, c.value17);
    EXPECT_EQ(material->alternate, c.alternate);
    EXPECT_EQ(material->wordA, Bits(c.wordA));
    EXPECT_EQ(material->wordB, c.wordB);
  }
}

TEST_F(AnmCtrlTest, LightsTakeTheSlotsTheyHave) {
  TgbinWriter w;
  testsupport::LightPayload dirc;
  dirc.color[0] = dirc.color[1] = dirc.color[2] = 0.5f;
  dirc.color[3] = 2.0f;
  dirc.tail[3] = 1.0f;  // identity rotation
  testsupport::LightPayload point = dirc;
  point.point = true;
  const uint32_t d = w.AddChunk("zokxChunkLightDirc", "sun", dirc.Bytes(), 118);
  const uint32_t pt = w.AddChunk("zokxChunkLightPoint", "lamp", point.Bytes(), 118);
  const uint32_t amb = w.AddChunk("zokxChunkAmbient", "amb", testsupport::AmbientPayload(0.1f, 0.1f, 0.1f, 3.0f), 0);
  AnmPayload p;
  p.objects = {w.LocalIndex(d), w.LocalIndex(pt), w.LocalIndex(amb)};
  p.records = {
      // Intensity absent: it stays.
      {0xFFFF, 0, kZokxAnmCtrlLightDirc, {AnmFloatCurve(0, 5, {1, 0, 0}), AnmFloatCurve(2, 8, {90, 0, 0})}},
      {0xFFFF,
       1,
       kZokxAnmCtrlLightPoint,
       {AnmFloatCurve(1, 11, {4}), AnmFloatCurve(2, 5, {1, 2, 3}), AnmFloatCurve(3, 11, {10}),
        AnmFloatCurve(4, 11, {20})}},
      {0xFFFF, 2, kZokxAnmCtrlAmbient, {AnmFloatCurve(0, 21, {0, 0, 0, 1, 1, 1})}},
  };
  zokxChunkAnm* anm = ParseWith(w, p);
  ASSERT_NE(anm, nullptr);
  zokxObjectTable table;
  // Lights are not made by their templates: the player makes them from the
  // standalone references.
  EXPECT_EQ(anm->controllers[0]->CreateObject(&table), nullptr);
  auto* sun = static_cast<zokxLightDirectional*>(anm->objectRefs[0]->GetChunk()->CreateInstance(&table));
  auto* lamp = static_cast<zokxLightPoint*>(anm->objectRefs[1]->GetChunk()->CreateInstance(&table));
  auto* ambient = static_cast<zokxLightAmbient*>(anm->objectRefs[2]->GetChunk()->CreateInstance(&table));

  Instance(anm, 0)->Apply(sun, 0.0f);
  EXPECT_EQ(sun->color.x, 1.0f);
  EXPECT_EQ(sun->color.y, 0.0f);
  EXPECT_EQ(sun->color.w, 1.0f);
  EXPECT_EQ(sun->intensity, 2.0f);
  EXPECT_NEAR(sun->direction.y, 1.0f, 1e-5f);  // (0, 0, -1) turned a quarter about x, by the update
  EXPECT_NEAR(sun->direction.z, 0.0f, 1e-5f);

  const zokxVector4 lampColour = lamp->color;
  Instance(anm, 1)->Apply(lamp, 0.0f);
  EXPECT_EQ(lamp->color.x, lampColour.x);
  EXPECT_EQ(lamp->intensity, 4.0f);
  EXPECT_EQ(lamp->rangeStart, 10.0f);
  EXPECT_EQ(lamp->rangeEnd, 20.0f);
  EXPECT_EQ(lamp->worldPosition.z, 3.0f);  // by the update

  const float ambientIntensity = ambient->intensity;
  Instance(anm, 2)->Apply(ambient, 50.0f);
  EXPECT_NEAR(ambient->color.x, 0.5f, 1e-6f);
  EXPECT_EQ(ambient->color.w, 1.0f);
  EXPECT_EQ(ambient->intensity, ambientIntensity);
}

TEST_F(AnmCtrlTest, CoordInstancesShareTheTemplatesEvaluators) {
  TgbinWriter w;
  AnmPayload p;
  p.records = {{0, 0, kZokxAnmCtrlCoord, {AnmFloatCurve(0, 5, {1, 2, 3}), AnmFloatCurve(3, 11, {0.5f})}}};
  zokxChunkAnm* anm = ParseWith(w, p);
  ASSERT_NE(anm, nullptr);
  auto* record = dynamic_cast<zokxChunkAnmCtrlCoord*>(anm->controllers[0]);
  ASSERT_NE(record, nullptr);
  auto* a = static_cast<zokxAnmCtrlCoord*>(Instance(anm, 0));
  auto* b = static_cast<zokxAnmCtrlCoord*>(Instance(anm, 0));
  EXPECT_EQ(a->GetPositionTrack(), record->GetKey(0));
  EXPECT_EQ(b->GetPositionTrack(), record->GetKey(0));
  EXPECT_EQ(a->GetRotationTrack(), nullptr);
  EXPECT_EQ(a->GetRecord(), record);
  zokxTransformNode node;
  node.factor = zokxVector3(1, 1, 1);
  a->Apply(&node, 10.0f);
  EXPECT_EQ(node.local.GetTranslation().y, 2.0f);
  EXPECT_EQ(node.value, 0.5f);
  EXPECT_EQ(node.animated, 1);
}

// A morph model "mm" of three targets (weights 0.75 from the chunk).
TEST_F(AnmCtrlTest, MorphWeightsFollowTheirCurvesOnMorphTargetsOnly) {
  TgbinWriter w;
  const uint32_t a = w.AddChunk("zokxChunkCoord", "a", testsupport::CoordPayload().Bytes(103), 103);
  const uint32_t la = w.LocalIndex(a);
  const uint32_t mm = w.AddChunk("zokxChunkMorphModel", "mm",
                                 testsupport::MorphPayload(false, 0, la, {{la, 0.75f}, {la, 0.75f}, {la, 0.75f}}));
  const uint32_t plain = w.AddReference("zokxChunkModel", "plain");
  AnmPayload p;
  p.objects = {w.LocalIndex(mm)};
  p.records = {{0xFFFF,
                0,
                kZokxAnmCtrlMorph,
                {AnmFloatCurve(0, 11, {0.1f}), AnmFloatCurve(1, 22, {0.0f, 0.4f}), AnmFloatCurve(2, 11, {0.3f})}}};
  zokxChunkAnm* anm = ParseWith(w, p);
  ASSERT_NE(anm, nullptr);
  zokxObjectTable table;
  zokxMorphBase* morph =
      zokxMorphBase::FromObject(static_cast<zokxChunkObject*>(anm->controllers[0]->CreateObject(&table)));
  ASSERT_NE(morph, nullptr);
  ASSERT_EQ(morph->GetTargetCount(), 3u);
  zokxAnmCtrl* ctrl = Instance(anm, 0);
  ctrl->Apply(morph, 50.0f);
  EXPECT_FLOAT_EQ(morph->GetWeight(0), 0.1f);
  EXPECT_FLOAT_EQ(morph->GetWeight(1), 0.2f);
  EXPECT_FLOAT_EQ(morph->GetWeight(2), 0.3f);

  // A model, and even a morph object filed as a model, keep their values.
  zokxChunkObject model;
  model.entry = doc_->GetEntry(plain);
  ctrl->Apply(&model, 50.0f);
  auto* object = static_cast<zokxChunkObject*>(anm->objectRefs[0]->GetChunk()->CreateInstance(nullptr));
  zokxMorphBase* other = zokxMorphBase::FromObject(object);
  ASSERT_NE(other, nullptr);
  object->entry = doc_->GetEntry(plain);
  ctrl->Apply(object, 50.0f);
  EXPECT_EQ(other->GetWeight(0), 0.75f);
  zokxDestroy(object);
}

}  // namespace
