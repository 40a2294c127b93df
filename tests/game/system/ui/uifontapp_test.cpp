// The game's text element over the synthetic test font (printable ASCII,
// advance 10, 8 x 12 quads; other characters draw as "="): the break rule
// per language (element and paged variants), wrapping, the passes, the
// queue of prints and anchoring of wrapped lines, and the paged text box.
// What a text draws is read back from the glyph strips the render bridge
// recorded on the null device.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bridgespritefixture.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuiicontext.h"
#include "system/ui/draw/kxuipagedtext.h"
#include "textfixture.h"
#include "zokxsystem.h"
#include "zokxtext.h"
#include "ztp3builder.h"

namespace {

constexpr uint32_t kPage = 77;  // the font's texture: white

struct Glyph {
  float x0, y0, x1, y1;
  float r, g, b, a;
};

class FontApp : public testsupport::BridgeSpriteFixture {
 protected:
  void SetUp() override {
    BridgeSpriteFixture::SetUp();
    Ztp3Builder b;
    b.bigEndian = false;
    Ztp3Texture t;
    t.width = 128;
    t.height = 96;
    t.pixels = Ztp3SolidChain(t, {0xFF, 0xFF, 0xFF, 0xFF});
    b.textures = {t};
    const std::vector<uint8_t> block = b.Build();
    ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), kPage, 1), 1);
    font_.SetGlyphTexture(kPage);
    zokxTextInitialize();
    if (zokxSystem::Get() == nullptr) ownSystem_ = zokxSystem::Create();
    Language(1);
  }
  void TearDown() override {
    elements_.clear();
    Language(0);
    if (ownSystem_ != nullptr) zokxSystem::Destroy();
    zokxTextTerminate();
    BridgeSpriteFixture::TearDown();
  }
  static void Language(int32_t language) { zokxSystem::Get()->SelectLanguage(language); }

  // An element on the test font, white, at (100, 100).
  kxUiFontApp& Make() {
    elements_.push_back(std::make_unique<kxUiFontApp>(1));
    kxUiFontApp& e = *elements_.back();
    EXPECT_TRUE(e.AttachFont(font_.Get()));
    e.SetColorBytes(0xFFFFFFFFu);
    e.SetTextPosition(100, 100, 0);
    return e;
  }
  // Every glyph strip drawn since the last NewList.
  std::vector<std::vector<Glyph>> Drawn() {
    std::vector<std::vector<Glyph>> out;
    for (rxDrawCommand_RenderPolygon* p : testsupport::RecordedPolygons(*list)) {
      const std::vector<zokxTextVertex> strip = testsupport::DrawnTextStrip(*list, *p);
      std::vector<Glyph> glyphs;
      for (size_t g = 0; g + 7 <= strip.size(); g += 7) {
        const zokxTextVertex& a = strip[g + 1];
        const zokxTextVertex& z = strip[g + 4];
        glyphs.push_back({a.x, a.y, z.x, z.y, a.r, a.g, a.b, a.a});
      }
      out.push_back(glyphs);
    }
    return out;
  }
  std::vector<std::vector<Glyph>> DrawOnce(kxUiFontApp& e) {
    NewList();
    e.Draw();
    return Drawn();
  }
  // The lines the element wraps a text into at `width` (none: no wrap).
  std::vector<std::string> Lines(kxUiFontApp& e, const char* text, float width) {
    e.SetFit(2, width);
    e.SetText(text);
    zokxVector<kxUiFontAppLine> lines;
    std::vector<std::string> out;
    if (e.WrapLines(e.GetParam(), true, &lines, nullptr))
      for (const kxUiFontAppLine& line : lines) out.push_back(line.param.text.c_str());
    return out;
  }

  testsupport::TextFixtureFont font_;
  zokxSystem* ownSystem_ = nullptr;
  std::vector<std::unique_ptr<kxUiFontApp>> elements_;
};

