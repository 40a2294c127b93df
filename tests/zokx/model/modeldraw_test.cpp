// Material objects, model objects and clumps: material values and texture
// scrolling, draw kinds, the items each pass queues on its layers and the
// bridge draws their execution issues, shared level objects, LOD links,
// name replacement, level selection and the blur and shadow walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxmodeldrawstate.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "effects/zokxzsortmanager.h"
#include "materialchunkwriter.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxmodel.h"
#include "model/zokxtransformnode.h"
#include "modelchunkwriter.h"
#include "render/zokxmodeldraw.h"
#include "render/zokxzsortattachment.h"
#include "scenechunkwriter.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zodbuilder.h"

namespace {

using testsupport::ClumpPayload;
using testsupport::CoordPayload;
using testsupport::MaterialPayload;
using testsupport::ModelPayload;
using testsupport::TgbinWriter;

// The bridge draws item execution issues: (sub-pass, kind) pairs.
struct DrawLog {
  static std::vector<std::pair<uint32_t, char>> draws;
  static uint32_t subPass;
  static void Draw(uint32_t) { draws.push_back({subPass, 'd'}); }
  static void Skinned(uint32_t, const float*, int64_t* id) {
    draws.push_back({subPass, 's'});
    *id = 1;
  }
  static void SkinnedBlur(uint32_t, const float*, int64_t* id, const int64_t*) {
    draws.push_back({subPass, 'b'});
    *id = 1;
  }
  static void Morph(uint32_t, const float*, const int32_t*, uint32_t) { draws.push_back({subPass, 'm'}); }
  static void SubPass(uint32_t i) { subPass = i; }
};
std::vector<std::pair<uint32_t, char>> DrawLog::draws;
uint32_t DrawLog::subPass = 0;
const zokxModelDrawOps kLogOps{&DrawLog::Draw,        &DrawLog::Skinned, &DrawLog::Skinned, &DrawLog::SkinnedBlur,
                               &DrawLog::SkinnedBlur, &DrawLog::Morph,   &DrawLog::SubPass};

// Two targets: the base weight and one weight per target behind it.
struct TwoTargets : zokxModelDeformer {
  uint32_t asked = 0;
  uint32_t Fill(float* weights, int32_t* ids, uint32_t capacity) override {
    asked = capacity;
    weights[0] = 1.0f;
    for (uint32_t k = 0; k < 2; ++k) weights[k + 1] = 0.5f, ids[k] = int32_t(k);
    return 2;
  }
};

std::vector<uint8_t> Material(float scrollU = 0.0f) {
  MaterialPayload m;
  m.flags = 0x08;  // transform 3: its scales are the scroll speeds of f14, f15
  m.transforms[3][2] = scrollU;
  m.opacity = 255;
  m.groups = {{}};
  return m.Bytes(99);
}

std::vector<uint8_t> ZodTriangle() {
  testsupport::ZodModel zod;
  zod.sphere[3] = 1.0f;
  testsupport::ZodMesh& mesh = zod.groups.emplace_back().meshes.emplace_back();
  mesh.vertexCount = 3;
  mesh.stream1.assign(3 * 16, 0);
  mesh.indices = {0, 1, 2};
  mesh.materials.emplace_back();
  return testsupport::BuildZodBlock(zod, true);
}

// A file with materials "body", "body_lod1", "body_lod2" and model
// chunks (without a clump reference: they take the clump whose table they
// are built into); the clump's levels name models by index into `models`.
struct Scene {
  TgbinWriter w;
  std::vector<uint32_t> models;
  uint32_t materials[3] = {0, 0, 0};
  Scene() {
    materials[0] = w.AddChunk("zokxChunkMaterial", "body", Material(), 99);
    materials[1] = w.AddChunk("zokxChunkMaterial", "body_lod1", Material(), 99);
    materials[2] = w.AddChunk("zokxChunkMaterial", "body_lod2", Material(), 99);
  }
  uint32_t Model(const std::string& name, uint16_t modelFlags, uint8_t kind = 0, uint32_t material = 0) {
    ModelPayload p;
    p.modelFlags = modelFlags;
    p.drawKind = kind;
    p.zod = ZodTriangle();
    p.materials = {{w.LocalIndex(materials[material])}};
    const uint32_t e = w.AddChunk("zokxChunkModel", name, p.Bytes(118), 118);
    models.push_back(e);
    return e;
  }
};

class ModelDrawTest : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    env_ = zokxDrawEnv::CreateForThread(1u << 18);
    view_ = new zokxView(1);
    set_ = ZOKX_NEW zokxLayerSet("screen", view_, zokxGetDefaultRenderLayerTable());
    ref_ = new zokxLayerSetRef(set_);
    env_->AddLayerRef(ref_);
    env_->blurLayerRef = ref_;
    zokxSetModelDrawOps(&kLogOps);
    DrawLog::draws.clear();
  }
  void TearDown() override {
    zokxSetModelDrawOps(nullptr);
    for (zokxClump* c : clumps_) zokxDestroy(c);
    delete ref_;
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxView::SetCurrent(nullptr);
    delete view_;
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
    TgbinParseFixture::TearDown();
  }
  zokxLayer* Layer(const char* name) { return set_->GetList().FindLayer(name); }
  uint32_t Count(const char* name) { return Layer(name)->GetNodeCount(); }
  void ClearLayers() { set_->Clear(); }
  zokxClump* Build(zokxTgbinDocument* d, const char* name = "clump") {
    auto* chunk = static_cast<zokxChunkClump*>(d->FindChunk(&zokxChunkTypeClump, name));
    EXPECT_NE(chunk, nullptr);
    if (chunk == nullptr) return nullptr;
    auto* c = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
    clumps_.push_back(c);
    return c;
  }
  // One model per level slot; `levels` of model indices.
  zokxTgbinDocument* ClumpFile(Scene& s, const std::vector<std::vector<uint32_t>>& levels,
                               const std::vector<std::vector<uint32_t>>& drawLevels,
                               const std::vector<float>& distances = {}, uint32_t flags = 0) {
    ClumpPayload clump;
    for (const char* name : {"c0", "c1"})
      clump.coords.push_back(s.w.LocalIndex(s.w.AddChunk("zokxChunkCoord", name, CoordPayload().Bytes(103), 103)));
    clump.parents = {0xFFFF, 0};
    clump.flags = flags;
    for (size_t i = 0; i < levels.size(); ++i) {
      ClumpPayload::Group g;
      g.value = i < distances.size() ? distances[i] : 0.0f;
      for (uint32_t m : levels[i]) g.models.push_back(m == 0xFFFFFFFFu ? m : s.w.LocalIndex(s.models[m]));
      clump.groups.push_back(g);
    }
    for (const auto& level : drawLevels) {
      ClumpPayload::Group g;
      for (uint32_t m : level) g.models.push_back(s.w.LocalIndex(s.models[m]));
      clump.extraGroups.push_back(g);
    }
    s.w.AddChunk("zokxChunkClump", "clump", clump.Bytes(115), 115);
    return Parse(s.w.Write());
  }

  zokxDrawEnv* env_ = nullptr;
  zokxView* view_ = nullptr;
  zokxLayerSet* set_ = nullptr;
  zokxLayerSetRef* ref_ = nullptr;
  std::vector<zokxClump*> clumps_;
};

