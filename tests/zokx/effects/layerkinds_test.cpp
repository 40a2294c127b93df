// The passes of the layer kinds and the screen effects they hand the frame
// to: the outline filter, the decal effect and the reduced composite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerkinds.h"
#include "effects/zokxlayermotionblur.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxoutlinefilter.h"
#include "effects/zokxposteffectdecal.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxreducedcomposite.h"
#include "effects/zokxreductionbuffer.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxview.h"
#include "math/zokxmatrix.h"
#include "recordingpassops.h"

namespace {

zokxSceneTargets g_targets;

struct Node : zokxDrawNode {
  void Draw(zokxLayer*) override { ++draws; }
  int draws = 0;
};

class LayerKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxSetRenderTargetOps(&testsupport::NoRenderTargetOps());
    zokxRenderTextureManager::Initialize();
    textures_ = zokxRenderTextureManager::GetInstance();
    zokxResetLayerWorkTextureFlags();
    // The scene and its resolved copy: two colour planes and depth, never
    // lent to a pass.
    scene_ = textures_->CreateMultiTexture(2, 0, 1280, 720, 0x20001, 0, 2, 1);
    resolved_ = textures_->CreateMultiTexture(2, 0, 1280, 720, 0x20001, 0, 2, 1);
    g_targets = zokxSceneTargets{};
    g_targets.scene = scene_;
    g_targets.resolved = resolved_;
    g_targets.sampleCount = 4;
    g_targets.renderWidth = 1280;
    g_targets.renderHeight = 720;
    zokxSetSceneTargetSource([] { return g_targets; });
    env_ = zokxDrawEnv::CreateForThread();
    outline_ = *zokxOutlineFilter::GetInstance();
  }
  void TearDown() override {
    *zokxOutlineFilter::GetInstance() = outline_;
    zokxPostEffectDecal::Get()->view = nullptr;
    zokxPostEffectDecal::Get()->SetTargets(0, 0, 0);
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxSetSceneTargetSource(nullptr);
    zokxRenderTextureManager::Shutdown();
    zokxSetRenderTargetOps(nullptr);
    zokxResetLayerWorkTextureFlags();
  }
  // Full-screen work textures of the passes (kind 0, format 1, usage 1).
  void AddWorkTextures(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) textures_->CreateTexture(1280, 720, 1, 0, 1, 0);
  }
  uint32_t WorkTextures() const { return textures_->CountMatching(0, 1280, 720, 1, 1); }
  // The targets bound, in order.
  static std::vector<std::string> Targets(const testsupport::RecordingPassOps& ops) {
    std::vector<std::string> out;
    for (const std::string& s : ops.log)
      if (s.rfind("target ", 0) == 0) out.push_back(s.substr(7));
    return out;
  }

  zokxRenderTextureManager* textures_ = nullptr;
  zokxRenderTexture* scene_ = nullptr;
  zokxRenderTexture* resolved_ = nullptr;
  zokxDrawEnv* env_ = nullptr;
  zokxOutlineFilter outline_;
  zokxView view_{1};
};

