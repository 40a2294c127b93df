// Inline tags of the markup text: colours, rubies, custom items and the two
// special spaces.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bridgespritefixture.h"
#include "textfixture.h"
#include "zokxfont2param.h"
#include "zokxhash.h"
#include "zokxtextmarkup.h"

namespace {

class IconText : public zokxTextMarkup {
 public:
  void DrawCustomRun(zokxFont2Param* run, const zokxVector2& pen, const float*, int32_t) override {
    drawn.push_back(run->text);
    pens.push_back(pen.x);
  }
  float GetCustomRunAdvance(const zokxFont2Param*) override { return 24.0f; }
  std::vector<std::string> drawn;
  std::vector<float> pens;
};

// The strips the text draws are read back from what the render bridge
// recorded on the null device.
class MarkupTest : public testsupport::BridgeSpriteFixture {
 protected:
  void SetUp() override {
    BridgeSpriteFixture::SetUp();
    zokxTextInitialize();
    text.SetFont(font.Get());
  }
  void TearDown() override {
    text.SetText(nullptr, 0);  // runs go back to the pool before it goes
    zokxTextTerminate();
    BridgeSpriteFixture::TearDown();
  }
  std::vector<std::vector<zokxTextVertex>> TextBatches() { return Strips(); }
  void Set(const std::string& s) { text.SetText(s.data(), static_cast<int32_t>(s.size())); }
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const zokxFont2Param* r : text.GetRuns()) kinds.push_back(r->kind);
    return kinds;
  }
  const zokxFont2Param& Run(size_t i) const { return *text.GetRuns().at(i); }

  testsupport::TextFixtureFont font;
  IconText text;
};

TEST_F(MarkupTest, TagsBecomeRuns) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<int> kinds;
  };
  const Case cases[] = {
      {"ColourSpan", "<color 0xFF0000FF>A</color>B", {3, 1, 4, 1}},
      {"ColourfulIsAColour", "<colorful>", {3}},
      {"Icon", "<icon btn_B>", {7}},
      {"Custom", "<custom pad>x", {7, 1}},
      {"Ruby", "<ruby R>XY</ruby>", {5, 1, 1, 6}},
      {"NoTagNameAfterLessThan", "a<b", {1, 1, 1}},
      {"RecognisedButUnclosedDropsTheLessThan", "<color", {1, 1, 1, 1, 1}},
      {"LineFeed", "a\nb", {1, 2, 1}},
      {"NoBreakSpace",
       "a\xC2\xA0"
       "b",
       {1, 1, 1}},
      {"ZeroWidthSpace",
       "a\xE2\x80\x8B"
       "b",
       {1, 1, 1}},
  };
  for (const Case& c : cases) {
    Set(c.input);
    EXPECT_EQ(Kinds(), c.kinds) << c.name;
  }
}

TEST_F(MarkupTest, TagArguments) {
  Set("<color 0xFF0000FF>");
  EXPECT_EQ(static_cast<uint32_t>(Run(0).value), 0xFF0000FFu);
  Set("<color 80ff00c0>");
  EXPECT_EQ(static_cast<uint32_t>(Run(0).value), 0x80FF00C0u);
  // No space: the value is read from "<colorful", which is no number.
  Set("<colorful>");
  EXPECT_EQ(Run(0).value, 0);
  EXPECT_EQ(Run(0).byteLength, 10);
  // The icon's name keeps the closing ">" and its hash is that name's.
  Set("<icon btn_B>");
  EXPECT_STREQ(Run(0).text, "btn_B>");
  EXPECT_EQ(Run(0).byteLength, 12);
  EXPECT_EQ(Run(0).nameHash, NameCrc32String("btn_B>"));
  // An argument naming an earlier table entry takes that entry's handler.
  Set("<icon color_x>");
  EXPECT_EQ(Run(0).kind, 3);
  Set("<ruby reading>");
  EXPECT_STREQ(Run(0).text, "reading");
  // The two spaces: the no-break space draws the space glyph with its two
  // bytes; the zero-width space has no glyph and is not a counted glyph.
  Set("\xC2\xA0\xE2\x80\x8B");
  EXPECT_STREQ(Run(0).text, "\xC2\xA0");
  EXPECT_NE(Run(0).glyph, nullptr);
  EXPECT_EQ(Run(1).glyph, nullptr);
  EXPECT_EQ(Run(1).byteLength, 3);
  EXPECT_EQ(text.CountGlyphs(), 1);
}

