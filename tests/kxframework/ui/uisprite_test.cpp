// The user-interface sprite: its quad, model transform, node following and
// draw target. What a sprite draws is read back from what the render bridge
// recorded on the null device.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bridgespritefixture.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "kxframework.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "renderbridge/zorxdrawstate.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "zokxtext.h"
#include "ztp3builder.h"

namespace {

// The two textures a sprite draws from, told apart by their widths (the
// bridge's texture-size constant).
constexpr uint32_t kSheet = 77, kCelShade = 0x10000001u;
constexpr float kSheetWidth = 32, kCelShadeWidth = 128;

std::vector<uint32_t> g_lookups;
zokxLayer* g_targetLayer = nullptr;
zokxLayer* Lookup(zokxLayerSet*, uint32_t id) {
  g_lookups.push_back(id);
  return g_targetLayer;
}

// An element with one node, "dummy".
class NodeOwner : public kxUiObject {
 public:
  NodeOwner() : kxUiObject(2, 1) {}
  zokxTransformNode* GetNode(const zokxChunkKey& key) override {
    return key.Matches(zokxChunkKey::Make("dummy")) && key.set ? &node : nullptr;
  }
  void Ctrl() override {}
  void Draw() override {}
  zokxTransformNode node;
};

class UiSpriteTest : public testsupport::BridgeSpriteFixture {
 protected:
  void SetUp() override {
    BridgeSpriteFixture::SetUp();
    g_lookups.clear();
    for (const auto& [id, width] : {std::pair{kSheet, kSheetWidth}, std::pair{kCelShade, kCelShadeWidth}}) {
      Ztp3Builder b;
      b.bigEndian = false;
      Ztp3Texture t;
      t.width = static_cast<uint16_t>(width);
      t.height = 4;
      t.pixels = Ztp3SolidChain(t, {0x10, 0x20, 0x30, 0xFF});
      b.textures = {t};
      const std::vector<uint8_t> block = b.Build();
      ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), id, 1), 1);
    }
  }
  void TearDown() override {
    kxUiSprite::SetLayerTargetLookup(nullptr);
    BridgeSpriteFixture::TearDown();
  }
  // The strips drawn since the last Restart, in drawing order.
  std::vector<std::vector<zokxTextVertex>> Drawn() {
    std::vector<std::vector<zokxTextVertex>> out;
    for (rxDrawCommand_RenderPolygon* p : testsupport::RecordedPolygons(*list))
      out.push_back(testsupport::DrawnTextStrip(*list, *p));
    return out;
  }
  // An empty command list, and no texture width from earlier draws.
  void Restart() {
    NewList();
    std::memset((*zorxThreadSpriteConstants())->variables[1], 0, sizeof(float));
  }
  // The width of the texture the last draw used.
  float DrawnTextureWidth() { return Constant(1)[0]; }
  // The sequence and stage the last polygon sorts in: the stage follows
  // the draw flags.
  uint64_t DrawnStage() { return testsupport::RecordedPolygons(*list).back()->key >> kZorxStageShift; }
  static uint64_t StageOf(uint32_t flags) { return zorxSpriteSortKey(flags, zorxGetSequence(), 0) >> kZorxStageShift; }
};