TEST_F(FontApp, BreakRulePerLanguage) {
  struct Case {
    const char* name;
    int32_t language;
    bool paged;
    const char *prev, *cur, *next;
    bool allowed;
    int32_t keep;
  };
  const Case cases[] = {
      {"English space between digits", 1, false, "5", " ", "5", false, 0},
      {"English digit, space, percent", 1, false, "5", " ", "%", false, 0},
      {"English space before a full stop", 1, false, "a", " ", ".", false, 0},
      {"English space between words", 1, false, "a", " ", "b", true, 0},
      {"English letter", 1, false, "a", "b", "c", false, 1},
      {"English line break", 1, false, "a", "\n", "b", true, 0},
      {"French space before ?", 2, false, "a", " ", "?", false, 0},
      {"French space after «", 2, false, "«", " ", "a", false, 0},
      {"French space between words", 2, false, "a", " ", "b", true, 0},
      {"Japanese after 「", 0, false, "あ", "「", "い", false, 1},
      {"Japanese before 。", 0, false, "あ", "い", "。", false, 1},
      {"Japanese before ー", 0, false, "あ", "い", "ー", false, 1},
      {"Japanese before a small kana", 0, false, "あ", "い", "っ", false, 1},
      {"Japanese 1,000", 0, false, "1", ",", "0", false, 1},
      {"Japanese 3.5", 0, false, "3", ".", "5", false, 1},
      {"Japanese between kana", 0, false, "あ", "い", "う", true, 1},
      {"Chinese before the wide comma", 11, false, "中", "文", "，", false, 1},
      {"Korean line break ends and is dropped", 9, false, "가", "\n", "나", true, 0},
      {"Chinese line break ends and is dropped", 10, false, "中", "\n", "文", true, 0},
      {"paged: English line break is no break", 1, true, "a", "\n", "b", false, 1},
      {"paged: English space", 1, true, "a", " ", "b", true, 0},
      {"paged: Korean keeps the line break", 9, true, "가", "\n", "나", true, 1},
  };
  for (const Case& c : cases) {
    Language(c.language);
    int32_t keep = -1;
    const bool allowed = c.paged ? kxUiPagedText::CanBreakAfter(c.prev, c.cur, c.next, &keep)
                                 : kxUiFontApp::CanBreakAfter(c.prev, c.cur, c.next, &keep);
    EXPECT_EQ(allowed, c.allowed) << c.name;
    EXPECT_EQ(keep, c.keep) << c.name;
  }
}

TEST_F(FontApp, WrapLines) {
  kxUiFontApp& e = Make();
  struct Case {
    const char* name;
    int32_t language;
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a word wider than the width is cut before the overflowing glyph", 1, "abcdefghij", 45, {"abcd", "efgh", "ij"}},
      {"fits without a line break: not split", 1, "short", 100, {}},
      {"English breaks at the space and drops it", 1, "one two three", 75, {"one two", "three"}},
      {"a line break ends a line", 1, "ab\ncd", 100, {"ab", "cd"}},
      {"Korean drops the line break", 9, "가나\n다", 100, {"가나", "다"}},
      {"Japanese consumes the line break too", 0, "あい\nう", 100, {"あい", "う"}},
      {"Japanese never starts a line with 。", 0, "あいうえお。か", 50, {"あいうえ", "お。か"}},
      {"a colour across the break closes and opens again",
       1,
       "aa <color 0x00FF00FF>bb cc</color> dd",
       55,
       {"aa <color 0x00FF00FF>bb</color>", "<color 0x00ff00ff>cc</color> dd"}},
      {"no break inside ruby", 0, "あい<ruby か>うえお</ruby>き", 45, {"あい", "<ruby か>うえお</ruby>き"}},
  };
  for (const Case& c : cases) {
    Language(c.language);
    EXPECT_EQ(Lines(e, c.text, c.width), c.lines) << c.name;
  }
}

