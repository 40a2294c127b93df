#include "effects/zokxshadowprojection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerkinds.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxview.h"
#include "recordingpassops.h"

namespace {

struct LogNode : zokxDrawNode {
  explicit LogNode(std::vector<std::string>* l) : log(l) {}
  void Draw(zokxLayer*) override {
    const zokxShadowProjection* s = zokxShadowProjection::GetInstance();
    log->push_back("node " + std::to_string(s->GetCurrentCascade()));
  }
  std::vector<std::string>* log;
};

zokxVector3 Apply(const zokxMatrix44& m, const zokxVector3& p, float* wOut = nullptr) {
  float v[4];
  for (int r = 0; r < 4; ++r) v[r] = m.m[r][0] * p.x + m.m[r][1] * p.y + m.m[r][2] * p.z + m.m[r][3];
  if (wOut != nullptr) *wOut = v[3];
  return zokxVector3(v[0] / v[3], v[1] / v[3], v[2] / v[3]);
}

class ShadowProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxSetRenderTargetOps(&testsupport::NoRenderTargetOps());
    zokxRenderTextureManager::Initialize();
    zokxShadowProjection::Create();
    shadows_ = zokxShadowProjection::GetInstance();
    shadows_->CreateAtlas();
    // A camera at the origin looking down -z, planes 1 .. 5000.
    view_.SetDepthPlanes(1.0f, 5000.0f);
    view_.SetFov(zokxMatrix44(), 60.0f);
    shadows_->SetCamera(&view_);
  }
  void TearDown() override {
    zokxShadowProjection::Destroy();
    zokxRenderTextureManager::Shutdown();
    zokxSetRenderTargetOps(nullptr);
  }
  int Viewports(const testsupport::RecordingPassOps& ops) const {
    int n = 0;
    for (const std::string& s : ops.log) n += s.rfind("viewport", 0) == 0 ? 1 : 0;
    return n;
  }

  zokxShadowProjection* shadows_ = nullptr;
  zokxView view_{1};
};

TEST_F(ShadowProjectionTest, CascadesOverlapAndClampToTheView) {
  testsupport::RecordingPassOps ops;
  shadows_->Fit();
  const float expectNear[4] = {1, 100, 700, 1500}, expectFar[4] = {300, 900, 1700, 5000};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(shadows_->GetCascadeNear(i), expectNear[i]) << i;
    EXPECT_FLOAT_EQ(shadows_->GetCascadeFar(i), expectFar[i]) << i;
  }
  float split[4];
  shadows_->GetSplitVector(split);
  EXPECT_FLOAT_EQ(split[0], 200);
  EXPECT_FLOAT_EQ(split[1], 800);
  EXPECT_FLOAT_EQ(split[2], 1600);
  EXPECT_FLOAT_EQ(split[3], 4900);

  // Three cascades (the lowest shadow quality): the fourth split repeats
  // the third, and only three cascades draw.
  shadows_->SetCascadeCount(3);
  const float three[4] = {200, 800, 1600, 9999};
  shadows_->SetSplits(three);
  shadows_->Fit();
  shadows_->GetSplitVector(split);
  EXPECT_FLOAT_EQ(split[2], 1600);
  EXPECT_FLOAT_EQ(split[3], 1600);
  ops.Clear();
  shadows_->DrawCascades(nullptr);
  EXPECT_EQ(Viewports(ops), 3);
}

