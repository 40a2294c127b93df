// The multisample passes, the transparent and reduction layer passes and
// the reduction buffer, recorded through the layer pass operations over
// render textures made against a recorder of the bridge's target calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/zokxlayer.h"
#include "effects/zokxlayertransparent.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxreductionbuffer.h"
#include "effects/zokxrendertexture.h"
#include "recordingpassops.h"

namespace {

zokxSceneTargets g_targets;
zokxSceneTargets Targets() { return g_targets; }
testsupport::RecordingPassOps* g_rec = nullptr;

struct LogNode : zokxDrawNode {
  void Draw(zokxLayer*) override { g_rec->log.push_back("node"); }
};

class TransparentPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    targetOps_.create = [](int32_t, uint32_t, uint32_t, uint32_t, uint32_t) {};
    targetOps_.createAlias = [](int32_t, uint32_t, uint32_t, uint32_t, uint32_t, int32_t) {};
    targetOps_.createMulti = [](uint32_t, const int32_t*, int32_t, uint32_t, uint32_t, uint32_t, uint32_t) {};
    targetOps_.destroy = [](int32_t) {};
    targetOps_.setSampleCount = [](int32_t, uint32_t) {};
    targetOps_.freeVideoMemory = [] { return uint64_t{1} << 30; };
    zokxSetRenderTargetOps(&targetOps_);
    zokxRenderTextureManager::Initialize();
    m_ = zokxRenderTextureManager::GetInstance();
    // The system's targets at a 64 x 36 render and screen size.
    g_targets = zokxSceneTargets{};
    g_targets.scene = m_->CreateMultiTexture(2, 0, 64, 36, 0x20001, 0x20, 2, 1);
    g_targets.resolved = m_->CreateMultiTexture(2, 0, 64, 36, 0x20001, 0x20, 2, 1);
    g_targets.copy = m_->CreateTexture(64, 36, 1, 0, 2, 1);
    g_targets.sceneTargetSwitch = 1;
    g_targets.renderWidth = g_targets.screenWidth = 64;
    g_targets.renderHeight = g_targets.screenHeight = 36;
    zokxSetSceneTargetSource(&Targets);
    g_rec = &rec_;
    zokxSetTransparentMaskSwitch(0);
  }
  void TearDown() override {
    zokxSetTransparentMaskSwitch(0);
    zokxSetSceneTargetSource(nullptr);
    zokxRenderTextureManager::Shutdown();
    zokxSetRenderTargetOps(nullptr);
    g_rec = nullptr;
  }
  static std::string Id(int32_t id) { return std::to_string(id); }
  std::vector<std::string> DepthCopy() const {
    return {"target " + Id(g_targets.copy->GetTargetId(0)),
            "viewport 0 0 64 36",
            "ortho -1 1 -1 1",
            "begin",
            "identity",
            "sprite",
            "next",
            "default-target"};
  }
  // Both kinds of copy draw under the full-screen orthographic projection
  // and put the caller's back.
  std::vector<std::string> DepthResolve() const {
    return {"ortho -1 1 -1 1",
            "target " + Id(g_targets.copy->GetTargetId(0)),
            "viewport 0 0 64 36",
            "begin",
            "push",
            "identity",
            "sprite",
            "pop",
            "next",
            "default-target",
            "projection"};
  }
  std::vector<std::string> SceneResolve(const zokxRenderTexture* into) const {
    return {"ortho -1 1 -1 1",
            "target " + Id(into->GetTargetId(0)),
            "viewport 0 0 64 36",
            "begin",
            "mask 0 15 @7",
            "mask 1 15 @7",
            "push",
            "identity",
            "clear 3",
            "sprite-multi 3",
            "pop",
            "next",
            "default-target",
            "projection"};
  }
  static void Append(std::vector<std::string>* to, const std::vector<std::string>& more) {
    to->insert(to->end(), more.begin(), more.end());
  }

  zokxRenderTargetOps targetOps_{};
  zokxRenderTextureManager* m_ = nullptr;
  testsupport::RecordingPassOps rec_;
};