TEST_F(FontApp, PassesAndColours) {
  kxUiFontApp& e = Make();
  e.SetText("A");
  struct Case {
    const char* name;
    uint32_t colour;
    int32_t shadow, outline;
    size_t passes;
    float outlineRed, outlineAlpha;
  };
  const Case cases[] = {
      {"alpha 0 draws no pass", 0xFFFFFF00u, 1, 1, 0, 0, 0},
      {"main pass only", 0xFFFFFFFFu, 0, 0, 1, 0, 0},
      {"shadow and main", 0xFFFFFFFFu, 1, 0, 2, 0, 0},
      {"opaque black: a white outline", 0x000000FFu, 0, 1, 5, 1, 1},
      {"red: a black outline", 0xFF0000FFu, 0, 1, 5, 0, 1},
      {"half-transparent red: a black outline at its alpha", 0xFF000080u, 0, 1, 5, 0, 128.0f / 255.0f},
  };
  for (const Case& c : cases) {
    e.SetColorBytes(c.colour);
    e.SetShadow(c.shadow);
    e.SetOutline(c.outline);
    e.SetText("A");
    const auto passes = DrawOnce(e);
    ASSERT_EQ(passes.size(), c.passes) << c.name;
    if (c.outline != 0 && !passes.empty()) {
      EXPECT_FLOAT_EQ(passes[0][0].r, c.outlineRed) << c.name;
      EXPECT_NEAR(passes[0][0].a, c.outlineAlpha, 1e-5) << c.name;
    }
  }
}

TEST_F(FontApp, QueuedPrints) {
  kxUiFontApp& e = Make();
  // A retained text leaves the prints undrawn.
  e.SetText("R");
  e.Print("P");
  auto passes = DrawOnce(e);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].size(), 1u);
  EXPECT_EQ(e.GetQueueLength(), 1u);

  // Seventeen prints with the default capacity: sixteen are drawn.
  e.SetText("");
  e.Ctrl();  // empties the drawn queue
  for (int i = 0; i < 17; ++i) {
    e.SetTextPosition(10.0f * i, 50, 0);
    e.Print("X");
  }
  EXPECT_EQ(e.GetQueueLength(), 16u);
  EXPECT_EQ(DrawOnce(e).size(), 16u);

  // A print without a position continues at the pen end of the previous.
  e.Ctrl();
  e.SetTextPosition(100, 200, 0);
  e.Print("AB");
  e.Print("C");
  passes = DrawOnce(e);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_FLOAT_EQ(passes[1][0].x0, passes[0][0].x0 + 20.0f);
  EXPECT_FLOAT_EQ(passes[1][0].y0, passes[0][0].y0);

  // Without a font a print does nothing.
  kxUiFontApp bare(1);
  bare.Print("X");
  EXPECT_EQ(bare.GetQueueLength(), 0u);
  EXPECT_FLOAT_EQ(bare.GetCellWidth(), 0.0f);
}

TEST_F(FontApp, AnchorFourLiftsWrappedLinesByHalfTheirHeight) {
  kxUiFontApp& e = Make();
  e.SetFit(2, 35);
  e.SetText("aaa bbb ccc");
  struct Case {
    int32_t anchor;
    float lift;  // of the first line's top against anchor 0
  };
  const auto top = [&](int32_t anchor) {
    e.SetAnchor(anchor);
    e.SetTextPosition(100, 300, 0);
    const auto passes = DrawOnce(e);
    EXPECT_EQ(passes.size(), 3u) << anchor;
    return passes.empty() ? 0.0f : passes[0][0].y0;
  };
  const float height = e.GetTextHeight();
  // Three lines: line height 20 each, 6 between.
  EXPECT_FLOAT_EQ(height, 3 * 20.0f + 2 * 6.0f);
  const float base = top(0);
  // Anchor 4 lifts the block by half its height; each line is then centred
  // on its own row.
  EXPECT_FLOAT_EQ(top(4), base - height / 2.0f + (20.0f + 6.0f) / 2.0f - 10.0f);
}

