// Run-time objects built from scene chunks: lights, the clump with its coord
// nodes, models and springs, billboard drawing and
// its upright facing, model vertex registration, and particle links that
// outlive the particle's document.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "math/zokxcdspringctrl.h"
#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "animation/zokxchunkanm.h"
#include "animation/zokxchunkbillboard.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxclump.h"
#include "model/zokxlight.h"
#include "math/zokxquaternion.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "scenechunkwriter.h"
#include "zodbuilder.h"
#include "renderbridge/zokxzod.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

using testsupport::BillboardPayload;
using testsupport::ClumpPayload;
using testsupport::CoordPayload;
using testsupport::LightPayload;
using testsupport::TgbinWriter;

namespace {

class SceneObjectTest : public testsupport::TgbinParseFixture {
 protected:
  template <class T>
  static T* Find(zokxTgbinDocument* d, zokxChunkType* type, const char* name) {
    return static_cast<T*>(d->FindChunk(type, name));
  }
};

uint32_t Bits(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}

void ExpectMatrixNear(const zokxMatrix44& a, const zokxMatrix44& b, float tolerance = 1e-5f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << "row " << r << " col " << c;
}

TEST_F(SceneObjectTest, LightsTakeTheirChunkFieldsFollowTheirNodeAndEnterTheOwner) {
  TgbinWriter w;
  const uint32_t coord = w.AddChunk("zokxChunkCoord", "hang", CoordPayload().Bytes(103), 103);
  const float h = std::sqrt(0.5f);
  LightPayload dirc;
  dirc.coordIndex = w.LocalIndex(coord);
  dirc.color[0] = 0.5f;
  dirc.color[3] = 0.25f;
  dirc.tail[0] = h;
  dirc.tail[3] = h;  // a quarter turn about x
  LightPayload point = dirc;
  point.point = true;
  point.word32 = 6;
  point.tail[1] = 2;  // offset (h, 2, 0), range h to 0
  w.AddChunk("zokxChunkLightDirc", "sun", dirc.Bytes(), 118);
  w.AddChunk("zokxChunkLightPoint", "lamp", point.Bytes(), 118);
  w.AddChunk("zokxChunkAmbient", "sky", testsupport::AmbientPayload(0.1f, 0.2f, 0.3f, 0.4f));
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  zokxObjectTable table;
  // The coord node the lights hang on, filed first so they find it.
  auto* node = static_cast<zokxTransformNode*>(d->FindChunk(&zokxChunkTypeCoord, "hang")->CreateInstance(&table));
  zokxChunk* sunChunk = d->FindChunk(&zokxChunkTypeLightDirc, "sun");
  zokxChunk* lampChunk = d->FindChunk(&zokxChunkTypeLightPoint, "lamp");
  zokxChunk* skyChunk = d->FindChunk(&zokxChunkTypeAmbient, "sky");
  auto* sun = static_cast<zokxLightDirectional*>(sunChunk->CreateInstance(&table));
  auto* lamp = static_cast<zokxLightPoint*>(lampChunk->CreateInstance(&table));
  auto* sky = static_cast<zokxLightAmbient*>(skyChunk->CreateInstance(&table));
  EXPECT_EQ(sun->kind, 2u);
  EXPECT_EQ(sun->entry, sunChunk->entry);
  EXPECT_EQ(sun->color.w, 0.25f);
  EXPECT_EQ(sun->node, node);
  EXPECT_EQ(lamp->kind, 3u);
  EXPECT_EQ(lamp->localPosition.y, 2.0f);
  EXPECT_EQ(lamp->rangeStart, h);
  EXPECT_EQ(lamp->value, 6);
  EXPECT_EQ(lamp->node, node);
  EXPECT_EQ(sky->kind, 1u);
  EXPECT_EQ(sky->entry, skyChunk->entry);
  EXPECT_EQ(sky->color.y, 0.2f);
  EXPECT_EQ(sky->color.w, 0.4f);
  EXPECT_EQ(table.Find(sunChunk->entry), sun);
  EXPECT_EQ(table.Find(lampChunk->entry), lamp);
  EXPECT_EQ(table.Find(skyChunk->entry), sky);

  // The directional light shines along (0, 0, -1) turned by the conjugate
  // of its quaternion; the node's translation does not move a direction.
  zokxVector3 expected;
  zokxQuaternion::RotateVector(zokxQuaternion(-h, 0, 0, h), expected, zokxVector3(0, 0, -1));
  node->world[node->worldIndex] = zokxMatrix44().SetTranslation(10, 0, 0);
  sun->Update(nullptr);
  EXPECT_NEAR(sun->direction.y, expected.y, 1e-5f);
  EXPECT_NEAR(sun->direction.z, expected.z, 1e-5f);
  // The point light sits at its offset in the node's frame.
  lamp->Update(nullptr);
  EXPECT_NEAR(lamp->worldPosition.x, 10 + h, 1e-5f);
  EXPECT_NEAR(lamp->worldPosition.y, 2.0f, 1e-5f);

  // Without an owner nothing is entered anywhere and no node is followed;
  // the table deletes the four it holds.
  auto* loose = static_cast<zokxLight*>(sunChunk->CreateInstance(nullptr));
  EXPECT_EQ(loose->node, nullptr);
  EXPECT_EQ(table.Count(), 4u);
  zokxDestroy(loose);
}

TEST_F(SceneObjectTest, LightKeysSetTheFlaggedFieldsAndResetTheOthers) {
  zokxChunkLightPoint pointChunk;
  pointChunk.lightKind = 3;
  pointChunk.offset = zokxVector3(5, 5, 5);
  pointChunk.paramA = 7;
  zokxLightPoint point(&pointChunk, nullptr);
  // 0x1F: colour, position, intensity, range start, range end.
  const std::vector<float> all = {0.1f, 0.2f, 0.3f, 1, 2, 3, 0.5f, 4, 8};
  std::vector<uint32_t> key(1 + all.size());
  key[0] = 0x1F;
  std::memcpy(key.data() + 1, all.data(), all.size() * 4);
  point.ApplyKey(key.data());
  EXPECT_EQ(point.color.x, 0.1f);
  EXPECT_EQ(point.color.w, 1.0f);
  EXPECT_EQ(point.localPosition.z, 3.0f);
  EXPECT_EQ(point.worldPosition.z, 3.0f);
  EXPECT_EQ(point.intensity, 0.5f);
  EXPECT_EQ(point.rangeStart, 4.0f);
  EXPECT_EQ(point.rangeEnd, 8.0f);
  const uint32_t none = 0;
  point.ApplyKey(&none);
  EXPECT_EQ(point.color.x, 1.0f);
  EXPECT_EQ(point.intensity, 1.0f);
  EXPECT_EQ(point.localPosition.z, 0.0f);
  EXPECT_EQ(point.rangeStart, 0.0f);
  EXPECT_EQ(point.rangeEnd, 0.0f);

  // A directional key: intensity and rotation, the colour back to white.
  zokxChunkLightDirc dircChunk;
  dircChunk.lightKind = 2;
  dircChunk.color = zokxVector4(0.5f, 0.5f, 0.5f, 1);
  zokxLightDirectional dirc(&dircChunk, nullptr);
  EXPECT_NEAR(dirc.direction.z, -1.0f, 1e-6f);  // identity rotation
  const float h = std::sqrt(0.5f);
  const float rotationKey[] = {0.25f, h, 0, 0, h};
  std::vector<uint32_t> dkey(6);
  dkey[0] = 0x6;
  std::memcpy(dkey.data() + 1, rotationKey, sizeof rotationKey);
  dirc.ApplyKey(dkey.data());
  EXPECT_EQ(dirc.color.x, 1.0f);
  EXPECT_EQ(dirc.intensity, 0.25f);
  zokxVector3 expected;
  zokxQuaternion::RotateVector(zokxQuaternion(-h, 0, 0, h), expected, zokxVector3(0, 0, -1));
  EXPECT_NEAR(dirc.direction.y, expected.y, 1e-5f);
  EXPECT_NEAR(std::fabs(dirc.direction.y), 1.0f, 1e-5f);
}

// A billboard with constant tracks: model value 0.5, pair A (7, 8) and
// opacity 127.5 (0.5 after the division by 255).
BillboardPayload ConstantBillboard(uint32_t modelIndex) {
  BillboardPayload p;
  p.modelIndex = modelIndex;
  p.trackFlags = (1u << 7) | (1u << 9) | (1u << 23);
  p.frameCount = 1;
  p.frameTicks = 100;
  p.words = {Bits(0.5f), 7, 8, Bits(127.5f)};
  return p;
}

// Coords: c0 root at (1,0,0); c1 under c0 at (0,2,0) turned 90 about z;
// c2 root at (0,0,3). The groups name the billboard at coord 2 (model
// slots from version 100, groups per coord before) and the model chunk at
// coord 1; a second billboard over the same model is in no group.
struct ClumpScene {
  TgbinWriter w;
  ClumpPayload clump;
  uint32_t model = 0, billboard = 0;
  explicit ClumpScene(uint16_t version) {
    const float t[3][3] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    for (int i = 0; i < 3; ++i) {
      CoordPayload c;
      std::memcpy(c.translation, t[i], 12);
      c.rotation[2] = i == 1 ? 90.0f : 0.0f;
      clump.coords.push_back(w.LocalIndex(w.AddChunk("zokxChunkCoord", "c" + std::to_string(i), c.Bytes(103), 103)));
    }
    model = w.AddChunk("zokxChunkModelUnloaded", "m", {0});
    billboard = w.AddChunk("zokxChunkBillboard", "bb", ConstantBillboard(w.LocalIndex(model)).Bytes(100), 100);
    w.AddChunk("zokxChunkBillboard", "loose", ConstantBillboard(w.LocalIndex(model)).Bytes(100), 100);
    clump.parents = {0xFFFF, 0, 0xFFFF};
    clump.referenceCoord = 1;
    const uint32_t none = 0xFFFFFFFFu, bb = w.LocalIndex(billboard), m = w.LocalIndex(model);
    if (version >= 100) {
      clump.groups = {{0.5f, {none, m, bb}}};
    } else {
      clump.groups = {{0.5f, {none}}, {0.5f, {m}}, {0.5f, {bb}}};
    }
    clump.extraGroups = {clump.groups[0]};
    clump.extraGroups[0].value = 2.0f;
    w.AddChunk("zokxChunkClump", "body", clump.Bytes(version), version);
  }
};

TEST_F(SceneObjectTest, ClumpBuildsCoordNodesAtTheBindPoseAndModelsOnTheirCoords) {
  for (uint16_t version : {99, 115}) {
    SCOPED_TRACE(version);
    ClumpScene scene(version);
    zokxTgbinDocument* d = Parse(scene.w.Write());
    ASSERT_NE(d, nullptr);
    auto* chunk = Find<zokxChunkClump>(d, &zokxChunkTypeClump, "body");
    zokxObjectTable owner;
    auto* clump = static_cast<zokxClump*>(chunk->CreateInstance(&owner));
    ASSERT_NE(clump, nullptr);
    EXPECT_EQ(owner.Find(chunk->entry), clump);
    EXPECT_EQ(clump->owner, &owner);
    EXPECT_EQ(clump->options[0], 1u);
    EXPECT_EQ(clump->options[1], 0u);
    ASSERT_EQ(clump->coordCount, 3u);
    EXPECT_EQ(clump->GetCoordNode(0)->parent, clump);
    EXPECT_EQ(clump->GetCoordNode(1)->parent, clump->GetCoordNode(0));
    EXPECT_EQ(clump->GetCoordNode(2)->parent, clump);
    EXPECT_EQ(clump->GetCoordNode(3), nullptr);
    EXPECT_EQ(clump->referenceNode, version >= 115 ? clump->GetCoordNode(1) : nullptr);
    EXPECT_EQ(clump->GetCoordNode(1)->entry, chunk->coordEntries[1]);

    // At the identity placement every coord node sits at its bind matrix;
    // moving the clump moves them all, and the flip (with motion blur on)
    // keeps the old place.
    zokxDrawEnv* env = zokxDrawEnv::CreateForThread();
    env->motionBlur = 1;
    clump->FinishFrame();
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env);
    for (uint32_t k = 0; k < 3; ++k) {
      float raw[16];
      chunk->GetBindMatrix(k, raw);
      zokxMatrix44 bind;
      zokxMatrix44::Transposed(raw, bind);
      ExpectMatrixNear(clump->GetCoordNode(k)->GetWorldMatrix(), bind);
    }
    zokxMatrix44 place;
    zokxMatrix44::Translation(place, zokxVector3(10, 0, 0));
    clump->SetMatrix(place);
    clump->UpdateMatrices();
    const zokxTransformNode* c1 = clump->GetCoordNode(1);
    EXPECT_NEAR(c1->GetWorldMatrix().GetTranslation().x, 11.0f, 1e-5f);
    EXPECT_NEAR(c1->GetWorldMatrix().GetTranslation().y, 2.0f, 1e-5f);
    EXPECT_NEAR(c1->GetPreviousWorldMatrix().GetTranslation().x, 1.0f, 1e-5f);

    // The billboard is built once into the clump's table, hangs on coord 2
    // and is shared by the second group list; the unloaded model builds
    // nothing.
    ASSERT_EQ(clump->groupCount, version >= 100 ? 1u : 3u);
    auto* bb = static_cast<zokxBillboard*>(version >= 100 ? clump->groups[0].models[2] : clump->groups[2].models[0]);
    ASSERT_NE(bb, nullptr);
    EXPECT_EQ(bb->node, clump->GetCoordNode(2));
    EXPECT_EQ(clump->objects->Find(d->GetEntry(scene.billboard)), bb);
    EXPECT_EQ(clump->objects->clump, clump);
    EXPECT_EQ(clump->extraGroups[0].value, 2.0f);
    if (version >= 100) {
      EXPECT_EQ(clump->groups[0].models[1], nullptr);
      EXPECT_EQ(clump->extraGroups[0].models[2], bb);
    } else {
      EXPECT_EQ(clump->groups[1].models[0], nullptr);
      EXPECT_EQ(clump->extraGroups[0].models[0], nullptr);
    }
    // A billboard the groups do not name finds the coord its model chunk
    // hangs on.
    auto* bbChunk = Find<zokxChunkBillboard>(d, &zokxChunkTypeBillboard, "loose");
    auto* second = static_cast<zokxBillboard*>(bbChunk->CreateInstance(clump->objects));
    EXPECT_EQ(second->node, clump->GetCoordNode(1));
    EXPECT_TRUE(clump->objects->Holds(second));  // deleted with the clump's table

    // Drawing hands the tracks to the models only while the clump is visible.
    zokxModelMaterialParams material;
    bb->materials = &material;
    bb->materialCount = 1;
    clump->flags = 0;
    clump->Draw();
    EXPECT_EQ(material.pairA[0], 0u);
    clump->flags = zokxClump::kVisible;
    clump->Draw();
    EXPECT_EQ(material.pairA[0], 7u);
    bb->materials = nullptr;
    // The owner table deletes the clump, the clump's table the billboard.
  }
}

