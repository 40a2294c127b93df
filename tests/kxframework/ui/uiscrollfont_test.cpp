// The ticker line over the generated widget file and common font: a text
// that fits is centred and stays, a wide one waits, scrolls at the style's
// speed, fades at the edges and comes round again after the gap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/kxuiclump.h"
#include "ui/kxuifont.h"
#include "ui/kxuiscrollfont.h"
#include "uifilebuilder.h"
#include "uiwidgetfixture.h"

namespace {

class UiScrollFontTest : public testsupport::UiWidgetFixture {
 protected:
  // Opens the line and steps it until it is open.
  void OpenLine() {
    line_.Open();
    for (int i = 0; i < 10 && line_.GetPhase() != kxUiTransition::kOpened; ++i) line_.Ctrl();
    ASSERT_EQ(line_.GetPhase(), kxUiTransition::kOpened);
  }
  // The line goes before the fixture's font services.
  void TearDown() override {
    lineOwner_.reset();
    UiWidgetFixture::TearDown();
  }
  std::unique_ptr<kxUiScrollFont> lineOwner_ = std::make_unique<kxUiScrollFont>();
  kxUiScrollFont& line_ = *lineOwner_;
};

TEST_F(UiScrollFontTest, FittingTextIsCentredAndNeverScrolls) {
  line_.Setup(1, true, 5);
  ASSERT_NE(line_.frame, nullptr);
  EXPECT_FLOAT_EQ(line_.visibleWidth, 928.0f);
  EXPECT_FLOAT_EQ(line_.frame->GetOffset().x, 640.0f);
  line_.SetText("A text that fits");
  ASSERT_GT(line_.textWidth, 100.0f);
  ASSERT_LT(line_.textWidth, 928.0f);
  const float offset = (928.0f - line_.textWidth) / 2;
  EXPECT_FLOAT_EQ(line_.scrollOffset, offset);
  OpenLine();
  for (int i = 0; i < 400; ++i) line_.Ctrl();
  EXPECT_FLOAT_EQ(line_.scrollOffset, offset);
  // What one frame queues (the draw of the frame before would empty the
  // queue at the text's next control step).
  line_.GetFont()->ClearQueue();
  line_.Ctrl();
  EXPECT_EQ(line_.firstGlyph, 0);
  // One pass at the centred place, all glyphs.
  EXPECT_EQ(line_.GetFont()->GetQueueLength(), 1u);
  const kxUiFontStyle* pass = line_.GetFont()->GetQueuedStyle(0);
  ASSERT_NE(pass, nullptr);
  EXPECT_FLOAT_EQ(pass->position.x, 176.0f + offset);
  EXPECT_FLOAT_EQ(pass->position.y, 613.0f);
  EXPECT_EQ(pass->firstVisible, 0);
  EXPECT_EQ(pass->visibleCount, line_.glyphCount);
}

TEST_F(UiScrollFontTest, WideTextWaitsScrollsAndComesRound) {
  line_.Setup(1, true, 5);
  std::string text;
  while (text.size() < 200) text += "Scrolling help text ";
  line_.SetText(text.c_str());
  ASSERT_GT(line_.textWidth, 928.0f);
  EXPECT_FLOAT_EQ(line_.scrollOffset, 32.0f);  // starts at the fade band
  OpenLine();
  // 3500 units are 70 frames of 50 units; the 71st moves by 50 x 0.035.
  for (int i = 0; i < 70; ++i) line_.Ctrl();
  EXPECT_FLOAT_EQ(line_.scrollOffset, 32.0f);
  line_.Ctrl();
  EXPECT_FLOAT_EQ(line_.scrollOffset, 32.0f - 1.75f);
  // The glyphs near the right edge are faded, the first one (at the band's
  // inner edge) is not.
  bool fadedRight = false;
  for (const kxUiFontGlyphAlpha& fade : line_.firstPassFades) {
    if (fade.glyph == 0) {
      EXPECT_NEAR(fade.alpha, 30.25f / 32.0f, 1e-4f);
    }
    if (fade.glyph > 5 && fade.alpha > 0.0f && fade.alpha < 1.0f) fadedRight = true;
  }
  EXPECT_TRUE(fadedRight);

  // The same text keeps scrolling; after the last glyph has left, the
  // text comes round 25 space widths later.
  line_.SetText(text.c_str());
  EXPECT_LT(line_.scrollOffset, 32.0f);
  const float gap = 25.0f * line_.GetFont()->GetCellWidth();
  bool wrapped = false;
  for (int i = 0; i < 20000 && !wrapped; ++i) {
    const float before = line_.scrollOffset;
    const int32_t first = line_.firstGlyph;
    line_.Ctrl();
    if (first == line_.glyphCount && line_.firstGlyph == 0) {
      wrapped = true;
      EXPECT_NEAR(line_.scrollOffset, before - 1.75f + gap, 1e-3f);
      // The old text has left; the new pass starts at the gap.
      line_.GetFont()->ClearQueue();
      line_.DrawGlyphs();
      ASSERT_GE(line_.GetFont()->GetQueueLength(), 1u);
      EXPECT_NEAR(line_.GetFont()->GetQueuedStyle(0)->position.x, 176.0f + line_.scrollOffset, 1e-3f);
    }
  }
  EXPECT_TRUE(wrapped);

  // A different text starts waiting again.
  line_.SetText("Another text that is far too long to fit into the help line at all, so it scrolls as well");
  EXPECT_EQ(line_.elapsed, 0);
  EXPECT_EQ(line_.firstGlyph, 0);
  EXPECT_FLOAT_EQ(line_.scrollOffset, 32.0f);
}

TEST_F(UiScrollFontTest, ClosedOrDisabledLineStandsStill) {
  line_.Setup(1, false, 5);
  EXPECT_EQ(line_.frame, nullptr);
  line_.SetText("Text");
  line_.Ctrl();  // closed after set-up
  EXPECT_EQ(line_.GetFont()->GetQueueLength(), 0u);
  line_.Draw();
  EXPECT_EQ(line_.GetFont()->drawRequested, 0);
  OpenLine();
  line_.Draw();
  EXPECT_EQ(line_.GetFont()->drawRequested, 1);
  line_.SetText(nullptr);
  EXPECT_TRUE(line_.text.empty());
  EXPECT_EQ(line_.glyphCount, 0);
}

// A line inside an outside frame takes the frame model's width less the
// fade bands; a fitting text is centred on the frame's node, a wide one
// starts at it.
TEST_F(UiScrollFontTest, OutsideFrameGivesTheArea) {
  testsupport::UiFileBuilder file("data/ui/watch.tgbin");
  file.AddClumpWithModels("watch", {{"watch", 0xFFFF, {400, 300, 0}}},
                          {{kxUiScrollFont::kOutsideFrameModel, 0, {{-132, -20, 0}, {132, 20, 0}}}});
  ASSERT_TRUE(sys_.Write("data/ui/watch.tgbin", file.Write()));
  resources_.RequestLoad("data/ui/watch.tgbin", nullptr);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone("data/ui/watch.tgbin"), 2u);
  kxUiClump frame(5);
  ASSERT_EQ(frame.Load("data/ui/watch.tgbin", "watch"), 1);
  frame.CtrlIfActive();
  line_.SetupWithFrame(&frame, 5);
  EXPECT_EQ(line_.frame, &frame);
  EXPECT_FALSE(line_.elements.Contains(&frame));
  line_.SetText("Short");
  OpenLine();
  EXPECT_EQ(line_.areaDirty, 0);
  EXPECT_FLOAT_EQ(line_.visibleWidth, 264.0f - 64.0f);
  EXPECT_EQ(line_.scrolling, 0);
  EXPECT_EQ(line_.GetFont()->GetAnchor(), 4);
  EXPECT_EQ(line_.gapGlyphs, 200);
  EXPECT_FLOAT_EQ(line_.position.x, 300.0f);
  EXPECT_FLOAT_EQ(line_.position.y, 300.0f);
  EXPECT_FLOAT_EQ(line_.textShift, 0.0f);

  line_.SetText("A text far wider than the two hundred units the frame leaves");
  line_.Ctrl();
  EXPECT_EQ(line_.scrolling, 1);
  EXPECT_EQ(line_.GetFont()->GetAnchor(), 1);
  EXPECT_FLOAT_EQ(line_.position.x, 400.0f);
  EXPECT_FLOAT_EQ(line_.textShift, 100.0f);
  line_.Release();
}

// Without its font every width is 0 and a style-0 line (no width) never
// fits: the control step must still return.
class UiScrollFontNoFontTest : public UiScrollFontTest {
 protected:
  void SetUp() override {
    UiScrollFontTest::SetUp();
    resources_.ReleaseLoadNow(kFontPath);
  }
};

TEST_F(UiScrollFontNoFontTest, LineWithoutFontStillReturns) {
  line_.Setup(0, false, 5);
  ASSERT_EQ(line_.GetFont()->GetTextObject(), nullptr);
  line_.SetText("Text");
  OpenLine();
  for (int i = 0; i < 200; ++i) line_.Ctrl();
  EXPECT_EQ(line_.textWidth, 0.0f);
}

}  // namespace
