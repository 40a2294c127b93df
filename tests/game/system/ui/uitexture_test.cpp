// The texture element: its quad (anchor, placement, opacity cut-off), node
// following through its attachment, and the one-time load of a texture of
// a UI file. What the element draws is read back from what the render
// bridge recorded on the null device.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bridgespritefixture.h"
#include "kxframework.h"
#include "model/zokxtransformnode.h"
#include "system/ui/drawobject/kxuitexture.h"
#include "texture/zokxtexture.h"
#include "tgbinloadsystem.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "uifilebuilder.h"
#include "zokxtext.h"

namespace {

// An element with one node, "dummy".
class NodeOwner : public kxUiObject {
 public:
  NodeOwner() : kxUiObject(2, 1) {}
  zokxTransformNode* GetNode(const zokxChunkKey& key) override {
    return key.set && key.Matches(zokxChunkKey::Make("dummy")) ? &node : nullptr;
  }
  void Ctrl() override {}
  void Draw() override {}
  void Move(const zokxMatrix44& m) { node.world[node.worldIndex] = m; }
  zokxTransformNode node;
};

class UiTextureDrawTest : public testsupport::BridgeSpriteFixture {
 protected:
  std::vector<std::vector<zokxTextVertex>> Drawn() {
    std::vector<std::vector<zokxTextVertex>> out;
    for (rxDrawCommand_RenderPolygon* p : testsupport::RecordedPolygons(*list))
      out.push_back(testsupport::DrawnTextStrip(*list, *p));
    return out;
  }
};

TEST_F(UiTextureDrawTest, QuadFollowsAnchorPlacementAndOpacity) {
  struct Case {
    const char* name;
    int32_t anchor;
    float alpha;
    int32_t drawable;
    bool draws;
    float firstX, firstY;  // the first corner
  };
  // 40 x 20 at (100, 50).
  const Case cases[] = {
      {"anchor 0: top-left at the position", 0, 1.0f, 1, true, 100, 50},
      {"anchor 4: centred", 4, 1.0f, 1, true, 80, 40},
      {"anchor 8: bottom-right at the position", 8, 1.0f, 1, true, 60, 30},
      {"alpha just below 1/255 draws nothing", 0, 0.9f / 255.0f, 1, false, 0, 0},
      {"alpha 1/255 draws", 0, 1.0f / 255.0f, 1, true, 100, 50},
      {"not drawable", 0, 1.0f, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewList();
    kxUiTexture t(5);
    t.size = zokxVector2(40, 20);
    t.anchor = c.anchor;
    t.drawable = c.drawable;
    t.SetAlpha(c.alpha);
    t.SetPosition(100, 50, 7);
    t.Draw();
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), c.draws ? 1u : 0u);
    if (!c.draws) continue;
    const std::vector<zokxTextVertex>& q = drawn[0];
    ASSERT_EQ(q.size(), 4u);
    EXPECT_FLOAT_EQ(q[0].x, c.firstX);
    EXPECT_FLOAT_EQ(q[0].y, c.firstY);
    EXPECT_FLOAT_EQ(q[3].x, c.firstX + 40);
    EXPECT_FLOAT_EQ(q[3].y, c.firstY + 20);
    for (const zokxTextVertex& v : q) EXPECT_EQ(v.z, 1.0f);  // the depth is stored, not drawn
    EXPECT_EQ(q[3].u, 40.0f);
    EXPECT_EQ(q[3].v, 20.0f);
  }
}

TEST_F(UiTextureDrawTest, RotationAndScaleShapeTheQuad) {
  kxUiTexture t(5);
  t.size = zokxVector2(10, 10);
  t.SetScale(2, 3, 1);
  t.rotation = zokxVector3(0, 0, 90);
  t.SetPosition(100, 0, 0);
  t.Draw();
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  // Corner (10, 0) scaled to (20, 0), turned a quarter to (0, 20).
  EXPECT_NEAR(drawn[0][1].x, 100.0f, 1e-4f);
  EXPECT_NEAR(drawn[0][1].y, 20.0f, 1e-4f);
  // Corner (0, 10) scaled to (0, 30), turned to (-30, 0).
  EXPECT_NEAR(drawn[0][2].x, 70.0f, 1e-4f);
  EXPECT_NEAR(drawn[0][2].y, 0.0f, 1e-4f);
}