TEST_F(MarkupTest, ColourSpanColoursOnlyItsGlyphs) {
  text.SetColor(0x00FF0080);
  Set("<color 0xFF0000FF>A</color>B");
  text.Draw();
  ASSERT_EQ(TextBatches().size(), 1u);
  const std::vector<zokxTextVertex> v = TextBatches()[0];
  ASSERT_EQ(v.size(), 14u);
  EXPECT_FLOAT_EQ(v[1].r, 1.0f);
  EXPECT_FLOAT_EQ(v[1].g, 0.0f);
  EXPECT_FLOAT_EQ(v[1].a, 0x80 / 255.0f);  // alpha times the text's
  EXPECT_FLOAT_EQ(v[8].r, 0.0f);
  EXPECT_FLOAT_EQ(v[8].g, 1.0f);
  EXPECT_EQ(text.colourChanged, 0);

  // With markup off the colour run changes nothing and icons are not drawn.
  NewList();
  text.markupEnabled = 0;
  Set("<color 0xFF0000FF>A<icon btn_A>");
  text.Draw();
  EXPECT_FLOAT_EQ(TextBatches()[0][1].r, 0.0f);
  EXPECT_TRUE(text.drawn.empty());
}

TEST_F(MarkupTest, CustomRunsTakeTheirWidthAndAreDrawn) {
  Set("A<icon btn_B>B");
  EXPECT_EQ(text.maxLineWidth, 10 + 24 + 10);
  EXPECT_EQ(text.CountGlyphs(), 3);
  text.Draw();
  ASSERT_EQ(text.drawn.size(), 1u);
  EXPECT_EQ(text.drawn[0], "btn_B>");
  EXPECT_FLOAT_EQ(text.pens[0], 10.0f);
  // B comes after the icon's advance.
  EXPECT_FLOAT_EQ(TextBatches()[0][8].x, 34.0f);
}

TEST_F(MarkupTest, RubyIsDrawnSmallAndCentredAboveItsBase) {
  Set("<ruby R>XY</ruby>");
  // The line height reserves 0.4 of the cell height for rubies.
  EXPECT_FLOAT_EQ(text.GetExtraLineHeight(), 16 * 0.4f);
  EXPECT_EQ(text.lineHeight, 26);
  text.Draw();
  ASSERT_EQ(TextBatches().size(), 2u);  // the base, then the reading at the flush
  const std::vector<zokxTextVertex> base = TextBatches()[0];
  const std::vector<zokxTextVertex> reading = TextBatches()[1];
  ASSERT_EQ(base.size(), 14u);
  ASSERT_EQ(reading.size(), 7u);
  // Reading quad: 0.4 of the glyph, centred on the middle of XY (x = 10).
  EXPECT_FLOAT_EQ(reading[4].x - reading[1].x, 8 * 0.4f);
  EXPECT_FLOAT_EQ(reading[4].y - reading[1].y, 12 * 0.4f);
  EXPECT_FLOAT_EQ(reading[1].x, 10 - 10 * 0.4f / 2);
  EXPECT_LT(reading[4].y, base[1].y);  // above the base glyphs
  EXPECT_EQ(text.GetRubyCount(), 0u);  // cleared at the flush

  // Without reserved height the line is the font's; a ruby end without a
  // ruby is ignored.
  text.reserveRubyHeight = 0;
  Set("</ruby>A");
  EXPECT_EQ(text.lineHeight, 20);
  NewList();
  text.Draw();
  EXPECT_EQ(TextBatches().size(), 1u);
}

TEST_F(MarkupTest, RubyRangeHidesReadingGlyphs) {
  Set("<ruby abc>X</ruby>");
  text.SetRunRange(0, 1, 1);
  text.Draw();
  ASSERT_EQ(TextBatches().size(), 2u);
  const std::vector<zokxTextVertex> reading = TextBatches()[1];
  ASSERT_EQ(reading.size(), 21u);
  EXPECT_EQ(reading[1].a, 0.0f);
  EXPECT_EQ(reading[8].a, 1.0f);
  EXPECT_EQ(reading[15].a, 0.0f);
}

}  // namespace
