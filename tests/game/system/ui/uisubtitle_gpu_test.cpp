// A speaking line's subtitle drawn through the game's UI screen on the
// OpenGL device (llvmpipe) over a grey screen, 1280 x 720 so that UI units
// are pixels: a line without a hold time (its text set with no hold) shows
// its white text centred on x = 640 just above y = 640, on the dark caption
// background stretched around it. Set QEL_TEST_FRAME_OUT to a path to get
// the captured frame as a PPM picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <vector>

#include "cmnuigpufixture.h"
#include "system/message/kxspeakingline.h"
#include "system/ui/cmn/kxuisubtitle.h"

namespace {

class SubtitleDrawGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void ReleaseWindow() override { line_.reset(); }

  std::unique_ptr<kxSpeakingLine> line_;
};

int Grey(uint32_t pixel) { return int((pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF)) / 3; }

TEST_F(SubtitleDrawGpu, ALineWithoutAHoldShowsItsTextCentredOverItsBackground) {
  line_ = std::make_unique<kxSpeakingLine>();
  line_->Show("SUBTITLE TEXT", 0, 1, -1.0f, -1.0f, -1.0f);
  kxUiSubtitle* window = line_->GetWindow();
  ASSERT_NE(window, nullptr);
  for (int i = 0; i < 3; ++i) window->Ctrl();
  ASSERT_TRUE(window->HasText());
  ASSERT_GT(window->GetMaxWidth(), 0.0f);

  const std::vector<uint32_t> px = DrawFrame(0.5f, [&] { window->Draw(); });
  SaveFrame(px);
  // The background: centred on the block, as wide as the text plus 100 and
  // as high as the lines plus 30, times the scale 1.1.
  const float total = window->GetTotalHeight();
  const zokxVector2 centre = window->BlockAnchor();
  const float halfW = (window->GetMaxWidth() + 100.0f) * 1.1f / 2.0f;
  const float halfH = (total + 30.0f) * 1.1f / 2.0f;
  ASSERT_GT(halfH, 10.0f);
  // The dark caption, away from the text; the grey screen around it.
  const auto dark = [&](float x, float y) { return Grey(At(px, uint32_t(x), uint32_t(y))) < 48; };
  EXPECT_TRUE(dark(centre.x - halfW + 8, centre.y)) << "background, left end";
  EXPECT_TRUE(dark(centre.x + halfW - 8, centre.y)) << "background, right end";
  EXPECT_TRUE(dark(640, centre.y + halfH - 4)) << "background, bottom";
  ExpectColour(At(px, uint32_t(centre.x - halfW - 8), uint32_t(centre.y)), 128, 128, 128, "left of the background");
  ExpectColour(At(px, 640, uint32_t(centre.y + halfH + 8)), 128, 128, 128, "below the background");
  // The text's white pixels, centred on 640 and ending near 640; around
  // them the grey screen behind the caption does not show (a glyph's quad
  // drawn before the caption would keep the caption out of its whole
  // rectangle). Only the edges of the white strokes on the black caption
  // blend to that grey: a few pixels, far fewer than the white ones.
  int64_t sumX = 0, count = 0;
  int32_t screen = 0;
  uint32_t minX = kWidth, maxX = 0, maxY = 0;
  for (uint32_t y = uint32_t(centre.y - halfH) + 2; y + 2 < uint32_t(centre.y + halfH); ++y)
    for (uint32_t x = uint32_t(centre.x - halfW) + 2; x + 2 < uint32_t(centre.x + halfW); ++x) {
      const uint32_t p = At(px, x, y);
      const int r = int(p & 0xFF), g = int(p >> 8 & 0xFF), b = int(p >> 16 & 0xFF);
      if (std::abs(r - 128) <= 3 && std::abs(g - 128) <= 3 && std::abs(b - 128) <= 3) ++screen;
      if (r < 200 || g < 200 || b < 200) continue;
      sumX += x;
      ++count;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
  ASSERT_GT(count, 50);
  EXPECT_LT(screen, count / 4);
  EXPECT_NEAR(double(sumX) / double(count), 640.0, 12.0);
  EXPECT_NEAR((minX + maxX) / 2.0, 640.0, 4.0);
  EXPECT_LE(maxY, 640u);
  EXPECT_GE(maxY, 640u - uint32_t(total * 1.1f));
}

}  // namespace
