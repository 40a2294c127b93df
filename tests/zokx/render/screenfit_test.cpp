// The screen-fit record (bars, cuts, stretching, pointer mapping), its
// presentation and the frame-buffer sampling object, against a recorder of
// the layer pass operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/zokxrendertexture.h"
#include "recordingpassops.h"
#include "render/zokxframebuffersampling.h"
#include "render/zokxscreenfit.h"
#include "zokxsystem.h"

using testsupport::RecordingPassOps;

namespace {

zokxScreenSizes Sizes720() {
  zokxScreenSizes s;
  s.screenWidth = s.renderWidth = s.windowWidth = 1280;
  s.screenHeight = s.renderHeight = s.windowHeight = 720;
  return s;
}

TEST(ScreenFit, SixteenByNineInAFourByThreeClient) {
  const zokxScreenSizes s = Sizes720();
  const struct {
    const char* name;
    int32_t mode;
    float screen[4];
    float render[4];  // x, y, height, width
  } cases[] = {
      {"fit: bars above and below", 1, {0, 90, 1280, 540}, {0, 0, 720, 1280}},
      {"fill: the sides cut", 2, {0, 0, 1280, 720}, {160, 0, 720, 960}},
      {"stretch: both whole", 0, {0, 0, 1280, 720}, {0, 0, 720, 1280}},
  };
  for (const auto& c : cases) {
    zokxScreenFit r;
    zokxScreenFit::Compute(&r, s, 1280, 720, 1280, 720, c.mode, 1024, 768);
    EXPECT_FLOAT_EQ(r.screenX, c.screen[0]) << c.name;
    EXPECT_FLOAT_EQ(r.screenY, c.screen[1]) << c.name;
    EXPECT_FLOAT_EQ(r.screenWidth, c.screen[2]) << c.name;
    EXPECT_FLOAT_EQ(r.screenHeight, c.screen[3]) << c.name;
    EXPECT_FLOAT_EQ(r.renderX, c.render[0]) << c.name;
    EXPECT_FLOAT_EQ(r.renderY, c.render[1]) << c.name;
    EXPECT_FLOAT_EQ(r.renderHeight, c.render[2]) << c.name;
    EXPECT_FLOAT_EQ(r.renderWidth, c.render[3]) << c.name;
    EXPECT_EQ(r.clientWidth, 1024);
  }
  // Against a 4:3 window instead of the client size.
  zokxScreenSizes window = s;
  window.windowWidth = 1024;
  window.windowHeight = 768;
  zokxScreenFit r;
  zokxScreenFit::ComputeForWindow(&r, window, 16, 9, 1);
  EXPECT_FLOAT_EQ(r.screenHeight, 540.0f);
  EXPECT_EQ(r.clientWidth, 0);
}

TEST(ScreenFit, MapPointCorners) {
  const zokxScreenSizes s = Sizes720();
  zokxScreenFit r;
  zokxScreenFit::Compute(&r, s, 1280, 720, 1280, 720, 1, 1024, 768);
  // The screen rectangle (0, 90)-(1280, 630) lies at (0, 96)-(1024, 672) of
  // the client area.
  const struct {
    float x, y, mappedX, mappedY;
  } cases[] = {{0, 96, 0, 0}, {1024, 672, 1280, 720}, {512, 384, 640, 360}};
  for (const auto& c : cases) {
    float x = c.x, y = c.y;
    zokxScreenFit::MapPoint(&r, s, &x, &y);
    EXPECT_NEAR(x, c.mappedX, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(y, c.mappedY, 1e-3f) << c.x << "," << c.y;
  }
  zokxScreenFit unknownClient;
  zokxScreenFit::ComputeForWindow(&unknownClient, s, 16, 9, 1);
  float x = 33, y = 44;
  zokxScreenFit::MapPoint(&unknownClient, s, &x, &y);
  EXPECT_EQ(x, 33.0f);
  EXPECT_EQ(y, 44.0f);
}

TEST(ScreenFit, PresentClearsOnlyBarsAboveATenthOfAPixel) {
  const zokxScreenSizes s = Sizes720();
  RecordingPassOps rec;
  zokxScreenFit r;
  zokxScreenFit::Compute(&r, s, 1280, 720, 1280, 720, 1, 1024, 768);
  zokxScreenFit::Present(&r, s, 55);
  EXPECT_EQ(rec.Count("clear 1"), 2);  // top and bottom
  EXPECT_EQ(rec.Count("viewport 0 0 1280 90"), 1);
  EXPECT_EQ(rec.Count("viewport 0 630 1280 90"), 1);
  ASSERT_EQ(rec.sprites.size(), 1u);
  const zokxLayerSpriteDesc& sprite = rec.sprites[0];
  EXPECT_EQ(sprite.textureId, 55u);
  EXPECT_EQ(sprite.flags, 3680u);
  EXPECT_FLOAT_EQ(sprite.position[1], 90.0f);
  EXPECT_FLOAT_EQ(sprite.scale[1], 0.75f);
  EXPECT_EQ(rec.log.back(), "next");

  // Bars of 0.1 or less are not cleared.
  rec.Clear();
  zokxScreenFit thin = r;
  thin.screenY = 0.05f;
  thin.screenHeight = 720 - 0.1f;
  zokxScreenFit::Present(&thin, s, 55);
  EXPECT_EQ(rec.Count("clear 1"), 0);
  EXPECT_EQ(rec.sprites.size(), 1u);

  // A back buffer of another size takes the screen scaled onto it.
  rec.Clear();
  zokxScreenSizes doubled = s;
  doubled.backWidth = 2560;
  doubled.backHeight = 1440;
  zokxScreenFit::Present(&r, doubled, 55);
  EXPECT_EQ(rec.Count("viewport 0 0 2560 180"), 1);
  EXPECT_FLOAT_EQ(rec.sprites.at(0).scale[0], 2.0f);
}

// The sampling object on a system object without a display: a render size,
// recorded render targets.
std::vector<int32_t> g_samplingCreated;  // ids of the targets made

class FrameBufferSamplingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_samplingCreated.clear();
    ops_ = {[](int32_t id, uint32_t, uint32_t, uint32_t, uint32_t) { g_samplingCreated.push_back(id); },
            [](int32_t, uint32_t, uint32_t, uint32_t, uint32_t, int32_t) {},
            [](uint32_t, const int32_t*, int32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
            [](int32_t) {},
            [](int32_t, uint32_t) {},
            [] { return uint64_t{0}; }};
    zokxSetRenderTargetOps(&ops_);
    system_ = zokxSystem::Create();
    system_->SetWindowSize(1280, 720);
    system_->ApplyScreenSize();
    zokxRenderTextureManager::Initialize();
    zokxFrameBufferSampling::Create();
    zokxFrameBufferSampling::Setup();
  }
  void TearDown() override {
    zokxFrameBufferSampling::Destroy();
    zokxRenderTextureManager::Shutdown();
    zokxSystem::Destroy();
    zokxSetRenderTargetOps(nullptr);
  }
  zokxRenderTargetOps ops_{};
  zokxSystem* system_ = nullptr;
};

TEST_F(FrameBufferSamplingTest, SlotZeroOnlyAndTheWrapperFollowsResizes) {
  zokxRenderTargetTexture* wrapper = zokxFrameBufferSampling::GetTexture(0);
  zokxRenderTexture* texture = zokxFrameBufferSampling::GetRenderTexture(0);
  ASSERT_NE(wrapper, nullptr);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(wrapper->GetWidth(), 1280);
  EXPECT_EQ(wrapper->GetId(), static_cast<uint32_t>(texture->GetTargetId(0)));
  EXPECT_EQ(texture->inUse, 1);  // never lent to a pass
  for (int32_t index : {1, 3, 4, -1, 255, 256}) {
    EXPECT_EQ(zokxFrameBufferSampling::GetTexture(index), nullptr) << index;
    EXPECT_EQ(zokxFrameBufferSampling::GetRenderTexture(index), nullptr) << index;
  }

  system_->SetWindowSize(960, 540);
  system_->ApplyScreenSize();
  EXPECT_EQ(wrapper->GetWidth(), 960);
  EXPECT_EQ(wrapper->GetHeight(), 540);
  EXPECT_EQ(wrapper->GetId(), static_cast<uint32_t>(texture->GetTargetId(0)));
}

// The slot's target takes video memory only when a caller first asks for
// the slot (to capture into it or to sample it), and the wrapper names the
// target that was made.
TEST_F(FrameBufferSamplingTest, TheSlotTargetIsMadeWhenFirstAskedFor) {
  EXPECT_TRUE(g_samplingCreated.empty());
  system_->SetWindowSize(960, 540);
  system_->ApplyScreenSize();  // a resize before the first use makes nothing either
  EXPECT_TRUE(g_samplingCreated.empty());
  const struct {
    const char* name;
    bool capture;
  } firstUses[] = {{"sampled", false}, {"captured", true}};
  for (const auto& use : firstUses) {
    TearDown();
    SetUp();
    if (use.capture) zokxFrameBufferSampling::Capture(0, 0);
    zokxRenderTargetTexture* wrapper = zokxFrameBufferSampling::GetTexture(0);
    ASSERT_NE(wrapper, nullptr) << use.name;
    ASSERT_EQ(g_samplingCreated.size(), 1u) << use.name;
    EXPECT_EQ(static_cast<uint32_t>(g_samplingCreated[0]), wrapper->GetId()) << use.name;
    EXPECT_EQ(wrapper->GetId(), static_cast<uint32_t>(zokxFrameBufferSampling::GetRenderTexture(0)->GetTargetId(0)));
    EXPECT_EQ(g_samplingCreated.size(), 1u) << use.name;  // made once
  }
}

// The system's render-target count holds the targets made: a texture that
// waits for its first use adds none and, recreated by a resize, takes none
// off.
TEST_F(FrameBufferSamplingTest, TheTargetCountHoldsOnlyTargetsMade) {
  zokxRenderTextureManager::GetInstance()->CreateTexture(16, 16, 1, 0);  // one target made and counted
  const uint32_t before = system_->RenderTargetMemory().count;
  ASSERT_GE(before, 1u);
  const struct {
    const char* step;
    uint32_t width;
    bool use;
    uint32_t expected;
  } steps[] = {{"resized while waiting", 960, false, before},
               {"first use", 960, true, before + 1},
               {"resized once made", 1280, false, before + 1}};
  for (const auto& s : steps) {
    system_->SetWindowSize(s.width, s.width * 9 / 16);
    system_->ApplyScreenSize();
    if (s.use) zokxFrameBufferSampling::GetTexture(0);
    EXPECT_EQ(system_->RenderTargetMemory().count, s.expected) << s.step;
  }
}

TEST_F(FrameBufferSamplingTest, ModeOneCaptureKeepsAlphaWhite) {
  RecordingPassOps rec;
  zokxFrameBufferSampling::Capture(0, 1);
  const std::string target = "target " + std::to_string(zokxFrameBufferSampling::GetRenderTexture(0)->GetTargetId(0));
  const std::vector<std::string> expected = {"push",
                                             "identity",
                                             target,
                                             "viewport 0 0 1280 720",
                                             "begin",
                                             "clear-colour 1 1 1 1",
                                             "clear 1",
                                             "mask 0 7 @1",
                                             "ortho -1 1 -1 1",
                                             "projection",
                                             "mask 0 15 @1",
                                             "next",
                                             "default-target",
                                             "pop"};
  EXPECT_EQ(rec.log, expected);  // no scene target here: nothing to copy
  rec.Clear();
  zokxFrameBufferSampling::Capture(0, 0);
  EXPECT_EQ(rec.Count("clear 1"), 0);
  zokxFrameBufferSampling::Capture(2, 1);  // an empty slot does nothing
}

}  // namespace