TEST_F(UiTextureDrawTest, AttachmentFollowsTheNodeEachCtrl) {
  NodeOwner owner;
  zokxMatrix44 m;
  zokxMatrix44::Translation(m, zokxVector3(300, 200, 0));
  zokxMatrix44 scaled;
  zokxMatrix44::ScaleLocal(scaled, zokxVector3(2, 0.5f, 1), m);
  owner.Move(scaled);
  owner.node.value = 0.5f;

  struct Case {
    const char* kind;
    int32_t followAlpha;
    float scaleX, scaleY, alpha;
  };
  const Case cases[] = {
      {"pos", 0, 1, 1, 1},
      {"pos_only", 1, 1, 1, 0.5f},
      {"matrix", 0, 2, 0.5f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    kxUiTexture t(5);
    t.Setup(&owner, "dummy", c.kind, c.followAlpha);  // not loaded: no attachment
    EXPECT_EQ(t.attachment, nullptr);
    t.Load(nullptr, nullptr);
    t.Setup(&owner, "dummy", c.kind, c.followAlpha);
    ASSERT_NE(t.attachment, nullptr);
    ASSERT_EQ(t.attachment->node, &owner.node);
    t.Ctrl();
    EXPECT_EQ(t.position.x, 300.0f);
    EXPECT_EQ(t.position.y, 200.0f);
    EXPECT_FLOAT_EQ(t.scale.x, c.scaleX);
    EXPECT_FLOAT_EQ(t.scale.y, c.scaleY);
    EXPECT_EQ(t.color.a, c.alpha);
    EXPECT_EQ(t.attachment->Apply(), 0);  // nothing moved since
  }

  // "matrix" keeps following a node that moves; the quad moves with it.
  kxUiTexture t(5);
  t.Load(nullptr, nullptr);
  t.size = zokxVector2(10, 10);
  t.Setup(&owner, "dummy", "matrix", 0);
  zokxMatrix44 moved;
  zokxMatrix44::Translation(moved, zokxVector3(500, 100, 0));
  owner.Move(moved);
  t.Ctrl();
  t.Draw();
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawn[0][3].x, 510.0f);
  EXPECT_FLOAT_EQ(drawn[0][3].y, 110.0f);

  // Released: no attachment, nothing followed.
  t.Release();
  EXPECT_EQ(t.attachment, nullptr);
}

TEST(UiNodeAttachment, AttachFindsNodeAndKeepsKindOnUnknownName) {
  NodeOwner owner;
  static int32_t calls = 0;
  const kxUiNodeAttachment::Kind kinds[] = {
      {"a", [](kxUiObject*, const zokxMatrix44&) { return ++calls, 1; }},
      {"b", [](kxUiObject*, const zokxMatrix44&) { return 0; }},
  };
  kxUiNodeAttachment at;
  EXPECT_EQ(at.FindNode(), nullptr);  // no layout element
  at.Attach(&owner, &owner, "dummy", "a", kinds, 2, 0, nullptr);
  EXPECT_EQ(at.node, &owner.node);
  EXPECT_EQ(at.follow, kinds[0].function);
  at.Reset();
  EXPECT_EQ(at.node, nullptr);
  EXPECT_EQ(at.Apply(), 0);
  at.Attach(&owner, &owner, "other", "unknown", kinds, 2, 0, nullptr);
  EXPECT_EQ(at.node, nullptr);              // no such node
  EXPECT_EQ(at.follow, kinds[0].function);  // an unknown kind keeps the previous one
  at.Attach(&owner, &owner, nullptr, "b", kinds, 2, 0, nullptr);
  EXPECT_EQ(at.node, nullptr);  // no name: an unset key finds nothing
  EXPECT_EQ(at.follow, kinds[1].function);
  EXPECT_EQ(calls, 0);
}

// "data/ui/tex.tgbin" holds "logo" (8 x 4) and "icon" (2 x 2).
class UiTextureLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UiFileBuilder b("data/ui/tex.tgbin");
    b.AddTexture("logo", 8, 4, std::vector<uint32_t>(32, 0xFF0000FF));
    b.AddTexture("icon", 2, 2, std::vector<uint32_t>(4, 0x00FF00FF));
    ASSERT_TRUE(sys_.Write("data/ui/tex.tgbin", b.Write()));
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    kxFramework::Get().uiManager = &manager_;
    resources_.RequestLoad("data/ui/tex", nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone("data/ui/tex"), 2u);
  }
  void TearDown() override {
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().uiResources = nullptr;
  }
  testsupport::TgbinLoadSystem sys_;
  kxUiResourceManager resources_;
  kxUiManager manager_;
};

TEST_F(UiTextureLoadTest, FirstLoadWinsAndMissingTexturesKeepTheDefaults) {
  kxUiTexture t(5);
  t.SetVisible(0);
  EXPECT_EQ(t.Load("data/ui/tex", "logo"), 1);
  EXPECT_EQ(t.visible, 1);
  EXPECT_NE(t.textureId, kxUiTexture::kNoTexture);
  const uint32_t logo = t.textureId;
  EXPECT_EQ(t.size.x, 8.0f);
  EXPECT_EQ(t.size.y, 4.0f);
  EXPECT_EQ(t.Load("data/ui/tex", "icon"), 1);  // already loaded
  EXPECT_EQ(t.textureId, logo);
  EXPECT_EQ(t.size.x, 8.0f);
  EXPECT_STREQ(t.GetTextureName(), "logo");
  // Released, it loads again.
  t.Release();
  t.Load("data/ui/tex", "icon");
  EXPECT_EQ(t.size.x, 2.0f);

  for (const char* name : {"none", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(name ? name : "(null)");
    kxUiTexture missing(5);
    missing.Load("data/ui/tex", name);
    EXPECT_EQ(missing.textureId, kxUiTexture::kNoTexture);
    EXPECT_EQ(missing.size.x, 100.0f);
    EXPECT_EQ(missing.size.y, 100.0f);
    EXPECT_STREQ(missing.GetTexturePath(), "data/ui/tex");
  }
}

}  // namespace