TEST_F(UiSpriteTest, QuadCornersFollowAnchorPositionAndTransform) {
  kxUiSprite s(1);
  s.anchor = 4;
  s.SetPosition(640, 360, 0);
  s.Draw();
  ASSERT_EQ(Drawn().size(), 1u);
  const float expected[4][2] = {{590, 310}, {690, 310}, {590, 410}, {690, 410}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(Drawn()[0][i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(Drawn()[0][i].y, expected[i][1]) << i;
  }
  // Plain quad: the cel-shading texture at texel (64, 0).
  EXPECT_EQ(DrawnTextureWidth(), kCelShadeWidth);
  EXPECT_EQ(DrawnStage(), StageOf(0x20061u));
  EXPECT_EQ(Drawn()[0][3].u, 64.0f);

  kxUiSprite r(1);
  r.size = zokxVector2(10, 10);
  r.SetScale(2, 1, 1);
  r.rotation = zokxVector3(0, 0, 90);
  const zokxVector3 offset(1, 2, 0);
  r.SetOffset(&offset);
  r.SetPosition(100, 0, 0);
  r.Draw();
  ASSERT_EQ(Drawn().size(), 2u);
  EXPECT_NEAR(Drawn()[1][1].x, 101.0f, 1e-4f);  // corner (10, 0)
  EXPECT_NEAR(Drawn()[1][1].y, 22.0f, 1e-4f);
}

TEST_F(UiSpriteTest, ScreenShadeRotationAndMissingTexture) {
  struct Case {
    const char* name;
    kxUiSprite::ScreenSizeSource source;
    float width, height;
  };
  const Case cases[] = {
      {"configured size", [](int32_t* w, int32_t* h) { *w = 1920, *h = 1080; }, 1920, 1080},
      {"no source: the reference screen", nullptr, 1280, 720},
  };
  kxUiSprite::MakeScreenShade(nullptr, 5.0f);  // nothing to shade
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    kxUiSprite::SetScreenSizeSource(c.source);
    kxUiSprite shade(1);
    shade.SetPosition(30, 40, 0);
    kxUiSprite::MakeScreenShade(&shade, 5.0f);
    shade.Draw();
    ASSERT_EQ(Drawn().size(), 1u);
    const std::vector<zokxTextVertex> quad = Drawn()[0];
    EXPECT_EQ(quad[0].x, 0.0f);
    EXPECT_EQ(quad[0].y, 0.0f);
    EXPECT_EQ(quad[0].z, 5.0f);
    EXPECT_EQ(quad[3].x, c.width);
    EXPECT_EQ(quad[3].y, c.height);
    EXPECT_EQ(quad[3].r, 0.0f);
    EXPECT_FLOAT_EQ(quad[3].a, 0.7f);
  }
  kxUiSprite::SetScreenSizeSource(nullptr);

  // Anchor 4, 200 x 100 at (640, 360): x 540-740, y 310-410.
  Restart();
  kxUiSprite centred(1);
  centred.anchor = 4;
  centred.size = zokxVector2(200, 100);
  centred.SetPosition(640, 360, 0);
  centred.Draw();
  ASSERT_EQ(Drawn().size(), 1u);
  EXPECT_EQ(Drawn()[0][0].x, 540.0f);
  EXPECT_EQ(Drawn()[0][0].y, 310.0f);
  EXPECT_EQ(Drawn()[0][3].x, 740.0f);
  EXPECT_EQ(Drawn()[0][3].y, 410.0f);

  // A quarter turn about the origin: corner (10, 0) goes to (0, 10); the
  // rotation setter is ignored while the sprite follows a node.
  Restart();
  kxUiSprite turned(1);
  turned.size = zokxVector2(10, 10);
  turned.SetRotation(zokxVector3(0, 0, 90));
  EXPECT_EQ(turned.GetRotation().z, 90.0f);
  turned.Draw();
  ASSERT_EQ(Drawn().size(), 1u);
  EXPECT_NEAR(Drawn()[0][1].x, 0.0f, 1e-4f);
  EXPECT_NEAR(Drawn()[0][1].y, 10.0f, 1e-4f);
  NodeOwner owner;
  turned.AttachTo(&owner, "dummy", "pos", 0);
  turned.SetRotation(zokxVector3(0, 0, 45));
  EXPECT_EQ(turned.GetRotation().z, 90.0f);

  // A texture the file does not have: nothing is drawn.
  Restart();
  kxUiSprite missing(1);
  missing.SetTexture("data/ui/none", "logo");
  missing.Draw();
  EXPECT_TRUE(Drawn().empty());
  missing.ClearTexture();
  EXPECT_EQ(missing.textureId, 0x10000001u);
  EXPECT_EQ(missing.size.x, 100.0f);
}

TEST_F(UiSpriteTest, AnchorTable) {
  const zokxVector2 size(10, 20);
  const float expected[10][2] = {{0, 0},    {0, -10}, {0, -20},   {-5, 0},    {-5, -10},
                                 {-5, -20}, {-10, 0}, {-10, -10}, {-10, -20}, {0, 0}};
  for (int a = 0; a < 10; ++a) {
    const zokxVector2 o = kxUiSprite::GetAnchorOffset(a, size);
    EXPECT_EQ(o.x, expected[a][0]) << a;
    EXPECT_EQ(o.y, expected[a][1]) << a;
  }
}

TEST_F(UiSpriteTest, SourceKindsAndOpacity) {
  struct Case {
    int sourceKind;
    float alpha;
    size_t strips;
    uint32_t texture;
  };
  const Case cases[] = {{1, 1.0f, 1, kSheet},
                        {2, 1.0f, 1, kSheet},
                        {3, 1.0f, 1, kCelShade},
                        {0, 0.0039f, 0, 0},
                        {0, 0.004f, 1, kCelShade}};
  for (const Case& c : cases) {
    Restart();
    kxUiSprite s(1);
    s.SetTexture(kSheet, 32, 16);
    s.SetTexelRect(8, 4, 40, 20);
    s.sourceKind = c.sourceKind;
    s.SetAlpha(c.alpha);
    s.Draw();
    ASSERT_EQ(Drawn().size(), c.strips) << c.sourceKind << " " << c.alpha;
    if (c.strips == 0) continue;
    EXPECT_EQ(DrawnTextureWidth(), c.texture == kSheet ? kSheetWidth : kCelShadeWidth);
    if (c.texture == kSheet) {
      EXPECT_EQ(Drawn()[0][0].u, 8.0f);
      EXPECT_EQ(Drawn()[0][3].u, 40.0f);
      EXPECT_EQ(Drawn()[0][3].v, 20.0f);
      EXPECT_FLOAT_EQ(Drawn()[0][3].x, 32.0f);  // size from the texel rectangle
    }
  }
}

TEST_F(UiSpriteTest, DrawTargetFromTheLowBitsOfTheLayerIdIsFoundOnce) {
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread(64 * 1024);
  zokxLayer target("ui", nullptr);
  g_targetLayer = &target;
  kxUiManager manager;
  kxFramework::Get().uiManager = &manager;
  manager.layerSet = reinterpret_cast<zokxLayerSet*>(0x2000);
  kxUiSprite::SetLayerTargetLookup(&Lookup);
  {
    kxUiSprite s(1);
    s.renderLayerId = 259;
    s.Draw();
    s.Draw();
    EXPECT_EQ(g_lookups, std::vector<uint32_t>{3});
    // Both quads wait on the target layer and draw with its nodes.
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(target.HasNodes());
    target.DrawNodes();
    target.Clear();
    EXPECT_EQ(Drawn().size(), 2u);
  }
  kxFramework::Get().uiManager = nullptr;
  g_targetLayer = nullptr;
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
}

TEST_F(UiSpriteTest, FollowModes) {
  struct Case {
    const char* mode;
    bool movesPosition;
    bool usesMatrix;
  };
  for (const Case& c : {Case{"pos", true, false}, Case{"pos_only", true, false}, Case{"matrix", false, true}}) {
    NodeOwner owner;
    owner.node.world[owner.node.worldIndex].SetTranslation(5, 6, 7);
    kxUiSprite s(1);
    s.SetPosition(1, 1, 1);
    s.rotation = zokxVector3(0, 0, 30);
    s.AttachTo(&owner, "dummy", c.mode, 0);
    ASSERT_NE(s.attachment, nullptr);
    EXPECT_EQ(s.attachment->node, &owner.node) << c.mode;
    s.SetScale(2, 2, 1);  // ignored while attached
    EXPECT_EQ(s.scale.x, 1.0f);
    s.Ctrl();
    EXPECT_EQ(s.position.x, c.movesPosition ? 5.0f : 1.0f) << c.mode;
    EXPECT_EQ(s.useMatrix, c.usesMatrix ? 1 : 0) << c.mode;
    EXPECT_EQ(s.rotation.z, 30.0f);  // the sprite's own rotation stays
    s.ReleaseChild();
    EXPECT_EQ(s.attachment, nullptr);
    EXPECT_EQ(s.useMatrix, c.usesMatrix ? 1 : 0) << "kept after release";
    s.SetScale(2, 2, 1);
    EXPECT_EQ(s.scale.x, 2.0f);
  }
  // A node at the identity leaves the matrix mode off; a missing node
  // changes nothing.
  NodeOwner owner;
  kxUiSprite s(1);
  s.AttachTo(&owner, "dummy", "matrix", 0);
  s.Ctrl();
  EXPECT_EQ(s.useMatrix, 0);
  s.AttachTo(&owner, "other", "pos", 0);
  EXPECT_EQ(s.attachment->node, nullptr);
  s.Ctrl();
  EXPECT_EQ(s.position.x, 0.0f);
}

TEST_F(UiSpriteTest, FollowingValuesAndOpacity) {
  kxUiSprite s(1);
  zokxMatrix44 m;
  m.SetTranslation(1e-8f, 0, 0);
  EXPECT_EQ(kxUiSprite::FollowPosition(&s, m), 0);
  EXPECT_EQ(s.position.x, 0.0f);
  s.SetAlpha(0.5f);
  EXPECT_EQ(kxUiSprite::FollowOpacity(&s, 0.5f), 0);
  EXPECT_EQ(kxUiSprite::FollowOpacity(&s, 1.5f), 1);
  EXPECT_EQ(s.colour.a, 1.0f);

  // With opacity following, the node's value times its ancestors'.
  NodeOwner owner;
  zokxTransformNode up;
  up.value = 0.5f;
  owner.node.parent = &up;
  owner.node.value = 0.5f;
  s.AttachTo(&owner, "dummy", "pos", 1);
  s.Ctrl();
  EXPECT_FLOAT_EQ(s.colour.a, 0.25f);
  owner.node.parent = nullptr;
}

}  // namespace

