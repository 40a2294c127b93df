// The mirror player: reflection of a matrix, the names it keeps (and the
// ones it refuses), binding a shared animation to a particular model in
// mirror mode, attachments, effects that follow coords and pausing; and the
// face player that copies its coords onto the mirror's.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "anmchunkwriter.h"
#include "animation/zokxchunkanm.h"
#include "effectfixture.h"
#include "effects/zokxeffectmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "scenechunkwriter.h"
#include "cmn/kxanmface.h"
#include "cmn/kxanmmirror.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

namespace {

using testsupport::AnmFloatCurve;
using testsupport::AnmPayload;
using testsupport::ClumpPayload;
using testsupport::CoordPayload;
using testsupport::TgbinWriter;

zokxMatrix44 Translation(float x, float y, float z) {
  zokxMatrix44 m;
  m.SetTranslation(x, y, z);
  return m;
}

void ExpectVector(const zokxVector3& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

zokxVector3 Column(const zokxMatrix44& m, int c) { return zokxVector3(m.m[0][c], m.m[1][c], m.m[2][c]); }

TEST(AnmMirrorReflect, NegatesThePlaneRowThenTheFlippedAxis) {
  struct Case {
    const char* name;
    int32_t plane, flip;
    zokxVector3 translation, xAxis, yAxis, zAxis;
  } cases[] = {
      {"x plane, x flip: the basis is right-handed again", 1, 1, {-1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"x plane alone leaves the basis mirrored", 1, 4, {-1, 2, 3}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"y plane, z flip", 2, 3, {1, -2, 3}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
      {"z plane, z flip", 3, 3, {1, 2, -3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"values outside 1-3 skip both steps", 0, 7, {1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxAnmMirror mirror;
    mirror.reflectPlane = c.plane;
    mirror.axisFlip = c.flip;
    zokxMatrix44 m = Translation(1, 2, 3);
    mirror.Reflect(m);
    ExpectVector(m.GetTranslation(), c.translation.x, c.translation.y, c.translation.z);
    ExpectVector(Column(m, 0), c.xAxis.x, c.xAxis.y, c.xAxis.z);
    ExpectVector(Column(m, 1), c.yAxis.x, c.yAxis.y, c.yAxis.z);
    ExpectVector(Column(m, 2), c.zAxis.x, c.zAxis.y, c.zAxis.z);
  }
}

// One container: the shared model "1cmn01bod1" (root "1cmn01t0" with
// "1cmn01arm" beneath it, and "fc_eye", "fc_mouth" at the top), the
// particular model "1cmn01bod1_r" whose coords carry the suffix "_r", a
// prop "3prp01", and the shared animation "walk": the root at (1, 2, 3),
// the arm at (0, 5, 0), the eye at (0, 0, 7), the mouth at (0, 0, 9).
class AnmMirrorTest : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    testsupport::TgbinParseFixture::SetUp();
    TgbinWriter w;
    auto coord = [&](const char* name) { return w.AddChunk("zokxChunkCoord", name, CoordPayload().Bytes(103), 103); };
    const char* shared[] = {"1cmn01t0", "1cmn01arm", "fc_eye", "fc_mouth"};
    uint32_t sharedCoords[4], ownCoords[4];
    for (int i = 0; i < 4; ++i) {
      sharedCoords[i] = coord(shared[i]);
      ownCoords[i] = coord((std::string(shared[i]) + "_r").c_str());
    }
    auto clump = [&](const char* name, const uint32_t(&coords)[4]) {
      ClumpPayload c;
      for (uint32_t k : coords) c.coords.push_back(w.LocalIndex(k));
      c.parents = {0xFFFF, 0, 0xFFFF, 0xFFFF};
      // Each model is a file of its own: entries name clumps by path.
      return w.AddChunk("zokxChunkClump", name, c.Bytes(115), 115, std::string("chara/") + name + ".tgbin");
    };
    const uint32_t body = clump("1cmn01bod1", sharedCoords);
    clump("1cmn01bod1_r", ownCoords);
    ClumpPayload prop;
    prop.coords = {w.LocalIndex(coord("3prp01t0"))};
    prop.parents = {0xFFFF};
    w.AddChunk("zokxChunkClump", "3prp01", prop.Bytes(115), 115, "chara/3prp01.tgbin");

    AnmPayload anm;
    anm.endFrame = 1000;
    AnmPayload::ClumpEntry entry;
    entry.clump = w.LocalIndex(body);
    for (int i = 0; i < 4; ++i) entry.objects.push_back(w.AddExtraReference(shared[i], sharedCoords[i]));
    anm.clumps.push_back(entry);
    anm.records.push_back({0, 0, 1, {AnmFloatCurve(0, 5, {1, 2, 3})}});
    anm.records.push_back({0, 1, 1, {AnmFloatCurve(0, 5, {0, 5, 0})}});
    anm.records.push_back({0, 2, 1, {AnmFloatCurve(0, 5, {0, 0, 7})}});
    anm.records.push_back({0, 3, 1, {AnmFloatCurve(0, 5, {0, 0, 9})}});
    w.AddChunk("zokxChunkAnm", "walk", anm.Bytes(103), 103);
    doc_ = Parse(w.Write());
    ASSERT_NE(doc_, nullptr);
    walk_ = static_cast<zokxChunkAnm*>(doc_->FindChunk(&zokxChunkTypeAnm, "walk"));
    ASSERT_NE(walk_, nullptr);
  }
  void TearDown() override {
    zokxEffectManager::GetInstance()->StopAll(8);
    testsupport::TgbinParseFixture::TearDown();
  }
  static zokxTransformNode* Coord(zokxClump* clump, uint32_t index) { return clump->GetCoordNode(index); }

  zokxTgbinDocument* doc_ = nullptr;
  zokxChunkAnm* walk_ = nullptr;
};

TEST_F(AnmMirrorTest, MirrorModeBindsTheSharedAnimationToTheSuffixedModel) {
  kxAnmMirror mirror;
  ASSERT_TRUE(mirror.Setup(doc_, "1cmn01bod1", "1cmn01t0", "_r"));
  zokxClump* own = mirror.GetTargetClump();
  ASSERT_NE(own, nullptr);
  EXPECT_STREQ(mirror.GetNameSuffix(), "_r");
  mirror.reflectPlane = 1;
  mirror.axisFlip = 1;
  mirror.SetMode(1);
  mirror.Play(walk_);
  ASSERT_EQ(mirror.GetEntryCount(), 1u);
  EXPECT_EQ(mirror.entries[0].clump, own) << "bound through the replacement and the suffix";
  EXPECT_EQ(mirror.bindings[1].target, Coord(own, 1)) << "\"1cmn01arm\" finds \"1cmn01arm_r\"";
  EXPECT_EQ(own->replaceTo, "1cmn01bod1_r") << "the pair stays for the next binding";

  mirror.Apply();
  ASSERT_EQ(mirror.GetRoot(), Coord(own, 0));
  // The root is reflected across the x plane; the arm under it keeps its
  // keyed matrix.
  ExpectVector(Coord(own, 0)->local.GetTranslation(), -1, 2, 3);
  ExpectVector(Column(Coord(own, 0)->local, 0), 1, 0, 0);
  ExpectVector(mirror.GetUnreflectedRoot().GetTranslation(), 1, 2, 3);
  ExpectVector(Coord(own, 1)->local.GetTranslation(), 0, 5, 0);
  ExpectVector(Coord(own, 1)->GetWorldMatrix().GetTranslation(), -1, 7, 3);
  // A top coord beside the root is reflected as well.
  ExpectVector(Coord(own, 2)->local.GetTranslation(), 0, 0, 7);
  ExpectVector(Column(Coord(own, 2)->local, 0), 1, 0, 0);
  mirror.Apply();
  ExpectVector(Coord(own, 0)->local.GetTranslation(), -1, 2, 3);

  // Plain mode plays the shared model itself; the particular one loses its
  // names.
  mirror.SetMode(0);
  mirror.Apply();
  ASSERT_NE(mirror.entries[0].clump, nullptr);
  EXPECT_NE(mirror.entries[0].clump, own);
  EXPECT_TRUE(own->replaceTo.empty());
  EXPECT_EQ(mirror.GetRoot(), nullptr);
  ExpectVector(Coord(mirror.entries[0].clump, 0)->local.GetTranslation(), 1, 2, 3);
}

TEST_F(AnmMirrorTest, NamesThatDoNotFitAreRefusedAndChangeNothing) {
  const std::string n127(127, 'a'), n128(128, 'a'), n126(126, 'a');
  kxAnmMirror mirror;
  ASSERT_TRUE(mirror.Setup(doc_, "1cmn01bod1", "1cmn01t0", "_r"));
  zokxClump* own = mirror.GetTargetClump();
  struct Case {
    const char* name;
    std::function<bool()> call;
  } cases[] = {
      {"suffix of 128", [&] { return mirror.Setup(doc_, "1cmn01bod1", "1cmn01t0", n128.c_str()); }},
      {"clump name of 128", [&] { return mirror.Setup(doc_, n128.c_str(), "1cmn01t0", nullptr); }},
      {"clump name with the suffix", [&] { return mirror.Setup(doc_, n126.c_str(), "1cmn01t0", "_r"); }},
      {"root name with the suffix", [&] { return mirror.Setup(doc_, "1cmn01bod1", n126.c_str(), "_r"); }},
      {"second pair", [&] { return mirror.SetSecondClump(n128.c_str(), "2x", "1cmn01bod1", doc_); }},
      {"second chunk name", [&] { return mirror.SetSecondClump("1cmn", "2x", n128.c_str(), doc_); }},
      {"rewritten clump name", [&] { return mirror.SetSecondClump(n127.c_str(), "1cmn", nullptr, doc_); }},
      {"extra replacement", [&] { return mirror.SetExtraReplacement("1cmn", n128.c_str(), nullptr); }},
      {"extra suffix", [&] { return mirror.SetExtraReplacement("1cmn", "2x", n128.c_str()); }},
      {"match name", [&] { return mirror.SetMatchName(n128.c_str()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.call());
    EXPECT_TRUE(mirror.IsReady());
    EXPECT_EQ(mirror.GetTargetClump(), own);
    EXPECT_STREQ(mirror.GetNameSuffix(), "_r");
    EXPECT_FALSE(mirror.HasSecondClump());
    EXPECT_STREQ(mirror.GetSecondFrom(), "");
    EXPECT_FALSE(mirror.HasMatchName());
  }
  // A missing clump chunk fails the set-up as well.
  kxAnmMirror fresh;
  EXPECT_FALSE(fresh.Setup(doc_, "1cmn01bod1", "1cmn01t0", "_q"));
  EXPECT_FALSE(fresh.IsReady());
  EXPECT_EQ(fresh.GetTargetClump(), nullptr);

  // 127 characters fit; the match name is kept once.
  EXPECT_TRUE(mirror.SetMatchName(n127.c_str()));
  EXPECT_FALSE(mirror.SetMatchName("fc_mouth"));
  EXPECT_EQ(std::string(mirror.GetMatchName()), n127);
  EXPECT_FALSE(fresh.SetMatchName(nullptr));
}

TEST_F(AnmMirrorTest, AttachmentOfAClumpAlreadyHeldAddsNoRecord) {
  kxAnmMirror mirror;
  ASSERT_TRUE(mirror.Setup(doc_, "1cmn01bod1", "1cmn01t0", "_r"));
  auto* propChunk = static_cast<zokxChunkClump*>(doc_->FindChunk(&zokxChunkTypeClump, "3prp01"));
  ASSERT_NE(propChunk, nullptr);
  auto* prop = static_cast<zokxClump*>(propChunk->CreateInstance(nullptr));
  auto* held = static_cast<zokxClump*>(propChunk->CreateInstance(nullptr));
  ASSERT_NE(mirror.AddClump("*3prp*", "", "", held), -1);

  EXPECT_EQ(mirror.AddAttachment("*3prp*", "3prp", "3prp", held, 0, 0), -1);
  EXPECT_EQ(mirror.GetAttachmentCount(), 0u);
  const intptr_t key = mirror.AddAttachment("*3prp*", "3prp", "3prp", prop, 1, 0);
  EXPECT_EQ(key, reinterpret_cast<intptr_t>(prop));
  EXPECT_EQ(mirror.AddAttachment("*3prp*", "3prp", "3prp", prop, 1, 0), -1);
  EXPECT_EQ(mirror.GetAttachmentCount(), 1u);
  EXPECT_EQ(mirror.GetClumpCount(), 2u);
  mirror.ClearAttachments();  // deletes the owned prop (the leak check sees it)
  EXPECT_EQ(mirror.GetClumpCount(), 1u);
  zokxDestroy(held);
}

TEST_F(AnmMirrorTest, EffectsFollowTheirCoordAndPauseWithTheMirror) {
  testsupport::ScopedEffectManager effects;
  kxAnmMirror mirror;
  mirror.Play(walk_);
  zokxClump* body = mirror.entries[0].clump;
  ASSERT_NE(body, nullptr);
  zokxEffectRequest request;
  request.effectId = 6;
  const int32_t onArm = effects->Play(request);
  const int32_t betweenArmAndEye = effects->Play(request);
  ASSERT_GT(onArm, 0);
  const zokxVector3 up(0, 0, 1);
  effects->SetOffset(onArm, &up);
  mirror.AddEffect(onArm, Coord(body, 1), nullptr);
  mirror.AddEffect(betweenArmAndEye, Coord(body, 1), Coord(body, 2));
  EXPECT_EQ(mirror.RemoveEffect(77), 77) << "an unknown handle comes back";

  mirror.Apply();
  mirror.FollowEffects();
  ExpectVector(effects->GetEffectMatrix(onArm)->GetTranslation(), 1, 7, 4);
  ExpectVector(effects->GetEffectMatrix(betweenArmAndEye)->GetTranslation(), 0, 0, 7);

  EXPECT_FALSE(mirror.SetPaused(false)) << "the stored value";
  EXPECT_TRUE(mirror.SetPaused(true));
  EXPECT_EQ(effects->FindEffect(onArm)->speed, 0.0f);
  EXPECT_FALSE(mirror.SetPaused(true));
  EXPECT_TRUE(mirror.SetPaused(false));
  EXPECT_EQ(effects->FindEffect(onArm)->speed, 1.0f);

  // An effect that ended on its own loses its record at the next step.
  effects->StopNow(betweenArmAndEye);
  mirror.FollowEffects();
  EXPECT_EQ(mirror.GetEffectCount(), 1u);
  EXPECT_EQ(mirror.RemoveEffect(onArm), 0);
  EXPECT_EQ(mirror.GetEffectCount(), 0u);
  EXPECT_TRUE(effects->IsActive(onArm, 0)) << "removing the record leaves the effect running";
}

TEST_F(AnmMirrorTest, FaceCopiesItsCoordsEveryFrameExceptOntoTheMatchCoord) {
  kxAnmMirror body;
  body.Play(walk_);
  ASSERT_TRUE(body.SetMatchName("fc_mouth"));
  zokxClump* bodyClump = body.entries[0].clump;
  ASSERT_NE(bodyClump, nullptr);

  // The face plays the same chunk on a clump of its own.
  kxAnmFace face;
  face.SetTarget(&body);
  face.Play(walk_);
  zokxClump* faceClump = face.entries[0].clump;
  ASSERT_NE(faceClump, bodyClump);
  ASSERT_EQ(face.GetBindings().size(), 4u);  // the four animated coords
  struct Row {
    const char* name;
    uint32_t coord;
    int32_t enabled;
    float z;  // of the body's coord after the face's frame
  } rows[] = {{"root", 0, 1, 3}, {"arm", 1, 1, 0}, {"eye", 2, 1, 7}, {"mouth, the match coord", 3, 0, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const kxAnmFace::Binding& b = face.GetBindings()[r.coord];
    EXPECT_EQ(b.own, Coord(faceClump, r.coord));
    EXPECT_EQ(b.target, Coord(bodyClump, r.coord));
    EXPECT_EQ(b.enabled, r.enabled);
  }
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    for (const Row& r : rows) Coord(bodyClump, r.coord)->SetMatrix(Translation(0, 0, -1));
    face.Step(50);
    face.Apply();
    for (const Row& r : rows) EXPECT_EQ(Coord(bodyClump, r.coord)->local.GetTranslation().z, r.z) << r.name;
  }
  // Without a target the face copies nothing.
  face.SetTarget(nullptr);
  Coord(bodyClump, 2)->SetMatrix(Translation(0, 0, -1));
  face.Play(walk_);
  face.Apply();
  EXPECT_EQ(Coord(bodyClump, 2)->local.GetTranslation().z, -1.0f);
}

}  // namespace