// Without multisampling the pass copies the scene depth with a sprite,
// draws into the scene target and resolves nothing; the transparent stage
// writes red and blue of the mask plane until the game switches the mask
// on, red only afterwards (always red only for the reduction kind).
TEST_F(TransparentPassTest, MaskChannelsOfTheTransparentStage) {
  struct Case {
    const char* name;
    bool transparent;
    int32_t maskSwitch;
    const char* stage2;
  } cases[] = {
      {"NORMAL before the switch", true, 0, "mask 1 5 @2"},
      {"NORMAL after the switch", true, 1, "mask 1 1 @2"},
      {"REDUCTION", false, 0, "mask 1 1 @2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxSetTransparentMaskSwitch(c.maskSwitch);
    zokxLayerTransparent transparent("TRANSPARENT", nullptr);
    zokxLayerReduction reduction("REDUCTION", nullptr);
    zokxLayer& layer = c.transparent ? static_cast<zokxLayer&>(transparent) : reduction;
    LogNode node;
    layer.AddNode(&node);
    rec_.Clear();
    layer.Draw();

    std::vector<std::string> expected;
    if (c.transparent) expected.push_back("blend-override 1 on 1 2");
    Append(&expected, DepthCopy());
    Append(&expected, {"target " + Id(g_targets.scene->GetTargetId(0)), "begin", "mask 1 15 @1", c.stage2,
                       "mask 1 15 @4", "push", "node", "pop", "next", "default-target"});
    if (c.transparent) expected.push_back("blend-override 1 off");
    EXPECT_EQ(rec_.log, expected);
    ASSERT_FALSE(rec_.sprites.empty());
    EXPECT_EQ(rec_.sprites[0].textureId, static_cast<uint32_t>(g_targets.scene->GetDepthTargetId()));
    EXPECT_EQ(rec_.sprites[0].flags, 1568u);
  }
}

// While multisampling, the depth plane is resolved into the copy target
// before the pass and a layer that drew nodes resolves the whole scene
// after it; without nodes there is nothing to resolve.
TEST_F(TransparentPassTest, MultisampledPassesResolveAroundTheirNodes) {
  struct Case {
    uint32_t samples;
    int32_t depthShader, sceneShader;
  } cases[] = {{2, 0x11000056, 0x11000059}, {4, 0x11000057, 0x1100005a}, {8, 0x11000058, 0x1100005b}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samples);
    g_targets.multisample = 1;
    g_targets.sampleCount = c.samples;
    zokxLayerTransparent layer("TRANSPARENT", nullptr);
    LogNode node;
    layer.AddNode(&node);
    rec_.Clear();
    layer.Draw();

    std::vector<std::string> expected{"blend-override 1 on 1 2"};
    Append(&expected, DepthResolve());
    Append(&expected, {"target " + Id(g_targets.scene->GetTargetId(0)), "begin", "mask 1 15 @1", "mask 1 5 @2",
                       "mask 1 15 @4", "push", "node", "pop", "next", "default-target"});
    Append(&expected, SceneResolve(g_targets.resolved));
    expected.push_back("blend-override 1 off");
    EXPECT_EQ(rec_.log, expected);
    ASSERT_EQ(rec_.sprites.size(), 2u);
    EXPECT_EQ(rec_.sprites[0].shader, c.depthShader);
    EXPECT_EQ(rec_.sprites[0].textureId, static_cast<uint32_t>(g_targets.scene->GetDepthTargetId()));
    EXPECT_EQ(rec_.sprites[1].shader, c.sceneShader);
    EXPECT_EQ(rec_.sprites[1].flags, 0x4020u);
    EXPECT_EQ(rec_.spriteTextures[0],
              (std::vector<uint32_t>{static_cast<uint32_t>(g_targets.scene->GetTargetId(0)),
                                     static_cast<uint32_t>(g_targets.scene->GetTargetId(1)),
                                     static_cast<uint32_t>(g_targets.scene->GetDepthTargetId())}));

    // A plain pass without nodes records nothing: no depth copy, no resolve.
    zokxLayer empty("EMPTY", nullptr);
    rec_.Clear();
    empty.Draw();
    EXPECT_TRUE(rec_.log.empty());
  }
}

TEST_F(TransparentPassTest, PassesWithoutNodesOrSwitchedOffRecordNothing) {
  for (bool switchedOff : {false, true}) {
    zokxLayerTransparent transparent("TRANSPARENT", nullptr);
    zokxLayerReduction reduction("REDUCTION", nullptr);
    transparent.sceneCopySwitch = 1;
    LogNode a, b;
    if (switchedOff) {
      transparent.AddNode(&a);
      reduction.AddNode(&b);
      transparent.flags |= zokxLayerBase::kSwitchedOff;
      reduction.flags |= zokxLayerBase::kSwitchedOff;
    }
    rec_.Clear();
    transparent.Draw();
    reduction.Draw();
    EXPECT_TRUE(rec_.log.empty()) << switchedOff;
  }
}

TEST_F(TransparentPassTest, ResolvePlaneChoosesShaderAndTextureBySamplesAndPlane) {
  struct Case {
    uint32_t samples;
    int32_t plane;
    int32_t shader;  // -1: nothing drawn
  } cases[] = {
      {2, 0, 0x11000050}, {4, 0, 0x11000051}, {8, 0, 0x11000052}, {2, 1, 0x11000053}, {4, 1, 0x11000054},
      {8, 1, 0x11000055}, {2, 2, 0x11000056}, {4, 2, 0x11000057}, {8, 2, 0x11000058}, {1, 0, -1},
      {16, 0, -1},        {4, 3, -1},         {4, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.samples) + " samples, plane " + std::to_string(c.plane));
    g_targets.multisample = 1;
    g_targets.sampleCount = c.samples;
    rec_.Clear();
    zokxResolveMsaaPlane(77, c.plane);
    if (c.shader < 0) {
      EXPECT_TRUE(rec_.log.empty());
      continue;
    }
    ASSERT_EQ(rec_.sprites.size(), 1u);
    const zokxLayerSpriteDesc& s = rec_.sprites[0];
    EXPECT_EQ(s.shader, c.shader);
    const int32_t texture = c.plane == 2 ? g_targets.scene->GetDepthTargetId()
                                         : g_targets.scene->GetTargetId(static_cast<uint32_t>(c.plane));
    EXPECT_EQ(s.textureId, static_cast<uint32_t>(texture));
    EXPECT_EQ(s.flags, 0x4020u);
    EXPECT_EQ(s.position[2], 300.0f);
    EXPECT_EQ(s.size[0], 64.0f);
    EXPECT_EQ(s.size[1], 36.0f);
    EXPECT_EQ(rec_.log[1], "target 77");
    EXPECT_EQ(rec_.log[rec_.log.size() - 2], "default-target");
  }
  // No scene target: nothing.
  g_targets.scene = nullptr;
  rec_.Clear();
  zokxResolveMsaaPlane(77, 0);
  zokxResolveMsaaScene();
  zokxRestoreMsaaScene();
  EXPECT_TRUE(rec_.log.empty());
}