#include "faketextureservices.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "zotbuilder.h"

namespace {

// A loaded file with one texture chunk "frame" whose header gives 48 x 20.
class UiSpriteTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxTextureIdManager::Create(16);
    testsupport::ZotTexture t;
    t.width = 4;
    t.height = 4;
    t.mips = 1;
    t.levels = testsupport::ZotLevels(0, 0, 4, 4, false, 1, 0x11);
    testsupport::TgbinWriter w;
    w.AddChunk("zokxChunkTexture", "frame",
               testsupport::TextureChunkPayload(testsupport::ZotBigEndian(0, {t}), 0, 48, 20), 0, "data/ui/tex.tgbin");
    ASSERT_TRUE(sys_.Write("data/ui/tex.tgbin", w.Write()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait("data/ui/tex", false), nullptr);
    chunk_ = static_cast<zokxChunkTexture*>(
        zokxTgbinDocManager::Get().GetDocument("data/ui/tex")->FindChunk(&zokxChunkTypeTexture, "frame"));
    ASSERT_NE(chunk_, nullptr);
  }
  void TearDown() override {
    zokxTgbinDocManager::Get().Release("data/ui/tex");
    zokxTextureIdManager::Destroy();
  }
  testsupport::FakeTextureServices gpu_;
  testsupport::TgbinLoadSystem sys_;
  zokxChunkTexture* chunk_ = nullptr;
};