TEST_F(SceneObjectTest, ClumpStepsTheBillboardsOfLevelZeroWhileVisible) {
  struct Case {
    const char* name;
    uint16_t version;
    float coordVisibility;  // of the billboard's coord
    float clumpVisibility;
    uint32_t expectedTime;  // after two steps of 30
  } cases[] = {
      {"visible", 115, 1.0f, 1.0f, 60},
      {"coord hidden", 115, 0.0f, 1.0f, 0},
      {"clump half visible", 115, 1.0f, 0.5f, 0},
      {"groups per coord", 99, 1.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    ClumpScene scene(c.version);
    zokxTgbinDocument* d = Parse(scene.w.Write());
    ASSERT_NE(d, nullptr) << c.name;
    auto* clump =
        static_cast<zokxClump*>(Find<zokxChunkClump>(d, &zokxChunkTypeClump, "body")->CreateInstance(nullptr));
    auto* bb = static_cast<zokxBillboard*>(clump->objects->Find(d->GetEntry(scene.billboard)));
    ASSERT_NE(bb, nullptr) << c.name;
    clump->GetCoordNode(2)->value = c.coordVisibility;
    clump->value = c.clumpVisibility;
    clump->StepBillboards(30);
    clump->StepBillboards(30);
    EXPECT_EQ(bb->time, c.expectedTime) << c.name;
    zokxDestroy(clump);
  }
}

TEST_F(SceneObjectTest, ClumpRebuildsAndBuildsUnposed) {
  ClumpScene scene(115);
  zokxTgbinDocument* d = Parse(scene.w.Write());
  ASSERT_NE(d, nullptr);
  auto* chunk = Find<zokxChunkClump>(d, &zokxChunkTypeClump, "body");
  zokxObjectTable owner;
  auto* clump = static_cast<zokxClump*>(chunk->CreateInstance(&owner));

  // Building again frees the first build (the leak check sees the rest) and
  // leaves the clump filed once under its chunk.
  zokxMatrix44 place;
  zokxMatrix44::Translation(place, zokxVector3(10, 0, 0));
  clump->SetMatrix(place);
  clump->Build(chunk, &owner, 1, 0);
  EXPECT_EQ(owner.Count(), 1u);
  EXPECT_EQ(owner.Find(chunk->entry), clump);
  ASSERT_EQ(clump->coordCount, 3u);
  EXPECT_EQ(clump->objects->clump, clump);
  EXPECT_NE(clump->palette, nullptr);
  EXPECT_EQ(clump->extraGroupCount, 1u);
  EXPECT_NEAR(clump->GetCoordNode(0)->GetWorldMatrix().GetTranslation().x, 11.0f, 1e-5f);
  auto* bb = static_cast<zokxBillboard*>(clump->groups[0].models[2]);
  ASSERT_NE(bb, nullptr);
  EXPECT_EQ(bb->node, clump->GetCoordNode(2));

  // The light form: coords placed by their chunks under the clump, model
  // levels only, no palette or rest matrices; such a clump draws nothing.
  zokxClump unposed;
  unposed.BuildUnposed(chunk, nullptr);
  ASSERT_EQ(unposed.coordCount, 3u);
  EXPECT_EQ(unposed.palette, nullptr);
  EXPECT_TRUE(unposed.inverseRest.empty());
  EXPECT_EQ(unposed.extraGroupCount, 0u);
  EXPECT_EQ(unposed.referenceNode, nullptr);
  EXPECT_TRUE(unposed.flags & zokxClump::kVisible);
  EXPECT_EQ(unposed.matricesUpdated & 1u, 1u);
  const zokxTransformNode* c1 = unposed.GetCoordNode(1);
  EXPECT_NEAR(c1->GetWorldMatrix().GetTranslation().x, 1.0f, 1e-5f);
  EXPECT_NEAR(c1->GetWorldMatrix().GetTranslation().y, 2.0f, 1e-5f);
  auto* unposedBb = static_cast<zokxBillboard*>(unposed.groups[0].models[2]);
  ASSERT_NE(unposedBb, nullptr);
  zokxModelMaterialParams material;
  unposedBb->materials = &material;
  unposedBb->materialCount = 1;
  unposed.Draw();
  EXPECT_EQ(material.pairA[0], 0u);
  unposedBb->materials = nullptr;
  // An unposed clump built again the full way, then cleared.
  unposed.Build(chunk, nullptr, 1, 0);
  EXPECT_NE(unposed.palette, nullptr);
  EXPECT_EQ(unposed.extraGroupCount, 1u);
  unposed.Clear();
  EXPECT_EQ(unposed.coordCount, 0u);
  EXPECT_EQ(unposed.objects, nullptr);
  unposed.Clear();  // nothing left to clear
  // The owner table deletes the rebuilt clump.
}

// Chains built by the installed builder; each counts its resets and steps.
struct CountingChain : zokxSpringChain {
  explicit CountingChain(int* d) : deleted(d) {}
  ~CountingChain() override { ++*deleted; }
  void Reset() override { ++resets; }
  void PreStep(const zokxVector3&, zokxSpringShape*, float, uint32_t, float) override { ++steps; }
  int* deleted;
  int resets = 0, steps = 0;
};
int g_chainsDeleted = 0;
void BuildOneChain(zokxSpringCtrl* ctrl, zokxClump*, zokxChunk*) {
  ctrl->chains = ZOKX_NEW CountingChain(&g_chainsDeleted);
}

TEST_F(SceneObjectTest, ClumpDrivesItsSpringController) {
  zokxSpringCtrl::SetBuilder(&BuildOneChain);
  g_chainsDeleted = 0;
  TgbinWriter w;
  w.AddChunk("zokxChunkClump", "body", ClumpPayload().Bytes(115), 115);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* clump = static_cast<zokxClump*>(d->FindChunk(&zokxChunkTypeClump, "body")->CreateInstance(nullptr));
  EXPECT_EQ(clump->spring, nullptr);  // the chunk has no dynamics
  clump->UpdateDynamics(50);
  clump->ResetDynamics(1);

  zokxChunk dynamics;
  clump->SetDynamics(&dynamics);
  ASSERT_NE(clump->spring, nullptr);
  auto* chain = static_cast<CountingChain*>(clump->spring->chains);
  EXPECT_EQ(clump->spring->resetPending, 1u);
  clump->UpdateDynamics(50);  // the first step resets
  EXPECT_EQ(chain->resets, 1);
  EXPECT_EQ(chain->steps, 1);
  clump->ResetDynamics(0);
  EXPECT_EQ(clump->spring->resetPending, 1u);
  EXPECT_EQ(chain->resets, 1);
  clump->ResetDynamics(1);
  EXPECT_EQ(chain->resets, 2);
  clump->SetDynamics(&dynamics);  // replaced: the old chain is deleted
  EXPECT_EQ(g_chainsDeleted, 1);
  clump->SetDynamics(nullptr);
  EXPECT_EQ(clump->spring, nullptr);
  EXPECT_EQ(g_chainsDeleted, 2);
  EXPECT_EQ(zokxSpringCtrl::Create(clump, nullptr), nullptr);
  zokxDestroy(clump);
  zokxSpringCtrl::SetBuilder(nullptr);
}

// Records the value the model part was drawn with.
struct RecordingBillboard : zokxBillboard {
  using zokxBillboard::zokxBillboard;
  void DrawModel() override { drawnValue = value; }
  float drawnValue = -1.0f;
};

TEST_F(SceneObjectTest, BillboardDrawWritesPresentTracksAndScalesTheValueForTheDrawOnly) {
  TgbinWriter w;
  const uint32_t model = w.AddChunk("zokxChunkModelUnloaded", "m", {0});
  w.AddChunk("zokxChunkBillboard", "bb", ConstantBillboard(w.LocalIndex(model)).Bytes(100), 100);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  RecordingBillboard b(Find<zokxChunkBillboard>(d, &zokxChunkTypeBillboard, "bb"));
  zokxModelMaterialParams materials[2];
  materials[1].wordB = 99;
  materials[1].pairC[1] = 5;
  b.materials = materials;
  b.materialCount = 2;
  b.alphaFactor = 0.5f;
  b.Draw();
  EXPECT_EQ(b.drawnValue, 0.25f);  // track value 0.5 × alpha 0.5
  EXPECT_EQ(b.value, 0.5f);
  for (const zokxModelMaterialParams& m : materials) {
    EXPECT_EQ(m.pairA[0], 7u);
    EXPECT_EQ(m.pairA[1], 8u);
    EXPECT_EQ(m.opacity, 0.5f);
  }
  EXPECT_EQ(materials[1].wordB, 99u);  // absent tracks leave their fields
  EXPECT_EQ(materials[1].pairC[1], 5u);
}

TEST(Billboard, FaceCameraKeepsTheBillboardUpright) {
  struct Case {
    const char* name;
    float pitch, yaw;
  } cases[] = {{"level camera", 0, 0}, {"looking down", 0.3f, 0}, {"turned and looking up", -0.5f, 1.0f}};
  zokxChunkBillboard chunk;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxCamera camera;
    zokxMatrix44 pitch, yaw;
    zokxMatrix44::RotationX(pitch, c.pitch);
    zokxMatrix44::RotationZ(yaw, c.yaw);
    zokxMatrix44::Multiply(pitch, camera.viewMatrix, yaw);
    zokxBillboard b(&chunk);
    zokxMatrix44 plain, upright;
    b.ComputeMatrix(plain, camera);
    b.faceCamera = 1;
    b.ComputeMatrix(upright, camera);
    // Without the flag the billboard takes the camera's full facing.
    zokxMatrix44 facing;
    zokxMatrix44::Transposed(camera.viewMatrix, facing);
    ExpectMatrixNear(plain, facing);
    // With it, its y axis is the world's up axis and its x axis the
    // camera's right, up to the 1/65536-turn rounding of the angle.
    EXPECT_NEAR(upright.GetAxisY().z, 1.0f, 1e-4f);
    EXPECT_NEAR(upright.GetAxisX().x, facing.GetAxisX().x, 1e-4f);
    EXPECT_NEAR(upright.GetAxisX().y, facing.GetAxisX().y, 1e-4f);
    EXPECT_NEAR(upright.GetAxisZ().z, 0.0f, 2e-4f);
  }
}