TEST_F(TransparentPassTest, RestoreCopiesTheResolvedSceneBack) {
  g_targets.multisample = 1;
  g_targets.sampleCount = 4;
  zokxRestoreMsaaScene();
  EXPECT_EQ(rec_.log, SceneResolve(g_targets.scene));
  ASSERT_EQ(rec_.sprites.size(), 1u);
  EXPECT_EQ(rec_.sprites[0].shader, 0x1100005d);
  EXPECT_EQ(rec_.spriteTextures[0],
            (std::vector<uint32_t>{static_cast<uint32_t>(g_targets.resolved->GetTargetId(0)),
                                   static_cast<uint32_t>(g_targets.resolved->GetTargetId(1)),
                                   static_cast<uint32_t>(g_targets.resolved->GetDepthTargetId())}));
  EXPECT_EQ(rec_.Param(0x1100005d, "textureSize"), (std::array<float, 4>{64, 36, 0, 0}));
}

// The scene-copy switch copies the mask plane into the second screen-size
// scratch texture, which the layer's nodes then find as scratch target 1.
TEST_F(TransparentPassTest, SceneCopyLandsInTheSecondScratchTarget) {
  for (int i = 0; i < 3; ++i) m_->CreateTexture(64, 36, 1, 0, 1);
  zokxLayerTransparent layer("UI_MODEL", nullptr);
  layer.sceneCopySwitch = 1;
  struct ScratchNode : zokxDrawNode {
    void Draw(zokxLayer*) override { seen = zokxRenderTextureManager::GetInstance()->GetScratchTargetId(1); }
    int32_t seen = -1;
  } node;
  layer.AddNode(&node);
  layer.Draw();

  ASSERT_FALSE(rec_.sprites.empty());
  const zokxLayerSpriteDesc& copy = rec_.sprites[0];
  EXPECT_EQ(copy.flags, 0x600u);
  EXPECT_EQ(copy.position[2], 100.0f);
  EXPECT_EQ(copy.textureId, static_cast<uint32_t>(g_targets.scene->GetTargetId(1)));
  EXPECT_EQ(rec_.log[0], "viewport 0 0 64 36");
  EXPECT_EQ(rec_.log[1], "target " + Id(node.seen));
  EXPECT_NE(node.seen, m_->GetScratchTargetId(0));
  EXPECT_NE(node.seen, -1);
}

TEST_F(TransparentPassTest, ReductionBufferFollowsTheScreenSize) {
  EXPECT_EQ(zokxReductionBuffer::GetInstance(), nullptr);
  EXPECT_EQ(zokxReductionBuffer::GetScale(), 1.0f);
  EXPECT_EQ(zokxReductionBuffer::GetColorFormat(), 0u);
  const uint32_t before = m_->GetCount();
  zokxReductionBuffer::Create();
  zokxReductionBuffer* buffer = zokxReductionBuffer::GetInstance();
  ASSERT_NE(buffer, nullptr);
  ASSERT_NE(buffer->texture, nullptr);
  EXPECT_EQ(m_->GetCount(), before + 1);
  EXPECT_EQ(buffer->texture->targetCount, 2);
  EXPECT_EQ(buffer->texture->format, 0x20001u);
  EXPECT_EQ(buffer->texture->GetWidth(), 64u);
  EXPECT_EQ(buffer->texture->GetHeight(), 36u);
  EXPECT_EQ(zokxReductionBuffer::GetColorFormat(), 0x20001u);

  g_targets.screenWidth = 1280;
  g_targets.screenHeight = 720;
  m_->OnScreenResize();
  EXPECT_EQ(buffer->texture->GetWidth(), 1280u);
  EXPECT_EQ(buffer->texture->GetHeight(), 720u);
  EXPECT_EQ(buffer->texture->format, 0x20001u);

  zokxReductionBuffer::Destroy();
  EXPECT_EQ(zokxReductionBuffer::GetInstance(), nullptr);
  EXPECT_EQ(m_->GetCount(), before);
}

}  // namespace
