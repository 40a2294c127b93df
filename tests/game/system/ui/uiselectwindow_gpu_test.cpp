// The framework's yes/no select window drawn through the game's UI screen
// on the OpenGL device (llvmpipe) over a white screen, with the generated
// window parts and the common font: the dimmer darkens everything outside
// the window to 40 %, the texts lie on the window (never on what is behind
// it), and with the pulse clock at its peak the selected row's glyphs are
// red while the other row's are black.
//
// Set QEL_TEST_FRAME_OUT to a path to get the captured frame as a PPM
// picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ui/kxuifont.h"
#include "ui/kxuiselectwindow.h"
#include "ui/kxuisprite.h"
#include "uiscreengpufixture.h"

namespace {

class UiSelectWindowDrawGpu : public testsupport::UiScreenGpuFixture {
 protected:
  void ReleaseWidgets() override { window_.reset(); }

  // Pixels inside a rectangle: strongly red ones, dark ones, and those of
  // what lies behind the text (the window's white or the cursor bar's grey).
  struct Count {
    int red = 0, dark = 0, behind = 0, all = 0;
  };
  static Count CountGlyphPixels(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
    Count c;
    for (int y = std::max(y0, 0); y < std::min(y1, int(kHeight)); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, int(kWidth)); ++x) {
        const uint32_t p = At(px, uint32_t(x), uint32_t(y));
        const int r = int(p & 0xFF), g = int(p >> 8 & 0xFF), b = int(p >> 16 & 0xFF);
        if (r > 200 && g < 60 && b < 60) ++c.red;
        if (r < 60 && g < 60 && b < 60) ++c.dark;
        const int grey = (r + g + b) / 3;
        if (std::abs(r - grey) < 8 && std::abs(g - grey) < 8 && (grey > 245 || std::abs(grey - 0xC0) < 8)) ++c.behind;
        ++c.all;
      }
    return c;
  }

  std::unique_ptr<kxUiSelectWindow> window_;
};

TEST_F(UiSelectWindowDrawGpu, DimmedBackgroundAndPulsingSelectedRow) {
  window_ = std::make_unique<kxUiSelectWindow>();
  window_->Setup();
  window_->SetYesNo("MSG_Title", 0, false);
  window_->Open(true);
  for (int i = 0; i < 100 && window_->GetPhase() != kxUiTransition::kOpened; ++i) window_->Ctrl();
  ASSERT_EQ(window_->GetPhase(), kxUiTransition::kOpened);
  window_->Ctrl();
  // The next frame brings the pulse clock (16 a frame) to its peak.
  kxUiSelectList* list = window_->list;
  list->blinkTime = 500 - 16;
  list->GetFont()->ClearQueue();
  window_->Ctrl();
  ASSERT_EQ(list->blinkTime, 500);
  ASSERT_EQ(list->GetFont()->GetQueueLength(), 3u);  // two rows and the title

  const std::vector<uint32_t> px = DrawFrame(1.0f, [&] { window_->Draw(); });
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  if (const char* out = std::getenv("QEL_TEST_FRAME_OUT")) {
    if (FILE* f = std::fopen(out, "wb")) {
      std::fprintf(f, "P6\n%u %u\n255\n", kWidth, kHeight);
      for (uint32_t p : px) {
        const unsigned char rgb[3] = {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)};
        std::fwrite(rgb, 1, 3, f);
      }
      std::fclose(f);
    }
  }

  // Outside the window: white under the 0.6 black dimmer.
  const zokxVector2 topLeft = window_->GetTopLeft();
  for (const auto& [x, y] : {std::pair{20u, 20u}, std::pair{1260u, 700u}, std::pair{uint32_t(topLeft.x) - 10u, 360u}}) {
    const uint32_t c = At(px, x, y);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int(c >> shift & 0xFF), 102, 2) << std::hex << c << " at " << x;
  }
  // The rows as queued: the selected (first) one red, the other black; then
  // the title. Most of each text's box shows the window (or the cursor bar)
  // between and around its glyphs.
  const float h = list->GetFont()->GetDrawHeight();
  for (uint32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const kxUiFontStyle* style = list->GetFont()->GetQueuedStyle(row);
    ASSERT_NE(style, nullptr);
    zokxVector2 size;
    list->GetFont()->GetTextSize(&size, style->text.c_str());
    const int x0 = int(style->position.x - size.x / 2) - 2, x1 = int(style->position.x + size.x / 2) + 2;
    const int y0 = int(style->position.y) - 2, y1 = int(style->position.y + h) + 2;
    const Count c = CountGlyphPixels(px, x0, y0, x1, y1);
    EXPECT_GT(c.behind * 2, c.all);
    if (row == 0) {
      EXPECT_GT(c.red, 20);
      EXPECT_EQ(c.dark, 0);
    } else {
      EXPECT_GT(c.dark, 20);
      EXPECT_EQ(c.red, 0);
    }
  }
}

}  // namespace