TEST_F(ShadowProjectionTest, CascadeCountClampsAndSizesLayOutTheAtlas) {
  testsupport::RecordingPassOps ops;
  struct Case {
    const char* name;
    int32_t count;
    float sizes[4];
    std::vector<std::string> viewports;
  } cases[] = {
      {"quality 0",
       3,
       {512, 512, 256, 256},
       {"viewport 0 0 512 512", "viewport 0 512 512 512", "viewport 0 1024 256 256"}},
      {"quality 1",
       4,
       {1024, 1024, 768, 768},
       {"viewport 0 0 1024 1024", "viewport 0 1024 1024 1024", "viewport 0 2048 768 768", "viewport 768 2048 768 768"}},
      {"above four keeps four",
       9,
       {2048, 2048, 1024, 1024},
       {"viewport 0 0 2048 2048", "viewport 0 2048 2048 2048", "viewport 0 4096 1024 1024",
        "viewport 1024 4096 1024 1024"}},
      {"below one keeps one", 0, {256, 0, 0, 0}, {"viewport 0 0 256 256"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shadows_->SetCascadeCount(c.count);
    shadows_->SetCascadeSizes(c.sizes[0], c.sizes[1], c.sizes[2], c.sizes[3]);
    shadows_->Fit();
    ops.Clear();
    shadows_->DrawCascades(nullptr);
    std::vector<std::string> seen;
    for (const std::string& s : ops.log)
      if (s.rfind("viewport", 0) == 0) seen.push_back(s);
    EXPECT_EQ(seen, c.viewports);
    for (const auto& r : {shadows_->GetRect(0), shadows_->GetRect(3)}) {
      EXPECT_LE(r.x + r.width, 2048.0f);
      EXPECT_LE(r.y + r.height, 5120.0f);
    }
  }
}

TEST_F(ShadowProjectionTest, EveryCascadeCornerLandsInsideItsRectangle) {
  testsupport::RecordingPassOps ops;
  struct Case {
    const char* name;
    zokxVector3 light;
    bool warped;
  } cases[] = {
      {"light along the view", {0, 0, -1}, false},
      {"slanted light", {1, 0.5f, -1}, true},
      {"light across the view", {0, -1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shadows_->SetLight(c.light, 1000.0f);
    shadows_->Fit();
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const zokxMatrix44& p = shadows_->GetLightProjection(i);
      // A warp is a perspective projection along light-space y; without one
      // the projection is the orthographic crop alone.
      const bool perspective = p.m[3][0] != 0 || p.m[3][1] != 0 || p.m[3][2] != 0 || p.m[3][3] != 1;
      EXPECT_EQ(perspective, c.warped);
      zokxMatrix44 shadow;
      shadows_->GetShadowMatrix(i, shadow);
      const auto& r = shadows_->GetRect(i);
      const float n = shadows_->GetCascadeNear(i), f = shadows_->GetCascadeFar(i);
      // Corners of the cascade's frustum slice (60 degrees across 16:9).
      const float tx = std::tan(30.0f * 3.14159265f / 180.0f), ty = tx * 720.0f / 1280.0f;
      for (float d : {n, f})
        for (float sx : {-1.0f, 1.0f})
          for (float sy : {-1.0f, 1.0f}) {
            const zokxVector3 uvz = Apply(shadow, zokxVector3(sx * tx * d, sy * ty * d, -d));
            const float slack = 0.01f;
            EXPECT_GE(uvz.x * 2048.0f, r.x - slack * r.width);
            EXPECT_LE(uvz.x * 2048.0f, r.x + r.width * (1 + slack));
            EXPECT_GE(uvz.y * 5120.0f, r.y - slack * r.height);
            EXPECT_LE(uvz.y * 5120.0f, r.y + r.height * (1 + slack));
            EXPECT_GE(uvz.z, -slack);
            EXPECT_LE(uvz.z, 1 + slack);
          }
    }
  }
}

TEST_F(ShadowProjectionTest, InvalidLightChangesNothing) {
  testsupport::RecordingPassOps ops;
  shadows_->SetLight(zokxVector3(1, 0, -1), 1000.0f);
  shadows_->Fit();
  const zokxMatrix44 before = shadows_->GetLightView(0);
  shadows_->SetLight(zokxVector3(0, 0, 0), 5000.0f);
  shadows_->SetLight(zokxVector3(0, 1, 0), -1.0f);
  shadows_->Fit();
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(before, shadows_->GetLightView(0)));
  shadows_->SetLight(zokxVector3(0, 1, 0), 0.0f);  // a zero distance is a light
  shadows_->Fit();
  EXPECT_FALSE(zokxMatrix44::NearlyEquals(before, shadows_->GetLightView(0)));
}

TEST_F(ShadowProjectionTest, SnappingTruncatesTowardZeroAndNeverMovesY) {
  struct Case {
    const char* name;
    zokxVector3 in, out;
  } cases[] = {
      {"positive", {2.5f, 2.5f, 7.5f}, {2, 2.5f, 6}},
      {"negative", {-2.5f, -2.5f, -7.5f}, {-2, -2.5f, -6}},
      {"on the grid", {4, 1, -4}, {4, 1, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const zokxVector3 s = zokxShadowProjection::SnapPoint(c.in, 2.0f);
    EXPECT_FLOAT_EQ(s.x, c.out.x);
    EXPECT_FLOAT_EQ(s.y, c.out.y);
    EXPECT_FLOAT_EQ(s.z, c.out.z);
  }
}

TEST_F(ShadowProjectionTest, ShadowLayerClearsTheAtlasAndDrawsItsNodesPerCascade) {
  testsupport::RecordingPassOps ops;
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread();
  std::vector<std::string> log;
  zokxLayerShadow layer("SHADOW", &view_);
  const std::string atlas = "target " + std::to_string(shadows_->GetAtlas()->GetDepthTargetId());
  const std::vector<std::string> clear = {atlas,     "viewport 0 0 2048 5120", "begin", "clear-stencil 1",
                                          "clear 6", "clear-stencil 0",        "next",  "default-target"};

  // A new atlas is cleared once; a frame after one that drew nothing into
  // it records no work on it.
  layer.Draw();
  EXPECT_EQ(ops.log, clear);
  ops.Clear();
  layer.Draw();
  EXPECT_EQ(ops.Count(atlas), 0);
  EXPECT_EQ(shadows_->GetAtlasClearSkipCount(), 1u);

  // Casters draw once per cascade; the next frame clears what they drew.
  LogNode node(&log);
  layer.AddNode(&node);
  ops.Clear();
  layer.Draw();
  EXPECT_EQ(log, (std::vector<std::string>{"node 0", "node 1", "node 2", "node 3"}));
  EXPECT_EQ(ops.Count(atlas), 4);

  // Shadows off: the clear of the last frame's casters alone, then nothing.
  shadows_->SetEnabled(0);
  log.clear();
  ops.Clear();
  layer.Draw();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ops.log, clear);
  ops.Clear();
  layer.Draw();
  EXPECT_TRUE(ops.log.empty());

  // An atlas that cannot be bound: neither clear nor cascades, but the fit;
  // the clear is still owed once it binds.
  shadows_->SetEnabled(1);
  layer.Draw();
  ops.bindFails = true;
  log.clear();
  ops.Clear();
  layer.Draw();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ops.Count("clear 6"), 0);
  EXPECT_FLOAT_EQ(shadows_->GetCascadeFar(1), 900.0f);
  ops.bindFails = false;
  ops.Clear();
  layer.Draw();
  EXPECT_EQ(ops.Count("clear 6"), 1);

  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
}

// The atlas is as large as the shadow quality's cascade rectangles need,
// made again when they change, and the cascades' texture matrices map into
// the atlas made.
TEST_F(ShadowProjectionTest, AtlasIsSizedByTheCascadeRectangles) {
  struct Case {
    int32_t count;
    float sizes[4];
    uint32_t width, height;
  } cases[] = {
      {4, {2048, 2048, 1024, 1024}, 2048, 5120},
      {4, {1024, 1024, 768, 768}, 1536, 2816},
      {3, {512, 512, 256, 256}, 512, 1280},
  };
  testsupport::RecordingPassOps ops;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    shadows_->SetCascadeCount(c.count);
    shadows_->SetCascadeSizes(c.sizes[0], c.sizes[1], c.sizes[2], c.sizes[3]);
    shadows_->Fit();
    const zokxRenderTexture* atlas = shadows_->GetAtlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetWidth(), c.width);
    EXPECT_EQ(atlas->GetHeight(), c.height);
    EXPECT_EQ(zokxRenderTextureManager::GetInstance()->GetCount(), 1u);
    // A point of the last cascade lands in its rectangle of the atlas.
    const int32_t last = c.count - 1;
    const zokxShadowProjection::Rect& r = shadows_->GetRect(last);
    zokxMatrix44 m, pv;
    shadows_->GetShadowMatrix(last, m);
    zokxMatrix44::Multiply(shadows_->GetLightProjection(last), pv, shadows_->GetLightView(last));
    const zokxVector3 p(10.0f, 20.0f, -(shadows_->GetCascadeNear(last) + shadows_->GetCascadeFar(last)) / 2);
    const zokxVector3 clip = Apply(pv, p), uv = Apply(m, p);
    EXPECT_NEAR(uv.x * c.width, r.x + (clip.x + 1) * r.width / 2, 0.5f);
    EXPECT_NEAR(uv.y * c.height, r.y + (1 - clip.y) * r.height / 2, 0.5f);
  }
  // Destroyed with the projection.
  zokxShadowProjection::Destroy();
  EXPECT_EQ(zokxRenderTextureManager::GetInstance()->GetCount(), 0u);
}