// Registration hooks that record what they were asked.
struct Registration {
  uint32_t key = 0, mode = 0, size = 0, released = 0;
};
Registration g_reg;
bool RecordRegister(uint32_t key, void*, uint32_t size, uint32_t mode, uint64_t figures[3]) {
  g_reg.key = key;
  g_reg.size = size;
  g_reg.mode = mode;
  figures[0] = 100;
  figures[1] = 20;
  figures[2] = 3;
  return true;
}
void RecordRelease(uint32_t key) { g_reg.released = key; }

TEST_F(SceneObjectTest, ModelVertexBlockIsRegisteredKeptOrFreedAndCountedInTheDocument) {
  zokxChunkModelVertex::Hooks hooks;
  hooks.registerBuffer = &RecordRegister;
  hooks.releaseBuffer = &RecordRelease;
  zokxChunkModelVertex::SetHooks(hooks);
  for (uint32_t options : {0u, 1u}) {
    SCOPED_TRACE(options);
    zokxChunkModelVertex::SetSystemOptionFlags(options);
    g_reg = Registration();
    TgbinWriter w;
    w.AddChunk("zokxChunkModelVertex", "mv", testsupport::ModelVertexPayload({1, 2, 3, 4, 5}));
    const std::vector<uint8_t> file = w.Write();
    zokxBinStreamMemory bytes(file.data(), static_cast<uint32_t>(file.size()));
    zokxTgbinParser parser;
    zokxTgbinDocument* d = parser.Parse(&bytes);
    ASSERT_NE(d, nullptr);
    auto* mv = Find<zokxChunkModelVertex>(d, &zokxChunkTypeModelVertex, "mv");
    EXPECT_EQ(g_reg.size, 5u);
    EXPECT_EQ(g_reg.mode, options ? 5u : 1u);
    EXPECT_EQ(g_reg.key, mv->bufferKey);
    EXPECT_EQ(mv->vertexBlock != nullptr, options == 1);
    const zokxTgbinDocument::Tally& t = d->GetGeometryTally();
    EXPECT_EQ(t.count, 1u);
    EXPECT_EQ(t.sizes[0], 100u);
    EXPECT_EQ(t.sizes[2], 3u);
    const uint32_t key = mv->bufferKey;
    zokxDestroy(d);
    EXPECT_EQ(g_reg.released, key);
  }
  zokxChunkModelVertex::SetSystemOptionFlags(0);
  zokxChunkModelVertex::SetHooks(zokxChunkModelVertex::Hooks());
}