TEST_F(LayerKindsTest, OutlineFilterSwitchModeAndMultisampling) {
  testsupport::RecordingPassOps ops;
  AddWorkTextures(3);
  textures_->CreateTexture(4, 4, 1, 0, 2, 0);  // the palette
  zokxLayerPostOutline layer("PE_OUTLINE", &view_);
  zokxOutlineFilter* filter = zokxOutlineFilter::GetInstance();
  zokxPostEffectManager* post = zokxPostEffectManager::GetInstance();

  // Any switch value other than 1 draws nothing, also without nodes.
  filter->enabled = 2;
  layer.Draw();
  EXPECT_TRUE(ops.sprites.empty());

  // Switched on through the manager: three copies and the outline pass.
  post->SetOutlineEnabled(5);
  layer.Draw();
  ASSERT_EQ(ops.sprites.size(), 4u);
  EXPECT_EQ(ops.sprites[0].textureId, static_cast<uint32_t>(scene_->GetTargetId(0)));
  EXPECT_EQ(ops.sprites[1].textureId, static_cast<uint32_t>(scene_->GetTargetId(1)));
  EXPECT_EQ(ops.sprites[2].textureId, static_cast<uint32_t>(scene_->GetDepthTargetId()));
  EXPECT_EQ(ops.sprites[2].shader, kZokxShaderOutlineDepthCopy);
  EXPECT_EQ(ops.sprites[3].shader, kZokxShaderOutline);
  EXPECT_EQ(ops.Param(kZokxShaderOutline, "textureSize")[0], 1280.0f);
  EXPECT_EQ(textures_->CountMatching(0, 1280, 720, 1, 1), 3u);
  for (uint32_t i = 0; i < textures_->GetCount(); ++i)
    EXPECT_TRUE(textures_->GetAt(i)->inUse == 0 || textures_->GetAt(i) == scene_ || textures_->GetAt(i) == resolved_);

  // The three values of channels 9-11 change no command.
  const std::vector<std::string> before = ops.log;
  const auto paramsBefore = ops.params;
  ops.Clear();
  post->SetParam(9, 0.1f);
  post->SetParam(10, 20.0f);
  post->SetParam(11, 30.0f);
  EXPECT_EQ(post->GetOutlineValues()[1], 20.0f);
  layer.Draw();
  EXPECT_EQ(ops.log, before);
  EXPECT_EQ(ops.params, paramsBefore);

  // An outline mode in the draw environment chooses the other shader.
  int32_t mode = 1;
  env_->PushScope();
  env_->PushParam(3, &mode);
  ops.Clear();
  layer.Draw();
  ASSERT_EQ(ops.sprites.size(), 4u);
  EXPECT_EQ(ops.sprites[3].shader, kZokxShaderOutlineMode);
  env_->PopScope();

  // Multisampling: the copies read the resolved scene, and the scene is
  // restored afterwards.
  g_targets.multisample = 1;
  ops.Clear();
  layer.Draw();
  ASSERT_GE(ops.sprites.size(), 4u);
  EXPECT_EQ(ops.sprites[0].textureId, static_cast<uint32_t>(resolved_->GetTargetId(0)));
  EXPECT_EQ(ops.sprites[1].textureId, static_cast<uint32_t>(resolved_->GetTargetId(1)));
  EXPECT_EQ(ops.sprites[2].textureId, static_cast<uint32_t>(resolved_->GetDepthTargetId()));
  EXPECT_GT(ops.sprites.size(), 4u);  // the restore

  // Without scratch textures nothing is drawn.
  g_targets.multisample = 0;
  zokxRenderTexture* held = textures_->Acquire(0, 1280, 720, 1, 1);
  ops.Clear();
  layer.Draw();
  EXPECT_TRUE(ops.sprites.empty());
  textures_->Release(held);
}

