// The scroll text over the synthetic test font (advance 10, line height
// 20): splitting and the heights, scrolling with the two held buttons and
// its clamps, and the lines' opacity at the area's edges as the glyph
// strips recorded on the null device show it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bridgespritefixture.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "system/ui/cmn/kxuiscrolltext.h"
#include "system/ui/draw/kxuifontapp.h"
#include "textfixture.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"
#include "zokxtext.h"

namespace {

constexpr uint32_t kUp = 0x1000000u, kDown = 0x2000000u;

class UiScrollTextTest : public testsupport::BridgeSpriteFixture {
 protected:
  void SetUp() override {
    BridgeSpriteFixture::SetUp();
    zokxTextInitialize();
    if (zokxSystem::Get() == nullptr) ownSystem_ = zokxSystem::Create();
    zokxSystem::Get()->SelectLanguage(1);
    kxInstallFontAppMaker();
    manager_.Init();
    kxFramework::Get().uiManager = &manager_;
    // No font file is loaded: the text element gets the test font.
    text_.CreateParts();
    ASSERT_NE(text_.GetTextElement(), nullptr);
    ASSERT_TRUE(text_.GetTextElement()->AttachFont(font_.Get()));
    text_.GetTextElement()->SetColorBytes(0xFFFFFFFFu);
  }
  void TearDown() override {
    text_.Release();
    kxFramework::Get().uiManager = nullptr;
    manager_.Terminate();
    if (ownSystem_ != nullptr) zokxSystem::Destroy();
    zokxTextTerminate();
    BridgeSpriteFixture::TearDown();
  }
  // One frame with these buttons held.
  void Hold(uint32_t buttons) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(buttons, 0, 0, 0, 0);
    text_.Ctrl();
  }
  // The opacity of each line drawn, top first.
  std::vector<float> DrawnAlphas() {
    NewList();
    text_.GetTextElement()->Draw();
    text_.GetTextElement()->AfterCtrl();
    std::vector<float> out;
    for (const std::vector<zokxTextVertex>& strip : Strips())
      if (strip.size() >= 2) out.push_back(strip[1].a);
    return out;
  }

  testsupport::TextFixtureFont font_;
  zokxSystem* ownSystem_ = nullptr;
  kxUiManager manager_;
  kxUiScrollText text_;
};

TEST_F(UiScrollTextTest, LinesAndHeights) {
  struct Case {
    const char* name;
    const char* text;
    float area;
    int32_t lines;
    float total, maxOffset;
  };
  const Case cases[] = {
      {"five lines in 100", "a\nb\nc\nd\ne", 100, 5, 116, 16},
      {"five lines in 200", "a\nb\nc\nd\ne", 200, 5, 116, 0},
      {"trailing line feed", "a\n", 100, 2, 44, 0},
      {"empty text", "", 100, 1, 20, 0},
      {"no text", nullptr, 10, 1, 20, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text_.SetMetrics(c.area, 20, 4, 5, 8);
    text_.SetText(c.text);
    EXPECT_EQ(text_.lineCount, c.lines);
    ASSERT_NE(text_.lines, nullptr);
    EXPECT_EQ(static_cast<int32_t>(text_.lines->size()), c.lines);
    EXPECT_FLOAT_EQ(text_.totalHeight, c.total);
    EXPECT_FLOAT_EQ(text_.maxOffset, c.maxOffset);
    EXPECT_FLOAT_EQ(text_.offset, 0.0f);
  }
  text_.SetText("first\nsecond");
  EXPECT_EQ((*text_.lines)[1], "second");
}

TEST_F(UiScrollTextTest, HeldButtonsScrollWithinTheText) {
  struct Frame {
    uint32_t held;
    float offset;
  };
  // 116 high in an area of 100: 16 to scroll, 5 a frame.
  const Frame frames[] = {
      {kDown, 5},        {kDown, 10}, {kUp | kDown, 10},  // both: up, then down
      {kDown, 15},       {kDown, 16},                     // clamped at the end
      {kUp | kDown, 16}, {kUp, 11},   {kUp, 6},
      {kUp, 1},          {kUp, 0},    {kUp | kDown, 5},  // up is clamped at 0 first
  };
  text_.SetMetrics(100, 20, 4, 5, 8);
  text_.SetText("a\nb\nc\nd\ne");
  for (size_t i = 0; i < sizeof frames / sizeof frames[0]; ++i) {
    SCOPED_TRACE(i);
    Hold(frames[i].held);
    EXPECT_FLOAT_EQ(text_.offset, frames[i].offset);
  }
  // Other buttons, a disabled text and a text that fits do not scroll.
  Hold(0x10);
  EXPECT_FLOAT_EQ(text_.offset, 5.0f);
  text_.enabled = 0;
  Hold(kDown);
  EXPECT_FLOAT_EQ(text_.offset, 5.0f);
  text_.enabled = 1;
  text_.SetMetrics(200, 20, 4, 5, 8);
  text_.SetText("a\nb\nc\nd\ne");
  Hold(kDown);
  EXPECT_FLOAT_EQ(text_.offset, 0.0f);
}

TEST_F(UiScrollTextTest, LinesFadeAtTheEdges) {
  struct Case {
    const char* name;
    float fade, offset;
    std::vector<float> alphas;  // of the lines drawn, top first
  };
  // Lines 24 apart in an area of 100: line tops at 0, 24, 48, 72, 96 less
  // the offset; a line fades out below 80 and above 0.
  const Case cases[] = {
      {"top line at 0 is opaque", 8, 0, {1, 1, 1, 1}},
      {"top line at -fade / 2 is half", 8, 4, {0.5f, 1, 1, 1}},
      {"bottom line at 80 is opaque", 8, 16, {1, 1, 1, 1}},
      {"top line gone, bottom line half in", 8, 12, {1, 1, 1, 0.5f}},
      {"no fade: whole lines inside the area", 0, 0, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text_.SetMetrics(100, 20, 4, 0, c.fade);
    text_.SetText("l0\nl1\nl2\nl3\nl4");
    text_.offset = c.offset;
    text_.Ctrl();
    const std::vector<float> alphas = DrawnAlphas();
    ASSERT_EQ(alphas.size(), c.alphas.size());
    for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], c.alphas[i], 0.01f) << i;
  }
  // The node's opacity scales every line.
  text_.alpha = 0.5f;
  text_.offset = 0;
  text_.Ctrl();
  for (float a : DrawnAlphas()) EXPECT_NEAR(a, 0.5f, 0.01f);
}

}  // namespace
