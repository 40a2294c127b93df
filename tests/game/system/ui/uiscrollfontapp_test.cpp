// The scrolling single-line text over the common test font and the
// generated common UI file: the presets and the help window, a text that
// fits (centred, printed once, still), a wide text (start place, delay,
// speed, the return after the gap), the speed switch, a text set again,
// and texts or fonts that give nothing to lay out.
#include <gtest/gtest.h>

#include <string>

#include "cmn/kxgame.h"
#include "cmnuibuilder.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiclump.h"
#include "uiwidgetfixture.h"

namespace {

class UiScrollFontAppTest : public testsupport::UiWidgetFixture {
 protected:
  void SetUp() override {
    UiWidgetFixture::SetUp();
    for (const testsupport::GameDataFile& file : testsupport::BuildCommonUiFiles()) {
      if (file.path == testsupport::kCmnUiFile) {
        ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      }
    }
    resources_.RequestLoad(testsupport::kCmnUiFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::kCmnUiFile), 2u);
    kxInstallFontAppMaker();
    savedList_ = kxGame::Get().owned.uiObjectList;
    kxGame::Get().owned.uiObjectList = &list_;
    kxGame::Get().timeScale = 1.0f;
  }
  void TearDown() override {
    scroller_.reset();
    list_.Clear();
    kxGame::Get().owned.uiObjectList = savedList_;
    UiWidgetFixture::TearDown();
  }
  kxUiScrollFontApp& Make(int32_t preset) {
    scroller_ = std::make_unique<kxUiScrollFontApp>();
    scroller_->Create(preset, 1, 5);
    EXPECT_NE(scroller_->GetText(), nullptr);
    return *scroller_;
  }
  // One frame: the control step, then the UI manager's after-control step
  // that empties the text element's queue.
  static void Frame(kxUiScrollFontApp& s) {
    s.GetText()->AfterCtrl();
    s.Ctrl();
  }
  // Runs frames until the transition has opened.
  static void Open(kxUiScrollFontApp& s) {
    for (int i = 0; i < 30 && s.transition.GetPhase() != kxUiTransition::kOpened; ++i) Frame(s);
    ASSERT_EQ(s.transition.GetPhase(), kxUiTransition::kOpened);
  }
  // A text of n letters and spaces.
  static std::string Long(size_t n) {
    std::string text;
    while (text.size() < n) text += "scrolling text ";
    text.resize(n);
    return text;
  }
  static bool AllFree(const zokxVector<kxUiFontAppGlyphAlpha>& records) {
    for (const kxUiFontAppGlyphAlpha& r : records)
      if (r.glyph >= 0) return false;
    return true;
  }

  kxUiObjectList list_;
  kxUiObjectList* savedList_ = nullptr;
  std::unique_ptr<kxUiScrollFontApp> scroller_;
};