TEST_F(SceneObjectTest, ModelVertexBlocksAreCheckedAndKeyedByTheCounter) {
  zokxChunkModelVertex::Hooks hooks;
  hooks.swap = &zokxZodSwapBlock;
  hooks.registerBuffer = &RecordRegister;
  hooks.releaseBuffer = &RecordRelease;
  zokxChunkModelVertex::SetHooks(hooks);
  testsupport::ZodModel model;
  testsupport::ZodMesh& mesh = model.groups.emplace_back().meshes.emplace_back();
  mesh.vertexCount = 3;
  mesh.stream1.assign(3 * 16, 0);
  mesh.indices = {0, 1, 2};
  testsupport::ZodOffsets at;
  const std::vector<uint8_t> good = testsupport::BuildZodBlock(model, true, &at);
  std::vector<uint8_t> bad = good;
  testsupport::ZodPut16(bad, at.section[1] + 2, 3, true);  // index 1 names vertex 3 of 3
  TgbinWriter w;
  w.AddChunk("zokxChunkModelVertex", "a", testsupport::ModelVertexPayload(good));
  w.AddChunk("zokxChunkModelVertex", "b", testsupport::ModelVertexPayload(good));
  w.AddChunk("zokxChunkModelVertex", "bad", testsupport::ModelVertexPayload(bad));
  const std::vector<uint8_t> file = w.Write();
  zokxBinStreamMemory bytes(file.data(), static_cast<uint32_t>(file.size()));
  zokxTgbinParser parser;
  g_reg = Registration();
  zokxTgbinDocument* d = parser.Parse(&bytes);
  ASSERT_NE(d, nullptr);
  auto* a = Find<zokxChunkModelVertex>(d, &zokxChunkTypeModelVertex, "a");
  auto* b = Find<zokxChunkModelVertex>(d, &zokxChunkTypeModelVertex, "b");
  auto* refused = Find<zokxChunkModelVertex>(d, &zokxChunkTypeModelVertex, "bad");
  // Keys come from one counter: never 0, never shared by two live chunks.
  EXPECT_TRUE(a->registered && b->registered);
  EXPECT_NE(a->bufferKey, 0u);
  EXPECT_NE(a->bufferKey, b->bufferKey);
  // The failing block is dropped without a registration.
  EXPECT_FALSE(refused->registered);
  EXPECT_EQ(refused->vertexBlock, nullptr);
  EXPECT_EQ(g_reg.key, b->bufferKey);
  zokxDestroy(d);
  zokxChunkModelVertex::SetHooks(zokxChunkModelVertex::Hooks());
}

