// The subtitle window over the generated common files: lines and the
// background's stretch, the hold time and the fade-out (also for a hold that
// is no whole number of frames), the text without a hold time, the line
// anchors of the alignments, and the save record's display setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuisubtitle.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiclump.h"
#include "saverecord.h"
#include "uiwindowfixture.h"

namespace {

class Subtitle : public testsupport::UiWindowFixture {
 protected:
  void TearDown() override {
    window_.reset();
    UiWindowFixture::TearDown();
  }
  kxUiSubtitle& Make() {
    window_ = std::make_unique<kxUiSubtitle>("kxUiSubtitle::Ctrl", 28, 1, "kxUiSubtitle::Draw", 115, 1);
    window_->SetScale(1.1f, 1.1f);
    return *window_;
  }
  // A line's height at scale 1, as the window measures it.
  float LineHeight(const char* line) {
    kxUiFontApp* text = window_->GetTextElement();
    text->SetScale(1.0f, 1.0f, 1.0f);
    const float h = text->MeasureTextHeight(line);
    text->SetScale(window_->GetScale().x, window_->GetScale().y, 1.0f);
    return h;
  }
  // The draw requests of the window's parts after its draw step; the
  // requests are cleared first.
  struct Requests {
    bool background, text, icon;
  };
  Requests Draw() {
    kxUiSubtitle& w = *window_;
    w.GetBackground()->drawRequested = 0;
    w.GetTextElement()->drawRequested = 0;
    w.GetIcon()->drawRequested = 0;
    w.Draw();
    return {w.GetBackground()->drawRequested != 0, w.GetTextElement()->drawRequested != 0,
            w.GetIcon()->drawRequested != 0};
  }