TEST_F(LayerKindsTest, ReducedCompositeModesAndSize) {
  testsupport::RecordingPassOps ops;
  struct Case {
    const char* name;
    int32_t variant, mode;
    int32_t shader;
    uint32_t flags;
  } cases[] = {
      {"mode 0", 0, 0, 0x11000015, 0x4600},
      {"mode 1", 0, 1, 0x11000015, 0x4640},
      {"mode 2", 0, 2, 0x11000016, 0x204600},
      {"mode 3", 0, 3, 0x11000015, 0x404600},
      {"variant 1 mode 2", 1, 2, 0x11000017, 0x204400},
      {"mode 7", 0, 7, 0x11000015, 0x4600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ops.Clear();
    zokxReducedComposite composite;
    composite.variant = c.variant;
    composite.mode = c.mode;
    composite.width = 640;
    composite.height = 360;
    composite.reducedWidth = 320;
    composite.reducedHeight = 180;
    composite.Draw();
    ASSERT_EQ(ops.sprites.size(), 1u);
    EXPECT_EQ(ops.sprites[0].shader, c.shader);
    EXPECT_EQ(ops.sprites[0].flags, c.flags);
    EXPECT_EQ(ops.sprites[0].position[2], 300.0f);
    EXPECT_EQ(ops.Param(c.shader, "size"), (std::array<float, 4>{0.5f, 0.5f, 0, 0}));
  }
}

TEST_F(LayerKindsTest, ReductionLayerCompositesAtTheReductionOpacity) {
  testsupport::RecordingPassOps ops;
  zokxLayerReduction2 layer("REDUCTION2", &view_);
  view_.SetViewport(0, 0, 1280, 720);
  Node node;
  layer.Draw();  // no nodes: nothing
  EXPECT_TRUE(ops.log.empty());
  layer.AddNode(&node);
  layer.Draw();  // no work texture: nothing
  EXPECT_TRUE(ops.log.empty());
  EXPECT_EQ(node.draws, 0);

  zokxRenderTexture* work = textures_->CreateMultiTexture(2, 0, 1280, 720, zokxReductionBuffer::GetColorFormat(), 0, 4);
  env_->reductionBlend = 0.25f;
  layer.Draw();
  EXPECT_EQ(node.draws, 1);
  ASSERT_FALSE(ops.sprites.empty());
  const zokxLayerSpriteDesc& composite = ops.sprites.back();
  EXPECT_EQ(composite.shader, kZokxShaderReducedComposite);
  EXPECT_EQ(composite.colour[3], 0.25f);
  EXPECT_EQ(composite.textureId, static_cast<uint32_t>(work->GetTargetId(0)));
  const int32_t effect = ops.textures[{kZokxShaderReducedComposite, "texEffect"}];
  const int32_t fullDepth = ops.textures[{kZokxShaderReducedComposite, "texFullZ"}];
  EXPECT_EQ(effect, work->GetTargetId(1));
  EXPECT_EQ(fullDepth, scene_->GetDepthTargetId());
  EXPECT_EQ(work->inUse, 0);
}

TEST_F(LayerKindsTest, NodelessPassesAndSwitches) {
  testsupport::RecordingPassOps ops;
  Node node;
  // An opaque layer without nodes records nothing; the clear-depth kind
  // still clears.
  zokxLayerOpaque opaque("OPAQUE", &view_);
  opaque.Draw();
  EXPECT_TRUE(ops.log.empty());
  zokxLayerOpaqueClearZ clearZ("Z_PRE_PASS", &view_);
  clearZ.Draw();
  EXPECT_EQ(ops.Count("clear 2"), 1);

  // The marked opaque layer sets up the stencil around its nodes.
  opaque.stencilMarkSwitch = 1;
  opaque.AddNode(&node);
  ops.Clear();
  opaque.Draw();
  for (const char* s : {"stencil 0 @1", "stencil 1 @2", "stencil 2 @4"}) EXPECT_EQ(ops.Count(s), 1) << s;

  // Post-effect switch 0: the post-effect and motion-blur kinds are silent.
  env_->postEffectSwitch = 0;
  zokxLayerPostEffect postEffect("POSTEFFECT", &view_);
  zokxLayerMotionBlur blur("BLUR", &view_);
  ops.Clear();
  postEffect.Draw();
  blur.Draw();
  EXPECT_TRUE(ops.log.empty());
  // The quarter-size texture follows the render size.
  ASSERT_NE(postEffect.GetQuarterTexture(), nullptr);
  EXPECT_EQ(postEffect.GetQuarterTexture()->GetWidth(), 320u);
}

// After a black clear and before any layer drew nodes, the passes whose
// result is the scene itself record nothing: the outline, the clear-depth
// kind without nodes and a plain layer without nodes. A layer that draws
// nodes, or a clear that is not black, brings them back.
TEST_F(LayerKindsTest, PassesOverAnUntouchedBlackSceneRecordNothing) {
  testsupport::RecordingPassOps ops;
  AddWorkTextures(3);
  textures_->CreateTexture(4, 4, 1, 0, 2, 0);  // the palette
  g_targets.copy = textures_->CreateTexture(1280, 720, 1, 0, 2, 1);
  zokxPostEffectManager::GetInstance()->SetOutlineEnabled(1);
  zokxLayerPostOutline outline("PE_OUTLINE", &view_);
  zokxLayerOpaqueClearZ clearZ("Z_PRE_PASS", &view_);
  zokxLayer plain("TRANSPARENT", &view_);
  const auto drawAll = [&] {
    ops.Clear();
    outline.Draw();
    clearZ.Draw();
    plain.Draw();
  };
  struct Case {
    const char* name;
    bool clearedBlack;
    bool drawnBefore;
    bool silent;
  } cases[] = {
      {"untouched black scene", true, false, true},
      {"a layer drew nodes", true, true, false},
      {"cleared in colour", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxResetSceneDraws(c.clearedBlack);
    if (c.drawnBefore) {
      Node node;
      zokxLayer opaque("OPAQUE", &view_);
      opaque.AddNode(&node);
      opaque.Draw();
      EXPECT_EQ(node.draws, 1);
    }
    EXPECT_EQ(zokxIsSceneUntouched(), c.silent);
    drawAll();
    if (c.silent) {
      EXPECT_TRUE(ops.log.empty());
    } else {
      EXPECT_EQ(ops.sprites.size() >= 4u, true);  // the outline's copies and pass
      EXPECT_EQ(ops.Count("clear 2") >= 1, true);
    }
  }
  // A plain layer without nodes records nothing whatever the scene holds.
  zokxResetSceneDraws(false);
  ops.Clear();
  plain.Draw();
  EXPECT_TRUE(ops.log.empty());
  g_targets.copy = nullptr;
}

TEST_F(LayerKindsTest, OnlyTheFirstOutlineAndRefractionLayersTopUpWorkTextures) {
  AddWorkTextures(1);
  // Each row first gives one work texture back, then makes a layer.
  struct Case {
    const char* name;
    bool outline;
    uint32_t expected;
  } cases[] = {
      {"first outline tops up to three", true, 3},
      {"second outline adds none", true, 2},
      {"first refraction tops up to three", false, 3},
      {"second refraction adds none", false, 2},
  };
  std::vector<zokxLayer*> layers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (WorkTextures() == 3) textures_->DestroyTexture(textures_->GetAt(textures_->GetCount() - 1));
    if (c.outline)
      layers.push_back(new zokxLayerOutline("OUTLINE", &view_));
    else
      layers.push_back(new zokxLayerRefraction("REFRACTION", &view_));
    EXPECT_EQ(WorkTextures(), c.expected);
  }
  for (zokxLayer* l : layers) delete l;
}

TEST_F(LayerKindsTest, DecalPassWithFreeSlotsStillClearsCompositesAndCopies) {
  testsupport::RecordingPassOps ops;
  zokxLayerPostDecal layer("PE_DECAL", &view_);
  // Without a work texture nothing happens.
  layer.Draw();
  EXPECT_TRUE(ops.sprites.empty());

  AddWorkTextures(1);
  layer.Draw();
  const std::string work = std::to_string(textures_->GetAt(textures_->GetCount() - 1)->GetTargetId(0));
  EXPECT_EQ(Targets(ops), (std::vector<std::string>{work, work}));
  EXPECT_EQ(ops.Count("clear 1"), 1);
  ASSERT_EQ(ops.sprites.size(), 2u);  // the composite and the copy
  EXPECT_EQ(ops.sprites[0].shader, kZokxShaderDecalComposite);
  EXPECT_EQ(ops.sprites[0].textureId, static_cast<uint32_t>(scene_->GetTargetId(0)));
  EXPECT_EQ(ops.Count("mask 1 0 @7"), 1);
  EXPECT_EQ(ops.Count("mask 1 15 @7"), 1);

  // A volume slot adds its 14-vertex strip; a rectangle slot its sprite.
  zokxPostEffectDecal* decal = zokxPostEffectDecal::Get();
  zokxDecalSlot& volume = decal->slots[3];
  zokxDecalSlot& rect = decal->slots[200];
  const zokxDecalSlot saved = volume;
  for (zokxDecalSlot* s : {&volume, &rect}) {
    s->active = 1;
    s->width = s->height = 100;
    s->direction = zokxVector3(0, 0, -1);
    s->up = zokxVector3(0, 1, 0);
    s->position = zokxVector3(0, 0, -10);
  }
  volume.mode = 1;
  ops.Clear();
  layer.Draw();
  EXPECT_EQ(ops.Count("polygon 14"), 1);
  EXPECT_EQ(volume.meshVertices, nullptr);  // freed after the draw
  ASSERT_EQ(ops.sprites.size(), 3u);
  EXPECT_EQ(ops.sprites[0].shader, kZokxShaderDecalRect);
  EXPECT_EQ(ops.sprites[0].flags, 0x24221u);
  volume = saved;
  rect = saved;
}

TEST_F(LayerKindsTest, DecalGeometry) {
  // An up hint parallel to the direction falls back to (1, 0, 0).
  const zokxVector3 up = zokxPostEffectDecal::CorrectedUp(zokxVector3(0, 0, 2), zokxVector3(0, 0, -1));
  EXPECT_EQ(up.x, 1.0f);
  EXPECT_EQ(up.y, 0.0f);
  EXPECT_EQ(up.z, 0.0f);

  // A default volume: the far corners lie (far - near) along the direction.
  zokxDecalSlot slot;
  slot.mode = 1;
  slot.width = 10;
  slot.height = 20;
  slot.direction = zokxVector3(0, 1, 0);
  zokxVector3 c[8];
  zokxPostEffectDecal::Get()->BuildGeometry(slot, c);
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(c[4 + k].y - c[k].y, 524280.0f);
    EXPECT_FLOAT_EQ(c[4 + k].x, c[k].x);
    EXPECT_FLOAT_EQ(c[4 + k].z, c[k].z);
  }
  EXPECT_EQ(slot.meshVertexCount, 14u);
  zokxDelete(slot.meshVertices);

  // The decal matrix maps the projector's centre line to (0.5, 0.5) and
  // its near plane to depth 0; the corrected up, (u x d) x d, points against
  // the hint, so the texture's top lies on the hint's far side.
  zokxMatrix44 m;
  zokxPostEffectDecal::BuildDecalMatrix(zokxVector3(5, 0, 0), zokxVector3(0, 0, -1), zokxVector3(1, 1, 1),
                                        zokxVector3(0, 1, 0), 10, 10, 8, 108, m);
  zokxVector3 p;
  zokxMatrix44::TransformPoint(m, p, zokxVector3(5, 0, -8));
  EXPECT_NEAR(p.x, 0.5f, 1e-5f);
  EXPECT_NEAR(p.y, 0.5f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  zokxMatrix44::TransformPoint(m, p, zokxVector3(10, 5, -108));
  EXPECT_NEAR(p.x, 0.0f, 1e-5f);
  EXPECT_NEAR(p.y, 1.0f, 1e-5f);
  EXPECT_NEAR(p.z, 1.0f, 1e-5f);
}

TEST_F(LayerKindsTest, CleanMatrix) {
  struct Case {
    const char* name;
    float largest, small;
    bool zeroed;
  } cases[] = {
      {"tiny entries vanish", 1.0f, 5e-9f, true},
      {"entries at the limit stay", 1.0f, 2e-8f, false},
      {"a matrix of tiny values is left alone", 1e-16f, 1e-30f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxMatrix44 m;
    for (auto& row : m.m)
      for (float& v : row) v = c.small;
    m.m[1][2] = -c.largest;
    zokxCleanMatrix(m);
    EXPECT_EQ(m.m[1][2], -c.largest);
    EXPECT_EQ(m.m[0][0], c.zeroed ? 0.0f : c.small);
    EXPECT_EQ(m.m[3][3], c.zeroed ? 0.0f : c.small);
  }
}

}  // namespace