TEST_F(SceneObjectTest, ParticleLinksIntoAReleasedDocumentAreDropped) {
  TgbinWriter wa, wb;
  wa.AddBinaryChunk("fx", {1});
  wb.AddBinaryChunk("fx2", {1});
  const std::vector<uint8_t> fa = wa.Write();
  zokxBinStreamMemory bytes(fa.data(), static_cast<uint32_t>(fa.size()));
  zokxTgbinParser parser;
  zokxTgbinDocument* released = parser.Parse(&bytes);
  ASSERT_NE(released, nullptr);
  zokxTgbinDocument* kept = Parse(wb.Write());
  ASSERT_NE(kept, nullptr);

  auto* toReleased = ZOKX_NEW zokxChunkAnm();
  auto* toKept = ZOKX_NEW zokxChunkAnm();
  auto* gone = ZOKX_NEW zokxChunkAnm();
  zokxChunkMapEntry* fx = released->FindChunk(&zokxChunkTypeBinary, "fx")->entry;
  zokxChunkMapEntry* fx2 = kept->FindChunk(&zokxChunkTypeBinary, "fx2")->entry;
  toReleased->SetParticleEntry(fx);
  toKept->SetParticleEntry(fx2);
  toKept->SetEffectSource(fx);  // a trail chunk's link, dropped on its own
  gone->SetParticleEntry(fx);
  zokxDestroy(gone);  // a deleted animation chunk leaves no trace behind
  zokxDestroy(released);
  EXPECT_EQ(toReleased->particleEntry, nullptr);
  EXPECT_EQ(toKept->particleEntry, fx2);
  EXPECT_EQ(toKept->effectSource, nullptr);
  // A chunk whose link was dropped can be linked again.
  toReleased->SetParticleEntry(fx2);
  EXPECT_EQ(toReleased->particleEntry, fx2);
  zokxDestroy(toReleased);
  zokxDestroy(toKept);
}

}  // namespace