TEST_F(ModelDrawTest, MaterialScrollFollowsTheCounterAndKeepsItsSign) {
  struct Case {
    const char* name;
    float speed;
    uint32_t counter;
    float want;
  };
  const Case cases[] = {
      {"speed 0 never scrolls", 0.0f, 45000, 0.0f},
      {"speed 1 at 45000", 1.0f, 45000, 0.5f},
      {"speed -1 at 7500", -1.0f, 7500, -0.25f},
      {"a nearly zero speed", 1e-9f, 45000, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(zokxMaterial::Scroll(c.speed, c.counter), c.want, 1e-5f);
  }
}

TEST_F(ModelDrawTest, MaterialApplyWritesTheSlotsAndResetRestoresTheChunk) {
  TgbinWriter w;
  w.AddChunk("zokxChunkMaterial", "m", Material(1.0f), 99);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkMaterial*>(d->FindChunk(&zokxChunkTypeMaterial, "m"));
  zokxObjectTable table;
  auto* m = static_cast<zokxMaterial*>(chunk->CreateInstance(&table));
  ASSERT_TRUE(table.Holds(m));
  EXPECT_EQ(m->outline, 255.0f);
  zokxModelDrawState state;
  zokxModelDrawState::Init(&state);
  m->Apply(&state, 45000);
  EXPECT_EQ(state.outline[0], 1.0f);
  EXPECT_EQ(state.materialD[2], 1.0f);  // f14: scale u of transform 3
  EXPECT_NEAR(state.scroll[2], 0.5f, 1e-5f);
  EXPECT_EQ(state.materialE[0], 0.0f);
  m->values[14] = 7.0f;
  m->outline = 3.0f;
  m->Reset();
  EXPECT_EQ(m->values[14], 1.0f);
  EXPECT_EQ(m->outline, 255.0f);
}

TEST_F(ModelDrawTest, DrawKindsComeFromTheChunk) {
  struct Case {
    const char* name;
    uint16_t modelFlags;
    uint8_t kind;
    uint8_t want;
  };
  const Case cases[] = {
      {"0x8000 gives kind 3", 0x8000, 0, 3},
      {"0x0040 wins over 0x8000", 0x8040, 0, 1},
      {"no flags, kind 0", 0, 0, 0},
      {"a stored kind stays", 0x8040, 16, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.Model("m", c.modelFlags, c.kind);
    zokxTgbinDocument* d = Parse(s.w.Write());
    ASSERT_NE(d, nullptr);
    auto* m = static_cast<zokxModel*>(d->GetEntry(s.models[0])->GetChunk()->CreateInstance(nullptr));
    EXPECT_EQ(m->drawKind, c.want);
    ASSERT_EQ(m->materialObjects.size(), 1u);
    EXPECT_NE(m->materialObjects[0], nullptr);
    m->SetDrawKind(9);
    m->ResetDrawKind();
    EXPECT_EQ(m->drawKind, c.want);
    zokxDestroy(m);
  }
}

TEST_F(ModelDrawTest, MainPassQueuesItemsAndExecutionDrawsItsSubPasses) {
  Scene s;
  s.Model("kind3", 0x0004, 3);
  s.Model("kind2", 0x0000, 2);
  zokxTgbinDocument* d = ClumpFile(s, {{0, 1}}, {{0, 1}});
  ASSERT_NE(d, nullptr);
  zokxClump* clump = Build(d);
  zokxModel* kind3 = clump->GetModel(0, 0);
  zokxModel* kind2 = clump->GetModel(1, 0);
  ASSERT_NE(kind3, nullptr);
  ASSERT_EQ(kind3->node, clump->GetCoordNode(0));
  kind3->outlineValues[0] = 0.25f;

  // Option bit 0 set keeps the outline values; clear sets them to 0.99.
  kind3->Draw(1);
  EXPECT_EQ(kind3->outlineValues[0], 0.25f);
  kind3->Draw(0);
  EXPECT_EQ(kind3->outlineValues[0], 0.99f);
  EXPECT_EQ(Count("TRANSPARENT"), 2u);

  // Execution: a rigid 0x0004 model of kind 3 draws sub-passes 0 and 1;
  // with a deformer it draws once, and asks for seven targets at most.
  auto* item = Layer("TRANSPARENT")->GetFirstNode();
  item->Draw(Layer("TRANSPARENT"));
  EXPECT_EQ(DrawLog::draws, (std::vector<std::pair<uint32_t, char>>{{0, 'd'}, {1, 'd'}}));
  EXPECT_EQ(DrawLog::subPass, 0u);
  TwoTargets deformer;
  ASSERT_TRUE(kind3->AttachDeformer(&deformer));
  EXPECT_FALSE(kind3->AttachDeformer(&deformer));
  DrawLog::draws.clear();
  item->Draw(Layer("TRANSPARENT"));
  EXPECT_EQ(DrawLog::draws, (std::vector<std::pair<uint32_t, char>>{{0, 'm'}}));
  EXPECT_EQ(deformer.asked, zokxModel::kMaxMorphTargets);
  kind3->DetachDeformer();

  // Alpha: a node at visibility 0 never draws, whatever the model alpha.
  ClearLayers();
  clump->GetCoordNode(0)->value = 0.0f;
  kind3->alpha = 5.0f;
  kind2->Draw(0);
  kind3->Draw(0);
  EXPECT_EQ(Count("OPAQUE"), 0u);  // kind2 hangs on coord 1, under coord 0
  EXPECT_EQ(Count("TRANSPARENT"), 0u);
  clump->GetCoordNode(0)->value = 1.0f;
  kind2->flags |= zokxModel::kHidden;
  kind2->Draw(0);
  EXPECT_EQ(Count("OPAQUE"), 0u);
  kind2->flags = 0;
  kind2->Draw(0);
  EXPECT_EQ(Count("OPAQUE"), 1u);
}

TEST_F(ModelDrawTest, LevelsShareObjectsOnlyBetweenNeighbours) {
  Scene s;
  s.Model("a", 0);
  s.Model("b", 0, 0, 1);
  s.Model("c", 0, 0, 2);
  const uint32_t none = 0xFFFFFFFFu;
  zokxTgbinDocument* d = ClumpFile(s, {{0, 1}, {0, 2}, {none, 1}}, {{0, 1}}, {0.0f, 10.0f, 30.0f});
  ASSERT_NE(d, nullptr);
  zokxClump* clump = Build(d);
  EXPECT_EQ(clump->GetModel(0, 0), clump->GetModel(0, 1));  // levels 0 and 1
  EXPECT_NE(clump->GetModel(1, 0), clump->GetModel(1, 2));  // levels 0 and 2
  ASSERT_NE(clump->GetModel(1, 2), nullptr);
  EXPECT_EQ(clump->extraGroups[0].models[0], clump->GetModel(0, 0));
  EXPECT_TRUE(clump->flags & zokxClump::kManyLevels);

  // body links to its LOD materials, never the other way round.
  std::vector<std::string> links;
  for (const auto& l : clump->materialLinks)
    links.push_back(std::string(l.source->entry->GetName()) + ">" + l.target->entry->GetName());
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<std::string>{"body>body_lod1", "body>body_lod2"}));
  // Level links carry level 0's hidden bit.
  clump->GetModel(0, 0)->flags |= zokxModel::kHidden;
  clump->Draw();
  EXPECT_TRUE(clump->GetModel(1, 2) != nullptr);
  for (const auto& l : clump->levelLinks) EXPECT_EQ(l.other->flags & 1u, l.first->flags & 1u);
}