// Until a frame has casters, the shadow layer makes no atlas: receivers
// sample a small cleared stand-in, and the first caster frame replaces it by
// the atlas at its size, cleared before the cascades draw into it.
TEST_F(ShadowProjectionTest, AtlasIsMadeByTheFirstFrameWithCasters) {
  zokxShadowProjection::Destroy();
  zokxShadowProjection::Create();
  shadows_ = zokxShadowProjection::GetInstance();
  shadows_->SetCamera(&view_);
  EXPECT_EQ(shadows_->GetAtlas(), nullptr);
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  testsupport::RecordingPassOps ops;
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread();
  zokxLayerShadow layer("SHADOW", &view_);
  layer.Draw();
  layer.Draw();
  const zokxRenderTexture* standIn = shadows_->GetAtlas();
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->GetWidth(), zokxShadowProjection::kStandInSize);
  EXPECT_EQ(textures->GetCount(), 1u);
  EXPECT_EQ(ops.Count("clear 6"), 1);
  // Shadows off: casters do not make the atlas either.
  std::vector<std::string> log;
  LogNode node(&log);
  layer.AddNode(&node);
  shadows_->SetEnabled(0);
  layer.Draw();
  EXPECT_EQ(shadows_->GetAtlas(), standIn);

  shadows_->SetEnabled(1);
  ops.Clear();
  layer.Draw();
  ASSERT_NE(shadows_->GetAtlas(), nullptr);
  EXPECT_EQ(shadows_->GetAtlas()->GetWidth(), 2048u);
  EXPECT_EQ(shadows_->GetAtlas()->GetHeight(), 5120u);
  EXPECT_EQ(textures->GetCount(), 1u);
  const std::string atlas = "target " + std::to_string(shadows_->GetAtlas()->GetDepthTargetId());
  ASSERT_GE(ops.log.size(), 5u);
  EXPECT_EQ(ops.log[0], atlas);
  EXPECT_EQ(ops.log[1], "viewport 0 0 2048 5120");
  EXPECT_EQ(ops.Count("clear 6"), 1);
  EXPECT_EQ(log.size(), 4u);
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
}

TEST_F(ShadowProjectionTest, CasterSpheresAreTestedAgainstTheCurrentCascade) {
  testsupport::RecordingPassOps ops;
  shadows_->Fit();
  shadows_->DrawCascades(nullptr);  // leaves the last cascade current
  const float nearCaster[3] = {0, 0, -50}, farCaster[3] = {0, 0, -4000};
  EXPECT_TRUE(shadows_->IsSphereInCurrentCascade(farCaster, 10));
  EXPECT_FALSE(shadows_->IsSphereInCurrentCascade(nearCaster, 10));
}

}  // namespace