  std::unique_ptr<kxUiSubtitle> window_;
};

TEST_F(Subtitle, ALineFeedGivesTwoLinesAndTheBackgroundGrowsWithEachLine) {
  kxUiSubtitle& w = Make();
  ASSERT_NE(w.GetTextElement(), nullptr);
  ASSERT_NE(w.GetBackground(), nullptr);
  ASSERT_NE(w.GetIcon(), nullptr);
  w.SetText("Alpha\nBravo Charlie", 3000);
  ASSERT_EQ(w.GetLineCount(), 2u);
  EXPECT_EQ(w.GetLine(0)->text, "Alpha");
  EXPECT_EQ(w.GetLine(1)->text, "Bravo Charlie");
  const float total = LineHeight("Alpha") + 10.0f + LineHeight("Bravo Charlie") + 10.0f;
  EXPECT_GT(LineHeight("Alpha"), 0.0f);
  EXPECT_FLOAT_EQ(w.GetTotalHeight(), total);
  EXPECT_FLOAT_EQ(w.GetMaxWidth(), std::max(w.GetLine(0)->width, w.GetLine(1)->width));
  EXPECT_GT(w.GetLine(1)->width, w.GetLine(0)->width);

  w.Ctrl();
  kxUiClump* background = w.GetBackground();
  const float h = background->GetHeight();
  const float wd = background->GetWidth();
  ASSERT_GT(h, 0.0f);
  EXPECT_NEAR(background->GetMatrix().m[1][1], (total + 10.0f + 20.0f * 2.0f) * 1.1f / h, 1e-4f);
  EXPECT_NEAR(background->GetMatrix().m[0][0], std::max((w.GetMaxWidth() + 100.0f) * 1.1f / wd, 1.0f), 1e-4f);

  // One line: 20 less for the line count.
  w.SetText("Alpha", 3000);
  w.Ctrl();
  EXPECT_NEAR(background->GetMatrix().m[1][1], (LineHeight("Alpha") + 10.0f + 10.0f + 20.0f) * 1.1f / h, 1e-4f);
}

TEST_F(Subtitle, TheHoldEndsAtZeroOrBelowThenTheTextFadesOutOverFourFrames) {
  struct Case {
    const char* name;
    int32_t hold;
    int32_t holdFrames;  // update steps after the fade-in until the fade-out
  } const cases[] = {
      {"a whole second at 60 frames", 3000, 60},
      {"ten units past a whole frame", 3010, 61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiSubtitle& w = Make();
    w.SetText("Alpha", c.hold);
    w.Ctrl();  // fades in at once
    EXPECT_FLOAT_EQ(w.GetAlpha(), 1.0f);
    for (int32_t frame = 0; frame < c.holdFrames; ++frame) {
      EXPECT_FLOAT_EQ(w.GetAlpha(), 1.0f) << frame;
      w.Ctrl();
    }
    EXPECT_LE(w.GetHoldTime(), 0);
    for (float alpha : {0.7f, 0.4f, 0.1f}) {
      w.Ctrl();
      EXPECT_NEAR(w.GetAlpha(), alpha, 1e-5f);
      EXPECT_TRUE(w.HasText());
    }
    w.Ctrl();
    EXPECT_FALSE(w.HasText());
    EXPECT_EQ(w.GetLineCount(), 0u);
    EXPECT_FLOAT_EQ(w.GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(w.GetScale().x, 0.0f);
  }
}

TEST_F(Subtitle, TextWithoutAHoldTimeStays) {
  kxUiSubtitle& w = Make();
  w.SetTextNoHold("Alpha");
  for (int32_t frame = 0; frame < 1000; ++frame) w.Ctrl();
  EXPECT_TRUE(w.HasText());
  EXPECT_FLOAT_EQ(w.GetAlpha(), 1.0f);
  w.SetTextNoHold(nullptr);
  EXPECT_FALSE(w.HasText());
}

TEST_F(Subtitle, LineAnchorsOfTheAlignments) {
  struct Case {
    const char* name;
    int32_t alignX, alignY;
    float x, y;  // line 1's anchor, as a function of the widths below
  };
  kxUiSubtitle& w = Make();
  w.SetText("Alpha\nBravo Charlie", 0);
  const float wide = w.GetLine(1)->width, widest = w.GetMaxWidth(), total = w.GetTotalHeight();
  const float px = 300.0f, py = 500.0f, s = 1.1f;
  const Case cases[] = {
      {"centred on the screen whatever the position", 0, 0, 640.0f, py - s * total / 2},
      {"lines end at the position", 2, 4, px - s * wide, py - s * total},
      {"the block centred on the position", 5, 4, px - s * widest / 2, py - s * total},
      {"right edge of a centred block", 6, 0, px + s * widest / 2 - s * wide, py - s * total / 2},
      {"from the position", 1, 3, px, py},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.SetAlign(c.alignX, c.alignY);
    w.SetPosition(px, py);
    EXPECT_NEAR(w.LineAnchor(1).x, c.x, 1e-3f);
    EXPECT_NEAR(w.LineAnchor(1).y, c.y, 1e-3f);
  }
}

TEST_F(Subtitle, TheDisplaySettingHidesTheWindowOrItsLines) {
  struct Case {
    const char* name;
    bool withRecord;
    uint32_t display;
    bool drawn, printed;
  } const cases[] = {
      {"no save record: everything", false, 0, true, true},
      {"0: everything", true, 0, true, true},
      {"1: nothing", true, 1, false, false},
      {"2: background and icon, no lines", true, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<ScopedSaveRecord> save;
    if (c.withRecord) {
      save.emplace();
      (*save)->options.subtitleSwitch = c.display;
    }
    kxUiSubtitle& w = Make();
    w.SetText("Alpha\nBravo", 3000);
    w.Ctrl();
    w.Ctrl();
    // Opacity and hold time go on whatever is shown.
    EXPECT_FLOAT_EQ(w.GetAlpha(), 1.0f);
    EXPECT_EQ(w.GetHoldTime(), 3000 - 50);
    EXPECT_EQ(w.GetTextElement()->GetQueueLength(), c.printed ? 2u : 0u);
    const Requests r = Draw();
    EXPECT_EQ(r.background, c.drawn);
    EXPECT_EQ(r.icon, c.drawn);
    EXPECT_EQ(r.text, c.drawn);
  }
}

}  // namespace
