// The game's yes/no selection window drawn through the game's UI screen on
// the OpenGL device (llvmpipe), 1280 x 720 so that UI units are pixels: the
// generated cursor bar covers the first row of the open window and, after
// one press of down, the second row, while the other row shows the window's
// centre colour. Set QEL_TEST_FRAME_OUT to a path to get the frames as PPM
// pictures (suffixed 0 and 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmnselectbuilder.h"
#include "cmnuigpufixture.h"
#include "kxpadinput.h"
#include "messagefilebuilder.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "zokxhash.h"

namespace {

constexpr uint32_t kCursorDown = 64;

// The contrast ratio of two colours 0xRRGGBB (the relative luminances'
// (L1 + 0.05) / (L2 + 0.05)), as the guideline for text reads it.
double Contrast(uint32_t a, uint32_t b) {
  auto luminance = [](uint32_t rgb) {
    double l = 0.0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
      const double c = double(rgb >> (16 - 8 * i) & 0xFF) / 255.0;
      l += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return l;
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class UiSelectWindowAppDrawGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] :
         std::vector<std::pair<const char*, const char*>>{{"MSG_GAME_Yes", "Yes"}, {"MSG_GAME_No", "No"}}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    listPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageList"), "messageList", -1, listPayload_.data(),
                              static_cast<uint32_t>(listPayload_.size()));
  }
  void ReleaseWindow() override { window_.reset(); }
  void Frame(uint32_t buttons) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(buttons, 0, buttons, 0, buttons);
    window_->GetList()->GetTextElement()->AfterCtrl();
    // The bar at full opacity.
    window_->cursorFrame = 34;
    window_->Ctrl();
  }
  // Pixels of the bar's colour along a row, left of the row's text.
  int CursorPixels(const std::vector<uint32_t>& px, float rowY) const {
    zokxVector2 origin;
    window_->GetOrigin(&origin, 1);
    int n = 0;
    for (int dx = 20; dx < 120; dx += 4) {
      const uint32_t p = At(px, uint32_t(origin.x) + uint32_t(dx), uint32_t(rowY));
      const int r = int(p & 0xFF), g = int(p >> 8 & 0xFF), b = int(p >> 16 & 0xFF);
      const int br = int(testsupport::kMenuCursorColour >> 24), bg = int(testsupport::kMenuCursorColour >> 16 & 0xFF),
                bb = int(testsupport::kMenuCursorColour >> 8 & 0xFF);
      if (std::abs(r - br) < 12 && std::abs(g - bg) < 12 && std::abs(b - bb) < 12) ++n;
    }
    return n;
  }

  std::vector<uint8_t> listPayload_;
  std::unique_ptr<kxUiSelectWindowApp> window_;
};

TEST_F(UiSelectWindowAppDrawGpu, CursorBarCoversTheSelectedRow) {
  window_ = std::make_unique<kxUiSelectWindowApp>();
  window_->CreateDefault();
  window_->SetYesNoMessage("Continue?", 0, 0);
  window_->kxUiTransition::Open();
  for (int i = 0; i < 12 && window_->GetPhase() != kxUiTransition::kOpened; ++i) Frame(0);
  ASSERT_EQ(window_->GetPhase(), kxUiTransition::kOpened);
  Frame(0);
  zokxVector2 rows[2];
  for (int i = 0; i < 2; ++i) window_->GetList()->GetRowPosition(&rows[i], i);
  ASSERT_GT(rows[1].y - rows[0].y, 2.0f * testsupport::kMenuCursorHalfHeight);

  for (int selected = 0; selected < 2; ++selected) {
    SCOPED_TRACE(selected);
    ASSERT_EQ(window_->GetList()->cursor, selected);
    const std::vector<uint32_t> px = DrawFrame(1.0f, [&] { window_->Draw(); });
    ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
    SaveFrame(px, std::to_string(selected));
    EXPECT_GT(CursorPixels(px, rows[selected].y), 20);
    EXPECT_EQ(CursorPixels(px, rows[1 - selected].y), 0);
    // The selected row's words (white) read on the bar as drawn.
    zokxVector2 origin;
    window_->GetOrigin(&origin, 1);
    const uint32_t bar = At(px, uint32_t(origin.x) + 40, uint32_t(rows[selected].y));
    const uint32_t barRgb = (bar & 0xFF) << 16 | (bar >> 8 & 0xFF) << 8 | (bar >> 16 & 0xFF);
    EXPECT_GE(Contrast(0xFFFFFF, barRgb), 4.5) << std::hex << barRgb;
    Frame(kCursorDown);
  }
}

}  // namespace
