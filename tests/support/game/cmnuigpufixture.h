#pragma once
// UiScreenGpuFixture set up for the game's common windows (dialogs,
// selection windows, reward windows): the generated common UI file loaded,
// a default UI object list installed in the game and the game's font
// element maker in place. Tests delete their window in ReleaseWindow; the
// fixture then puts the list and the maker back. SaveFrame writes a frame
// as a PPM picture when QEL_TEST_FRAME_OUT names a path.
// Header-only, as UiScreenGpuFixture.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "cmnuibuilder.h"
#include "system/ui/draw/kxuifontapp.h"
#include "uiscreengpufixture.h"

namespace testsupport {

class CmnUiGpuFixture : public UiScreenGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiScreenGpuFixture::SetUp());
    for (const GameDataFile& file : BuildCommonUiFiles()) {
      if (file.path == kCmnUiFile) {
        ASSERT_TRUE(sys_->Write(file.path, file.bytes));
      }
    }
    resources_.RequestLoad(kCmnUiFile, nullptr);
    ASSERT_EQ(TgbinLoadSystem::WaitDone(kCmnUiFile), 2u);
    kxGame::Get().owned.uiObjectList = &defaultList_;
    savedMaker_ = kxUiObjectHelper::GetFontAppMaker();
    kxInstallFontAppMaker();
  }
  void ReleaseWidgets() final {
    ReleaseWindow();
    defaultList_.Clear();
    kxGame::Get().owned.uiObjectList = nullptr;
    kxUiObjectHelper::SetFontAppMaker(savedMaker_);
  }
  // Deletes the test's window, before the list it may have put elements in.
  virtual void ReleaseWindow() {}

  // The frame as a PPM picture at QEL_TEST_FRAME_OUT with the suffix
  // appended; nothing when the variable is not set.
  static void SaveFrame(const std::vector<uint32_t>& px, const std::string& suffix = "") {
    const char* out = std::getenv("QEL_TEST_FRAME_OUT");
    if (out == nullptr) return;
    if (FILE* f = std::fopen((std::string(out) + suffix).c_str(), "wb")) {
      std::fprintf(f, "P6\n%u %u\n255\n", kWidth, kHeight);
      for (uint32_t p : px) {
        const unsigned char rgb[3] = {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)};
        std::fwrite(rgb, 1, 3, f);
      }
      std::fclose(f);
    }
  }
  // The pixel (red in the low byte) within 6 of each channel.
  static void ExpectColour(uint32_t pixel, int r, int g, int b, const char* where) {
    EXPECT_NEAR(int(pixel & 0xFF), r, 6) << where;
    EXPECT_NEAR(int(pixel >> 8 & 0xFF), g, 6) << where;
    EXPECT_NEAR(int(pixel >> 16 & 0xFF), b, 6) << where;
  }
  // The same against a colour written 0xRRGGBBAA.
  static void ExpectColour(uint32_t pixel, uint32_t rgba, const char* where) {
    ExpectColour(pixel, int(rgba >> 24), int(rgba >> 16 & 0xFF), int(rgba >> 8 & 0xFF), where);
  }

  kxUiObjectList defaultList_;
  kxUiObjectHelper::FontAppMaker savedMaker_ = nullptr;
};

}  // namespace testsupport
