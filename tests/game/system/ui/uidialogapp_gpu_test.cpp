// The game's dialog drawn through the game's UI screen on the OpenGL device
// (llvmpipe) over a white screen, 1280 x 720 so that UI units are pixels:
// once open, its generated frame fills the centred window rectangle with
// the frame's centre colour, its white message lies on the window (never
// on what is behind it), and the backdrop dims everything else to 30 %
// white. Set QEL_TEST_FRAME_OUT to a path to get the captured frame as a
// PPM picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "cmnuigpufixture.h"
#include "system/ui/cmn/kxuidialogapp.h"

namespace {

class UiDialogDrawGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void ReleaseWindow() override { dialog_.reset(); }

  std::unique_ptr<kxUiDialogApp> dialog_;
};

TEST_F(UiDialogDrawGpu, OpenDialogShowsItsFrameOverTheDimmedScreen) {
  dialog_ = std::make_unique<kxUiDialogApp>();
  dialog_->CreateDefault();
  dialog_->SetButtonKindQuiet(kxUiDialogApp::kNoKeys);
  dialog_->Open("MSG_OK", 1);
  for (int i = 0; i < 12; ++i) dialog_->Ctrl();
  ASSERT_EQ(dialog_->GetPhase(), kxUiTransition::kOpened);
  // The short message leaves the smallest width, centred on the screen.
  ASSERT_FLOAT_EQ(dialog_->GetRequestedSize().x, 300.0f);
  zokxVector2 origin;
  dialog_->GetOrigin(&origin, 1);
  const zokxVector2 size = dialog_->GetCurrentSize();

  const std::vector<uint32_t> px = DrawFrame(1.0f, [&] { dialog_->Draw(); });
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  SaveFrame(px);
  const uint32_t centre = testsupport::kMenuWindowCentreColour;
  const int r = int(centre >> 24), g = int(centre >> 16 & 0xFF), b = int(centre >> 8 & 0xFF);
  // Inside the window, away from the message in its middle.
  const auto inside = [&](float dx, float dy) {
    return At(px, static_cast<uint32_t>(origin.x + dx), static_cast<uint32_t>(origin.y + dy));
  };
  ExpectColour(inside(30, 10), r, g, b, "inside, upper left");
  ExpectColour(inside(size.x - 30, size.y - 10), r, g, b, "inside, lower right");
  // The message "OK" in the middle: every pixel around it is the window's
  // colour or a blend of it with the text's white (a glyph's quad showing
  // the backdrop instead would be grey), and its glyphs are white.
  const float cx = origin.x + size.x / 2, cy = origin.y + size.y / 2;
  int glyph = 0, off = 0;
  for (int y = int(cy) - 20; y < int(cy) + 20; ++y)
    for (int x = int(cx) - 40; x < int(cx) + 40; ++x) {
      const uint32_t p = At(px, uint32_t(x), uint32_t(y));
      const float a = float(int(p >> 16 & 0xFF) - b) / float(255 - b);
      const auto blended = [&](int from) { return float(from) + a * float(255 - from); };
      if (std::abs(float(p & 0xFF) - blended(r)) > 16 || std::abs(float(p >> 8 & 0xFF) - blended(g)) > 16 || a < -0.05f)
        ++off;
      else if (a > 0.8f)
        ++glyph;
    }
  EXPECT_EQ(off, 0) << "pixels around the message that are neither window nor text";
  EXPECT_GT(glyph, 10) << "white glyph pixels";
  // Outside: white under the 0.7 black backdrop, 30 % white.
  for (const auto& [x, y] :
       {std::pair{100u, 100u}, std::pair{640u, 600u}, std::pair{480u, 360u}, std::pair{1270u, 710u}})
    ExpectColour(At(px, x, y), 77, 77, 77, "outside the window");
}

}  // namespace