TEST_F(UiScrollFontAppTest, PresetsSetTheAreaTheTimingAndTheFrame) {
  struct Case {
    int32_t preset;
    float x, y, width, fade;
    uint32_t gap, delay;
    bool frame;
  };
  const Case cases[] = {
      {0, 130, 105, 700, 40, 10, 1300, true},
      {1, 140, 580, 1000, 32, 25, 3500, true},
      {2, 140, 575, 335, 32, 25, 3500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    kxUiScrollFontApp& s = Make(c.preset);
    EXPECT_FLOAT_EQ(s.position.x, c.x);
    EXPECT_FLOAT_EQ(s.position.y, c.y);
    EXPECT_FLOAT_EQ(s.position.z, -110.0f);
    EXPECT_FLOAT_EQ(s.areaWidth, c.width);
    EXPECT_FLOAT_EQ(s.fadeWidth, c.fade);
    EXPECT_EQ(s.gap, c.gap);
    EXPECT_EQ(s.delay, c.delay);
    EXPECT_EQ(s.loop, 1);
    EXPECT_FLOAT_EQ(s.speed, 0.035f);
    ASSERT_EQ(s.GetFrame() != nullptr, c.frame);
    if (c.frame) {
      const zokxVector3 at = static_cast<kxUiClump*>(s.GetFrame())->GetMatrix().GetTranslation();
      EXPECT_FLOAT_EQ(at.x, 640.0f);
      EXPECT_FLOAT_EQ(at.y, c.y + 20);
      EXPECT_TRUE(list_.Contains(s.GetFrame()));
    }
    // Opened over ten frames at 60 a second, text and frame at 0.9.
    EXPECT_EQ(s.transition.GetSteps(), 10);
    Open(s);
    EXPECT_NEAR(s.GetText()->GetAlpha(), 0.9f, 0.01f);
    if (c.frame) {
      EXPECT_NEAR(static_cast<kxUiClump*>(s.GetFrame())->GetAlpha(), 0.9f, 0.01f);
    }
    s.Release();
    EXPECT_TRUE(list_.GetElements().empty());
  }
  // A preset past the table changes nothing.
  kxUiScrollFontApp& s = Make(2);
  s.ApplyPreset(3);
  EXPECT_FLOAT_EQ(s.areaWidth, 335.0f);
}

TEST_F(UiScrollFontAppTest, ATextThatFitsIsCentredPrintedOnceAndStill) {
  kxUiScrollFontApp& s = Make(0);
  s.SetText("Short");
  ASSERT_GT(s.textWidth, 0.0f);
  ASSERT_LT(s.textWidth, 300.0f);
  const float centred = (700 - s.textWidth) / 2;
  EXPECT_FLOAT_EQ(s.offset, centred);
  Open(s);
  for (int frame = 0; frame < 200; ++frame) {
    Frame(s);
    EXPECT_FLOAT_EQ(s.offset, centred);
    EXPECT_EQ(s.GetText()->GetQueueLength(), 1u);
  }
  EXPECT_TRUE(AllFree(s.firstFades));
  EXPECT_TRUE(AllFree(s.repeatFades));
  EXPECT_EQ(s.firstGlyph, 0);
}

TEST_F(UiScrollFontAppTest, AWideTextWaitsThenScrollsAndComesBackAfterTheGap) {
  kxUiScrollFontApp& s = Make(0);
  s.SetText(Long(200).c_str());
  ASSERT_GT(s.textWidth, 700.0f);
  EXPECT_FLOAT_EQ(s.offset, 40.0f + 20.0f);
  Open(s);
  // 50 units a frame: the delay of 1300 ends after the 26th open frame.
  int32_t still = 0;
  while (s.offset == 60.0f && still < 100) {
    Frame(s);
    if (s.offset == 60.0f) ++still;
  }
  EXPECT_EQ(still, 26 - 1);  // Open ran the first scroll step already
  EXPECT_FLOAT_EQ(s.offset, 60.0f - 1.75f);
  for (int frame = 0; frame < 10; ++frame) {
    const float before = s.offset;
    Frame(s);
    EXPECT_NEAR(s.offset, before - 1.75f, 1e-4);
  }
  // Scrolled through: the glyphs that left the area are skipped.
  for (int frame = 0; frame < 60; ++frame) Frame(s);
  EXPECT_GT(s.firstGlyph, 0);
  EXPECT_GE(s.offset, 0.0f);
  // The fades are written while scrolling: the first stretch's left band.
  EXPECT_FALSE(AllFree(s.firstFades));

  // The last glyph has left: one step later the text starts again `gap`
  // cells further on.
  s.firstGlyph = s.glyphCount;
  s.offset = 1.0f;
  Frame(s);
  EXPECT_EQ(s.firstGlyph, 0);
  EXPECT_NEAR(s.offset, 1.0f - 1.75f + s.GetText()->GetCellWidth() * 10, 1e-3);
  // With the end of the text inside the area, the repetition is printed
  // after it.
  s.firstGlyph = s.glyphCount - 3;
  s.offset = 100.0f;
  Frame(s);
  EXPECT_EQ(s.GetText()->GetQueueLength(), 2u);
}

TEST_F(UiScrollFontAppTest, SpeedSwitchAndTheSameTextAgain) {
  kxUiScrollFontApp& s = Make(0);
  const std::string text = Long(200);
  s.SetText(text.c_str());
  Open(s);
  for (int frame = 0; frame < 40; ++frame) Frame(s);
  const float moving = s.offset;
  ASSERT_LT(moving, 60.0f);
  // The same text again does not restart.
  s.SetText(text.c_str());
  EXPECT_FLOAT_EQ(s.offset, moving);
  EXPECT_GT(s.elapsed, s.delay);
  // Stopped where it is.
  s.SetScrollSpeed(1, 0);
  for (int frame = 0; frame < 10; ++frame) Frame(s);
  EXPECT_FLOAT_EQ(s.offset, moving);
  // Restarted from the beginning: the start place, the delay again.
  s.SetScrollSpeed(0, 1);
  EXPECT_FLOAT_EQ(s.offset, 60.0f);
  EXPECT_EQ(s.elapsed, 0u);
  for (int frame = 0; frame < 20; ++frame) Frame(s);
  EXPECT_FLOAT_EQ(s.offset, 60.0f);
  for (int frame = 0; frame < 10; ++frame) Frame(s);
  EXPECT_LT(s.offset, 60.0f);
  // A new text restarts too.
  s.SetText("Short");
  EXPECT_EQ(s.elapsed, 0u);
  EXPECT_EQ(s.firstGlyph, 0);
}

TEST_F(UiScrollFontAppTest, NothingToLayOutReturns) {
  // Before any preset the gap is 0: an empty text moves x by nothing.
  kxUiScrollFontApp& s = Make(3);
  EXPECT_EQ(s.gap, 0u);
  s.SetText("");
  Frame(s);
  EXPECT_EQ(s.GetText()->GetQueueLength(), 0u);
  s.SetText("x");
  Frame(s);
  EXPECT_EQ(s.GetText()->GetQueueLength(), 0u);  // an area 0 wide shows nothing
  // Without the font the text element has no text object.
  scroller_.reset();
  resources_.ReleaseLoadNow(kFontPath);
  kxUiScrollFontApp& bare = Make(0);
  EXPECT_EQ(bare.GetText()->GetTextObject(), nullptr);
  bare.SetText(Long(200).c_str());
  EXPECT_EQ(bare.glyphCount, 0);
  Open(bare);
  Frame(bare);
  EXPECT_EQ(bare.GetText()->GetQueueLength(), 0u);
}

}  // namespace