TEST_F(FontApp, PagedTextLinesAndPages) {
  kxUiFontApp* element = new kxUiFontApp(1);
  ASSERT_TRUE(element->AttachFont(font_.Get()));
  kxUiPagedText paged;
  paged.text = element;
  paged.width = 1000;
  paged.linesPerPage = 2;
  paged.SetText("one\ntwo\n\nfour\n", 0);
  EXPECT_EQ(paged.GetLineCount(), 4);  // the trailing line break adds none
  EXPECT_EQ(std::string(paged.pageText.c_str()), "one\ntwo\n");
  paged.ShowPage(2);
  EXPECT_EQ(std::string(paged.pageText.c_str()), "\nfour\n");
  paged.ShowPage(7);
  EXPECT_EQ(std::string(paged.pageText.c_str()), "");
  // Wrapped at the width; a colour open at the page's start carries over.
  paged.width = 55;
  paged.SetText("aa <color 0x0000FFFF>bb cc dd", 1);
  ASSERT_EQ(paged.GetLineCount(), 2);
  EXPECT_EQ(std::string(paged.lines[0].c_str()), "aa <color 0x0000FFFF>bb</color>");
  EXPECT_EQ(std::string(paged.lines[1].c_str()), "<color 0x0000ffff>cc dd</color>");
  // A red byte below 0x10 survives the carried tag.
  paged.SetText("aa <color 0x0100FFFF>bb cc dd", 0);
  ASSERT_EQ(paged.GetLineCount(), 2);
  EXPECT_EQ(std::string(paged.lines[1].c_str()), "<color 0x0100ffff>cc dd</color>");
  paged.noWrap = 1;
  paged.SetText("x <color 0xFF0000FF>y\nz", 1);
  EXPECT_EQ(std::string(paged.pageText.c_str()), "<color 0xFF0000FF>z\n");
  paged.Release();
  EXPECT_EQ(paged.text, nullptr);
}

// A paged text's lines, drawn as its text element draws them, stay within
// the width it wraps at, whatever glyph size and letter spacing it is given
// (the lines were measured at the font's own advances, so a text drawn at
// a larger size ran far past its box).
TEST_F(FontApp, PagedTextLinesFitTheirWidthAsDrawn) {
  struct Case {
    const char* name;
    float glyphSize, letterSpacing, width;
  };
  const Case cases[] = {
      {"the font's own size", 0.0f, 0.0f, 200.0f},
      {"a larger glyph size", 20.0f, 0.0f, 300.0f},
      {"a smaller glyph size", 6.0f, 0.0f, 120.0f},
      {"letter spacing", 0.0f, 3.0f, 200.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiFontApp* element = new kxUiFontApp(1);
    ASSERT_TRUE(element->AttachFont(font_.Get()));
    kxUiPagedText paged;
    paged.text = element;
    if (c.glyphSize > 0.0f) ASSERT_TRUE(paged.SetStyle(0, c.glyphSize, 0, 0, 4.0f));
    element->SetColorBytes(0xFFFFFFFFu);
    element->SetLetterSpacing(c.letterSpacing);
    element->SetTextPosition(100, 100, 0);
    paged.width = c.width;
    paged.linesPerPage = 40;
    paged.SetText("one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen", 0);
    ASSERT_GT(paged.GetLineCount(), 1);
    // Each line alone, as the page draws it: its glyphs from the first's
    // left edge to the last's right edge.
    for (int32_t line = 0; line < paged.GetLineCount(); ++line) {
      SCOPED_TRACE(paged.lines[static_cast<size_t>(line)].c_str());
      element->SetText(paged.lines[static_cast<size_t>(line)].c_str());
      float left = 1e9f, right = -1e9f;
      for (const std::vector<Glyph>& strip : DrawOnce(*element))
        for (const Glyph& g : strip) {
          left = std::min(left, g.x0);
          right = std::max(right, g.x1);
        }
      ASSERT_LT(left, right);
      EXPECT_LE(right - left, c.width);
    }
    // Two lines joined are wider than the width: the lines are not cut
    // shorter than they need to be.
    element->SetText((std::string(paged.lines[0].c_str()) + " " + paged.lines[1].c_str()).c_str());
    float left = 1e9f, right = -1e9f;
    for (const std::vector<Glyph>& strip : DrawOnce(*element))
      for (const Glyph& g : strip) {
        left = std::min(left, g.x0);
        right = std::max(right, g.x1);
      }
    EXPECT_GT(right - left, c.width);
    paged.Release();
  }
}

}  // namespace