TEST_F(ModelDrawTest, LevelChoice) {
  const float distances[3] = {0.0f, 10.0f, 30.0f};
  struct Case {
    const char* name;
    uint16_t forced;
    float distance;
    uint16_t want;
  };
  const Case cases[] = {
      {"forced 0x8002 whatever the distance", 0x8002, 100.0f, 2},
      {"d = 15 between 10 and 30", 0, 15.0f, 1},
      {"lowest level allowed raises it", 2, 15.0f, 2},
      {"past the last distance", 0, 31.0f, 2},
      {"a lowest level at the count", 3, 15.0f, 0},
      {"a lowest level above the count", 7, 50.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zokxClump::ChooseLevel(c.forced, distances, 3, c.distance), c.want);
  }
}

TEST_F(ModelDrawTest, NameReplacementMatchesAnimationEntries) {
  struct Case {
    const char* name;
    std::string clumpName, entryName;
    bool replace, want;
  };
  const std::string longTail(200, 'x');
  const Case cases[] = {
      {"1cmn names the character", "pl_jtr_body", "pl_1cmn_body", true, true},
      {"a 200-character name", "pl_jtr_" + longTail, "pl_1cmn_" + longTail, true, true},
      {"without the replacement", "pl_jtr_body", "pl_1cmn_body", false, false},
      {"another name", "pl_jtr_body", "pl_1cmn_head", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    w.AddChunk("zokxChunkClump", c.clumpName, ClumpPayload().Bytes(115), 115, "a.tgbin");
    const uint32_t other = w.AddReference("zokxChunkClump", c.entryName, "b.tgbin");
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    zokxClump* clump = Build(d, c.clumpName.c_str());
    if (c.replace) clump->SetNameReplacement("1cmn", "jtr");
    EXPECT_EQ(clump->MatchesEntry(d->GetEntry(other)), c.want);
  }
}

TEST_F(ModelDrawTest, BlurAndShadowWalkTheDrawLevel) {
  Scene s;
  s.Model("both", 0x0030);
  s.Model("shadow", 0x0020);
  s.Model("noShadow", 0x0420);
  s.Model("neither", 0x0000);
  // The clump's box lies far behind the camera: culled.
  zokxTgbinDocument* d = ClumpFile(s, {{0, 1, 2, 3}}, {{0, 1, 2, 3}}, {}, 2);
  ASSERT_NE(d, nullptr);
  zokxClump* clump = Build(d);
  zokxMatrix44 eye;
  view_->BuildMatrices(eye);
  view_->cullNear = 1.0f;
  view_->cullFar = 10.0f;
  view_->viewDirection = zokxVector3(0, 0, 1);
  view_->eye = zokxVector3(0, 0, 1000);
  env_->motionBlur = 1;
  clump->Draw();
  EXPECT_EQ(Count("OPAQUE"), 0u);  // culled: no main items
  EXPECT_EQ(Count("SHADOW"), 2u);  // "both" and "shadow"
  EXPECT_EQ(Count("BLUR"), 2u);    // "both" and "neither"

  // Blur off: no blur items, the shadow items stay.
  ClearLayers();
  env_->motionBlur = 0;
  clump->Draw();
  EXPECT_EQ(Count("BLUR"), 0u);
  EXPECT_EQ(Count("SHADOW"), 2u);

  // The end of the frame flips the buffers only while blur is on.
  clump->GetModel(0, 0)->blurIndex = 0;
  clump->FinishFrame();
  EXPECT_EQ(clump->GetModel(0, 0)->blurIndex, 0u);
  env_->motionBlur = 1;
  clump->FinishFrame();
  EXPECT_EQ(clump->GetModel(0, 0)->blurIndex, 1u);
}

TEST_F(ModelDrawTest, AShortDrawLevelIsWalkedByItsOwnCount) {
  Scene s;
  s.Model("a", 0x0020);
  s.Model("b", 0x0020);
  s.Model("c", 0x0020);
  // Draw level 0 has three slots, draw level 1 one; level 1 is current.
  zokxTgbinDocument* d = ClumpFile(s, {{0, 1, 2}, {0, 1, 2}}, {{0, 1, 2}, {2}}, {0.0f, 0.0f});
  ASSERT_NE(d, nullptr);
  zokxClump* clump = Build(d);
  clump->forcedLevel = zokxClump::kForceLevel | 1;
  clump->Draw();
  EXPECT_EQ(clump->currentLevel, 1u);
  EXPECT_EQ(Count("SHADOW"), 1u);
  // Without draw levels nothing is walked.
  clump->extraGroupCount = 0;
  ClearLayers();
  clump->Draw();
  EXPECT_EQ(Count("SHADOW"), 0u);
  clump->extraGroupCount = 2;
}

TEST_F(ModelDrawTest, ClumpCollectsObjectsAndKeepsBoundsAttachmentsAndDepthSortEntries) {
  zokxZSortManager::Get().Init(2);
  TgbinWriter w;
  std::vector<uint32_t> mats;
  for (const char* name : {"eye_l", "body", "eye_r", "hand", "foot"})
    mats.push_back(w.AddChunk("zokxChunkMaterial", name, Material(), 99));
  const uint32_t attached = w.AddChunk("zokxChunkMaterial", "attached", Material(), 99);
  std::vector<uint32_t> models;
  for (uint32_t i = 0; i < 5; ++i) {
    ModelPayload p;
    p.zod = ZodTriangle();
    p.materials = {{w.LocalIndex(mats[i])}};
    if (i == 0) p.attached = w.LocalIndex(attached);
    models.push_back(w.LocalIndex(w.AddChunk("zokxChunkModel", "m" + std::to_string(i), p.Bytes(118), 118)));
  }
  ClumpPayload clump;
  CoordPayload coord;
  coord.translation[0] = 2.0f;
  clump.coords = {w.LocalIndex(w.AddChunk("zokxChunkCoord", "c0", coord.Bytes(103), 103))};
  clump.parents = {0xFFFF};
  clump.flags = 1 | 2;  // depth-sort entries, box
  clump.boundsMin[0] = -1.0f;
  clump.boundsMax[0] = 1.0f;
  clump.groups = {{0.0f, models}};
  w.AddChunk("zokxChunkClump", "clump", clump.Bytes(115), 115);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  zokxClump* c = Build(d);

  // Five materials, two of them eyes: a list of five, three null at the end.
  zokxVector<zokxChunkObject*> found;
  EXPECT_EQ(c->CollectObjects(&zokxChunkTypeMaterial, "eye*", &found), 2u);
  ASSERT_EQ(found.size(), 5u);
  EXPECT_NE(found[1], nullptr);
  EXPECT_EQ(found[2], nullptr);
  EXPECT_EQ(found[4], nullptr);
  EXPECT_EQ(c->CollectObjectsAll(&zokxChunkTypeMaterial, &found), 5u);

  // The world box follows the clump's placement.
  zokxMatrix44 place;
  zokxMatrix44::Translation(place, zokxVector3(10.0f, 0.0f, 0.0f));
  c->SetMatrix(place);
  c->UpdateMatrices();
  EXPECT_EQ(c->worldBounds.minimum.x, 9.0f);
  EXPECT_EQ(c->worldBounds.maximum.x, 11.0f);

  // The first model's group names an attached chunk; its item follows the
  // model's coord.
  ASSERT_EQ(c->attachments.size(), 1u);
  c->UpdateGroupAttachments();
  EXPECT_EQ(c->attachments[0].matrix.GetTranslation().x, 12.0f);
  EXPECT_EQ(c->attachments[0].inverse.GetTranslation().x, -12.0f);

  // One depth-sort entry per list, linked while the clump lives.
  ASSERT_NE(c->zsort, nullptr);
  EXPECT_EQ(c->zsort->GetEntryCount(), 2u);
  uint32_t linked = 0;
  zokxZSortManager::Get().ForEach(0, [&](zokxZSortHandle::Entry&) { ++linked; });
  EXPECT_EQ(linked, 1u);
  clumps_.clear();
  zokxDestroy(c);
  linked = 0;
  zokxZSortManager::Get().ForEach(0, [&](zokxZSortHandle::Entry&) { ++linked; });
  EXPECT_EQ(linked, 0u);
  zokxZSortManager::Get().Shutdown();
}

TEST_F(ModelDrawTest, NoShadowChunksBuildClumpsWithoutShadowItems) {
  Scene s;
  s.Model("shadow", 0x0020);
  zokxTgbinDocument* d = ClumpFile(s, {{0}}, {{0}});
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkClump*>(d->FindChunk(&zokxChunkTypeClump, "clump"));
  struct Case {
    const char* name;
    uint8_t noShadow;
    uint32_t shadowItems;
  } cases[] = {{"shadows", 0, 1}, {"no shadow", 1, 0}};
  for (const Case& c : cases) {
    chunk->noShadow = c.noShadow;
    zokxClump* clump = Build(d);
    ClearLayers();
    clump->Draw();
    EXPECT_EQ(Count("SHADOW"), c.shadowItems) << c.name;
  }
  chunk->noShadow = 0;
}

TEST_F(ModelDrawTest, ModelBoundsComeFromLevelZerosBoxesOnTheirCoords) {
  TgbinWriter w;
  const uint32_t material = w.AddChunk("zokxChunkMaterial", "body", Material(), 99);
  auto model = [&](const char* name, bool box, float lo, float hi, uint32_t coord = 0) {
    ModelPayload p;
    p.coord = coord;
    p.zod = ZodTriangle();
    p.materials = {{w.LocalIndex(material)}};
    if (box) {
      p.drawFlags = 0x0004;
      for (int i = 0; i < 3; ++i) p.boxMin[i] = lo, p.boxMax[i] = hi;
    }
    return w.LocalIndex(w.AddChunk("zokxChunkModel", name, p.Bytes(115), 115));
  };
  ClumpPayload clump;
  for (float x : {0.0f, 5.0f}) {
    CoordPayload coord;
    coord.translation[0] = x;
    clump.coords.push_back(w.LocalIndex(w.AddChunk("zokxChunkCoord", x == 0.0f ? "c0" : "c1", coord.Bytes(103), 103)));
  }
  clump.parents = {0xFFFF, 0xFFFF};
  // Level 0: a boxed model on each coord; the unboxed one and level 1's
  // large box add nothing.
  const uint32_t a = model("a", true, -1.0f, 1.0f), b = model("b", true, 0.0f, 2.0f, 1);
  const uint32_t none = model("none", false, 0, 0), big = model("big", true, -100.0f, 100.0f);
  clump.groups = {{0.0f, {a, b, none}}, {10.0f, {big}}};
  w.AddChunk("zokxChunkClump", "clump", clump.Bytes(115), 115);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  zokxClump* c = Build(d);
  zokxClumpBounds box;
  c->CollectModelBounds(box);
  EXPECT_EQ(box.minimum.x, -1.0f);
  EXPECT_EQ(box.maximum.x, 7.0f);  // b's box on c1 at x = 5
  EXPECT_EQ(box.minimum.y, -1.0f);
  EXPECT_EQ(box.maximum.z, 2.0f);

  // Without a boxed model the box stays empty.
  ClumpPayload bare;
  bare.groups = {{0.0f, {none}}};
  w.AddChunk("zokxChunkClump", "bare", bare.Bytes(115), 115);
  d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  Build(d, "bare")->CollectModelBounds(box);
  EXPECT_GT(box.minimum.x, box.maximum.x);
}

TEST_F(ModelDrawTest, GroupAttachmentsLinkDepthSortEntriesWhileAttached) {
  zokxZSortManager& manager = zokxZSortManager::Get();
  manager.Init(2);
  auto linked = [&](uint32_t list) {
    uint32_t n = 0;
    manager.ForEach(list, [&](zokxZSortHandle::Entry&) { ++n; });
    return n;
  };
  TgbinWriter w;
  const uint32_t material = w.AddChunk("zokxChunkMaterial", "body", Material(), 99);
  const uint32_t attached = w.AddChunk("zokxChunkMaterial", "attached", Material(), 99);
  std::vector<uint32_t> models;
  for (bool withAttachment : {true, false}) {
    ModelPayload p;
    p.zod = ZodTriangle();
    p.materials = {{w.LocalIndex(material)}};
    if (withAttachment) p.attached = w.LocalIndex(attached);
    models.push_back(
        w.LocalIndex(w.AddChunk("zokxChunkModel", withAttachment ? "with" : "without", p.Bytes(118), 118)));
  }
  ClumpPayload clump;
  clump.groups = {{0.0f, models}};
  w.AddChunk("zokxChunkClump", "clump", clump.Bytes(115), 115);
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  zokxClump* c = Build(d);
  zokxModel* with = c->GetModel(0, 0);
  zokxModel* without = c->GetModel(1, 0);
  ASSERT_NE(with, nullptr);
  ASSERT_NE(without, nullptr);

  with->AttachZSort(&manager);
  without->AttachZSort(&manager);
  with->AttachZSort(&manager);  // replaces its entry
  EXPECT_EQ(linked(0), 1u);
  EXPECT_EQ(linked(1), 1u);
  ASSERT_EQ(with->groupAttachments.size(), 1u);
  auto* entry = static_cast<zokxZSortAttachment*>(with->groupAttachments[0]);
  EXPECT_EQ(entry->value, 256.0f);
  EXPECT_STREQ(entry->name, "attached");
  with->DetachZSort();
  EXPECT_EQ(linked(0), 0u);
  with->AttachZSort(nullptr);  // no manager: nothing
  EXPECT_EQ(linked(0), 0u);

  // Deleting the model unlinks its entries.
  with->AttachZSort(&manager);
  EXPECT_EQ(linked(1), 1u);
  clumps_.clear();
  zokxDestroy(c);
  EXPECT_EQ(linked(0), 0u);
  EXPECT_EQ(linked(1), 0u);
  manager.Shutdown();
}

}  // namespace

