// Screen passes, the colour filter draws and the render-state commands,
// against a recorder of the layer pass operations and the render engine's
// global render state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/zokxcolorfilter.h"
#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxscreenpass.h"
#include "recordingpassops.h"
#include "state/rxrenderstatedesc.h"

using testsupport::RecordingPassOps;

namespace {

TEST(ScreenPass, TargetPassesBindDrawAndReturn) {
  RecordingPassOps rec(640, 360);
  zokxFilterDownsample(7, 0, 0, 320, 180, 99, 0, 0, 640, 360);
  const std::vector<std::string> expected = {
      "target 7", "viewport 0 0 320 180", "begin", "push", "identity", "sprite", "pop", "next", "default-target"};
  EXPECT_EQ(rec.log, expected);
  ASSERT_EQ(rec.sprites.size(), 1u);
  EXPECT_EQ(rec.sprites[0].flags, 0x4640u);
  EXPECT_EQ(rec.sprites[0].shader, kZokxShaderDownsample);
  EXPECT_EQ(rec.sprites[0].textureId, 99u);
  EXPECT_EQ(rec.sprites[0].position[2], 300.0f);
  const std::array<float, 4> size = {2, 2, 0, 0}, param = {1, 0, 0, 0};
  EXPECT_EQ(rec.Param(kZokxShaderDownsample, "size"), size);
  EXPECT_EQ(rec.Param(kZokxShaderDownsample, "param"), param);

  rec.Clear();
  zokxFilterBlurPass(8, 0, 0, 100, 50, 99, 10, 20, 100, 50, 1.5f, 0);
  EXPECT_EQ(rec.Count("push"), 0);  // the blur pass draws without its own matrix push
  EXPECT_EQ(rec.sprites.at(0).flags, 0x4660u);
  const std::array<float, 4> blurSize = {1, 1, 10, 20}, blur = {1.5f, 0, 0, 0};
  EXPECT_EQ(rec.Param(kZokxShaderBlur, "size"), blurSize);
  EXPECT_EQ(rec.Param(kZokxShaderBlur, "blur"), blur);

  rec.Clear();
  zokxFilterGlareBlur(8, 0, 0, 100, 50, 99, 0, 0, 100, 50, -1, 2);
  const std::array<float, 4> direction = {-1, 2, 0, 0};
  EXPECT_EQ(rec.Param(kZokxShaderGlareBlur, "blur"), direction);
  EXPECT_EQ(rec.Count("push"), 1);

  rec.Clear();
  zokxFilterClearRect(3, 1, 2, 3, 4);
  const std::vector<std::string> clear = {"target 3", "viewport 1 2 3 4", "begin", "clear-colour 0 0 0 0", "clear 1",
                                          "next",     "default-target"};
  EXPECT_EQ(rec.log, clear);
}

TEST(ScreenPass, CurrentTargetPasses) {
  RecordingPassOps rec(640, 360);
  zokxFilterFillColor(0.25f, 0.5f, 0.75f, 1);
  ASSERT_EQ(rec.sprites.size(), 1u);
  EXPECT_EQ(rec.sprites[0].size[0], 640.0f);
  EXPECT_EQ(rec.sprites[0].size[1], 360.0f);
  EXPECT_EQ(rec.sprites[0].flags, 0x4600u);
  const std::array<float, 4> colour = {0.25f, 0.5f, 0.75f, 1};
  EXPECT_EQ(rec.Param(kZokxShaderFillColor, "clear_color"), colour);

  rec.Clear();
  zokxFilterBlit(5, 10, 20, 64, 32, 2, 3, 1, 4, 8);
  const zokxLayerSpriteDesc& blit = rec.sprites.at(0);
  EXPECT_EQ(blit.flags, 0x640u);
  EXPECT_EQ(blit.shader, -1);
  EXPECT_EQ(blit.scale[1], 3.0f);
  EXPECT_EQ(blit.origin[1], 8.0f);
  zokxFilterBlit(5, 10, 20, 64, 32, 2, 3, 0, 4, 8);
  EXPECT_EQ(rec.sprites.at(1).flags, 0x600u);

  rec.Clear();
  zokxFilterCopyRect(0, 0, 100, 100, 6, 50, 60, 200, 50);
  EXPECT_EQ(rec.sprites.at(0).flags, 0x4000u);
  const std::array<float, 4> size = {2, 0.5f, 50, 60};
  EXPECT_EQ(rec.Param(kZokxShaderCopyRect, "size"), size);
}

TEST(ColorFilterDraw, GradientsWithoutAlphaRecordNothing) {
  RecordingPassOps rec;
  zokxColorFilterRadial radial;
  const float clear[4] = {1, 1, 1, 0};
  radial.SetColors(clear, clear, clear);
  radial.Draw();
  zokxColorFilterLinear linear;
  linear.SetColors(clear, clear, clear);
  linear.Draw();
  zokxColorFilterNoise noise;
  noise.Draw();  // colour alpha 0 by default
  EXPECT_TRUE(rec.log.empty());
}

TEST(ColorFilterDraw, RadialOn1280x720) {
  RecordingPassOps rec(1280, 720);
  zokxColorFilterRadial radial;
  radial.SetThreshold(0);
  radial.SetBlendMode(7);
  EXPECT_EQ(radial.blendMode, 1);
  radial.Draw();
  const std::vector<std::string> frame = {"ortho -1 1 -1 1", "mask 1 0 @2",  "identity",
                                          "sprite",          "mask 1 15 @4", "view"};
  EXPECT_EQ(rec.log, frame);
  const int32_t s = kZokxShaderFilterRadial;
  const std::array<float, 4> size = rec.Param(s, "size");
  EXPECT_FLOAT_EQ(size[2], 1280.0f / 720.0f);
  EXPECT_FLOAT_EQ(size[3], 1.0f);
  const std::array<float, 4> scale = rec.Param(s, "scale");
  EXPECT_FLOAT_EQ(scale[3], 1.0f / 1.0001f);
  const std::array<float, 4> uv = rec.Param(s, "uvCenterAndInvLengthAndInvThreshold");
  EXPECT_NEAR(1.0f / uv[2], 1.0198f, 1e-4f);
  EXPECT_NEAR(uv[3], 10000.0f, 0.01f);
  EXPECT_FLOAT_EQ(uv[0], 0.5f * 1280.0f / 720.0f);
  EXPECT_EQ(rec.sprites.at(0).flags, 0x7E01u);
  EXPECT_EQ(rec.sprites.at(0).shader, s);
}

TEST(ColorFilterDraw, LinearOriginsFollowTheDirection) {
  const struct {
    float dx, dy;
    float originX, originY, length;
  } cases[] = {{1, 0, 0, 0, 1}, {-1, 0, 1, 0, 1}, {0, -1, 0, 1, 1}, {1, 1, 0, 0, 1.3619f}};
  for (const auto& c : cases) {
    RecordingPassOps rec(1280, 720);
    zokxColorFilterLinear linear;
    linear.SetCenter(c.dx, c.dy);
    linear.Draw();
    const std::array<float, 4> o = rec.Param(kZokxShaderFilterLinear, "uvOriginAndInvLengthAndInvThreshold");
    EXPECT_EQ(o[0], c.originX) << c.dx << "," << c.dy;
    EXPECT_EQ(o[1], c.originY) << c.dx << "," << c.dy;
    EXPECT_NEAR(1.0f / o[2], c.length, 1e-3f) << c.dx << "," << c.dy;
  }
}

TEST(ColorFilterDraw, OverlaysSampleTheFilterTexture) {
  RecordingPassOps rec(800, 400);
  zokxSetColorFilterTexture(42);
  zokxColorFilterNoise noise;
  noise.SetColor(1, 1, 1, 0.5f);
  noise.textureId = 9;
  noise.Draw();
  EXPECT_EQ(rec.sprites.at(0).textureId, 9u);
  EXPECT_EQ(rec.sprites.at(0).flags, 0x7E01u);
  EXPECT_EQ((rec.textures[{kZokxShaderFilterNoise, "texNoise"}]), 42);
  const std::array<float, 4> resolution = {100, 50, 0, 0};
  EXPECT_EQ(rec.Param(kZokxShaderFilterNoise, "resolution"), resolution);
  zokxColorFilterPattern pattern;
  pattern.SetColor(1, 1, 1, 1);
  pattern.textureId = 11;
  pattern.Draw();
  EXPECT_EQ(rec.sprites.at(1).textureId, 42u);
  EXPECT_EQ((rec.textures[{kZokxShaderFilterPattern, "texPattern"}]), 11);
  zokxSetColorFilterTexture(-1);
}

TEST(ColorFilterDraw, ManagerCreatesEveryKindWithItsDefaults) {
  zokxColorFilterManager manager;
  const int32_t kinds[] = {1, 2, 3, 4};
  for (int32_t kind : kinds) {
    zokxColorFilter* f = manager.Create(kind, 0);
    ASSERT_NE(f, nullptr) << kind;
    EXPECT_EQ(f->kind, kind);
  }
  auto* radial = dynamic_cast<zokxColorFilterRadial*>(manager.GetAt(0));
  ASSERT_NE(radial, nullptr);
  EXPECT_EQ(radial->colorOuter[3], 0.4f);
  EXPECT_EQ(radial->blendMode, 1);
  EXPECT_NE(dynamic_cast<zokxColorFilterLinear*>(manager.GetAt(1)), nullptr);
  EXPECT_NE(dynamic_cast<zokxColorFilterPattern*>(manager.GetAt(3)), nullptr);
  EXPECT_EQ(manager.Create(5, 0), nullptr);
}

TEST(RenderStateCommand, WordsOfTheGlobalState) {
  const bool own = rxGlobalRenderState() == nullptr;
  if (own) rxCreateGlobalRenderState();
  rxRenderStateDesc* g = rxGlobalRenderState();
  ASSERT_NE(g, nullptr);
  const rxRenderStateDesc saved = *g;
  g->blend[1] = uint64_t{0xFF} << 27;
  zokxRsSetWriteMask(nullptr, nullptr, const_cast<int32_t*>(zokxRsArgument(1, 5)));
  EXPECT_EQ(g->blend[1], uint64_t{5} << 27);
  zokxRsSetBlendEnable(nullptr, nullptr, const_cast<int32_t*>(zokxRsArgument(1, 1)));
  EXPECT_EQ(g->blend[1], (uint64_t{5} << 27) | 1u);
  zokxRsSetBlendEnable(nullptr, nullptr, const_cast<int32_t*>(zokxRsArgument(1, 0)));
  EXPECT_EQ(g->blend[1] & 1u, 0u);

  zokxRsStencilWrite(nullptr, nullptr, nullptr);
  EXPECT_NE(g->depthStencil & (1u << 6), 0u);
  EXPECT_EQ((g->depthStencil >> 15) & 0xFFu, 0xFFu);
  EXPECT_EQ(g->stencilRef, 255);
  EXPECT_EQ(g->stencilFront & 0xF00F, 0x2007);
  zokxRsStencilTest(nullptr, nullptr, nullptr);
  EXPECT_EQ(g->stencilBack & 0xF00F, 0x0005);
  zokxRsStencilOff(nullptr, nullptr, nullptr);
  EXPECT_EQ(g->depthStencil & (1u << 6), 0u);
  EXPECT_EQ(g->stencilFront & 0xF00F, 0x0007);
  EXPECT_EQ(zokxRsArgument(8, 0), nullptr);
  EXPECT_EQ(zokxRsArgument(0, 16), nullptr);
  *g = saved;
  if (own) rxDestroyGlobalRenderState();
}

}  // namespace