TEST_F(UiSpriteTextureTest, TexturesComeFromTheLoadedDocument) {
  struct Case {
    const char* name;
    const char* path;
    const char* texture;
    bool found;
    int32_t sourceKind;
  };
  const Case cases[] = {
      {"Found", "data/ui/tex", "frame", true, 1},
      {"MissingChunk", "data/ui/tex", "other", false, 1},
      {"MissingDocument", "data/ui/none", "frame", false, 1},
      {"NoNames", nullptr, nullptr, false, 0},
  };
  for (const Case& c : cases) {
    kxUiSprite s(1);
    s.SetVisible(0);
    s.SetTexture(c.path, c.texture);
    EXPECT_EQ(s.loadRequested, 1) << c.name;
    EXPECT_EQ(s.sourceKind, c.sourceKind) << c.name;
    EXPECT_EQ(s.visible, 1) << c.name;
    EXPECT_EQ(s.textureId, c.found ? chunk_->GetId() : 0x10000001u) << c.name;
    EXPECT_EQ(s.size.x, c.found ? 48.0f : 100.0f) << c.name;
    EXPECT_EQ(s.texelMax.y, c.found ? 20.0f : 100.0f) << c.name;
    const bool magenta = c.path && !c.found;
    EXPECT_EQ(s.colour.g, magenta ? 0.0f : 1.0f) << c.name;
    EXPECT_EQ(s.colour.a, magenta ? 0.0f : 1.0f) << c.name;
    EXPECT_EQ(s.fileName, zokxString(c.path ? c.path : "")) << c.name;
  }
  // By key: textured only when found, names and visibility untouched.
  kxUiSprite s(1);
  s.SetVisible(0);
  s.SetTextureFromLoaded("data/ui/tex", zokxChunkKey::Make("other"));
  EXPECT_EQ(s.sourceKind, 0);
  EXPECT_EQ(s.colour.r, 1.0f);
  EXPECT_EQ(s.colour.g, 0.0f);
  s.SetTextureFromLoaded("data/ui/tex", zokxChunkKey::Make("frame"));
  EXPECT_EQ(s.sourceKind, 1);
  EXPECT_EQ(s.textureId, chunk_->GetId());
  EXPECT_EQ(s.visible, 0);
  EXPECT_TRUE(s.fileName.empty());
}

}  // namespace