// A clump faded all the way out queues none of its models (a colour set
// draws the clump again under its tint right after); a model whose own fade
// rules (the second-pass flag) ignores the clump's fade.
TEST_F(ModelDrawTest, AClumpFadedOutQueuesNoMainItems) {
  Scene s;
  s.Model("second", 0x0004, 3);
  s.Model("plain", 0x0000, 2);
  zokxTgbinDocument* d = ClumpFile(s, {{0, 1}}, {{0, 1}});
  ASSERT_NE(d, nullptr);
  zokxClump* clump = Build(d);
  zokxModel* second = clump->GetModel(0, 0);
  zokxModel* plain = clump->GetModel(1, 0);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(plain, nullptr);
  const struct {
    const char* what;
    int32_t active;
    float value;
    uint32_t opaque, transparent;
  } rows[] = {
      {"no fade", 0, 0.0f, 1, 1},
      {"faded out", 1, 0.0f, 0, 1},
      {"half faded", 1, 0.5f, 1, 1},
      {"fully in", 1, 1.0f, 1, 1},
  };
  for (const auto& row : rows) {
    ClearLayers();
    clump->fade.active = row.active;
    clump->fade.value = row.value;
    plain->Draw(0);
    second->Draw(0);
    EXPECT_EQ(Count("OPAQUE"), row.opaque) << row.what;
    EXPECT_EQ(Count("TRANSPARENT"), row.transparent) << row.what;
  }
  clump->fade.active = 0;
}
