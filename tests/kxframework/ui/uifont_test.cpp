// The framework text element over the synthetic test font (printable ASCII,
// advance 10, 8 x 12 quads; other characters draw as "="): line breaking per
// language, wrapping with colour tags carried over lines, fitting, the
// shadow and outline passes, visible ranges, the queue and node binding.
// What a text draws is read back from the glyph strips the render bridge
// recorded on the null device.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bridgespritefixture.h"
#include "faketextureservices.h"
#include "kxframework.h"
#include "model/zokxtransformnode.h"
#include "asciifontbuilder.h"
#include "render/zokxchunkfont.h"
#include "texture/zokxtextureidmanager.h"
#include "textfixture.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxuifont.h"
#include "ui/kxuiiconmarkup.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"
#include "zokxtext.h"
#include "ztp3builder.h"

namespace {

constexpr uint32_t kPage = 77;  // the font's texture: white

// One glyph as drawn: its quad and colour.
struct Glyph {
  float x0, y0, x1, y1;
  float r, g, b, a;
};

// An element with one node, "box".
class NodeOwner : public kxUiObject {
 public:
  NodeOwner() : kxUiObject(2, 1) {}
  zokxTransformNode* GetNode(const zokxChunkKey& key) override {
    return key.set && key.Matches(zokxChunkKey::Make("box")) ? &node : nullptr;
  }
  void Ctrl() override {}
  void Draw() override {}
  zokxTransformNode node;
};

class UiFontTest : public testsupport::BridgeSpriteFixture {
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
    Language(0);
    if (ownSystem_ != nullptr) zokxSystem::Destroy();
    zokxTextTerminate();
    BridgeSpriteFixture::TearDown();
  }
  static void Language(int32_t language) { zokxSystem::Get()->SelectLanguage(language); }

  // A text element on the test font, at (100, 100), white.
  std::unique_ptr<kxUiFont> MakeFont() {
    auto font = std::make_unique<kxUiFont>(1);
    EXPECT_TRUE(font->AttachFont(font_.Get()));
    font->SetColor(0xFFFFFFFFu);
    return font;
  }
  // Every glyph strip drawn since the last NewList, glyph by glyph.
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
  // Draws once and returns the passes drawn.
  std::vector<std::vector<Glyph>> DrawOnce(kxUiFont& font) {
    NewList();
    font.Draw();
    return Drawn();
  }
  // The lines a style's text wraps into at `width` (none: no wrap).
  std::vector<std::string> Lines(kxUiFont& font, const char* text, float width) {
    font.SetFit(2, width);
    font.SetText(text);
    zokxVector<kxUiFontLine> lines;
    std::vector<std::string> out;
    if (font.Wrap(font.GetStyle(), text, &lines, nullptr))
      for (const kxUiFontLine& line : lines) out.push_back(line.style.text.c_str());
    return out;
  }

  testsupport::TextFixtureFont font_;
  zokxSystem* ownSystem_ = nullptr;
};

TEST_F(UiFontTest, LineBreakRulesPerLanguage) {
  struct Case {
    const char* name;
    int32_t language;
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"JapaneseCommaNeverStartsALine", 0, "あいうえお、かきくけこ", 50, {"あいうえ", "お、かきく", "けこ"}},
      {"JapaneseFullStop", 0, "あいうえお。か", 50, {"あいうえ", "お。か"}},
      {"JapaneseLongVowelMark", 0, "あいうえおーか", 50, {"あいうえ", "おーか"}},
      {"JapaneseSmallKana", 0, "あいうえおっか", 50, {"あいうえ", "おっか"}},
      {"JapaneseOpeningBracketNeverEndsALine", 0, "あいうえ「かき」", 50, {"あいうえ", "「かき」"}},
      {"JapaneseOpeningParenthesis", 0, "あいうえ（かき）", 50, {"あいうえ", "（かき）"}},
      {"JapaneseDecimalStaysWhole", 0, "値は3.14です", 45, {"値は", "3.14", "です"}},
      {"JapaneseThousandsStayWhole", 0, "合計1,000円", 55, {"合計", "1,000", "円"}},
      {"EnglishBreaksAtASpaceAndDropsIt", 1, "one two three", 75, {"one two", "three"}},
      {"EnglishKeepsSpacedThousands", 1, "it is 1 000 now", 95, {"it is", "1 000 now"}},
      {"EnglishKeepsNumberAndPercent", 1, "rate 50 %", 85, {"rate", "50 %"}},
      {"EnglishNoBreakBeforeFullStop", 1, "the end .", 85, {"the", "end ."}},
      {"EnglishBreaksBeforeGuillemet", 1, "dit « oui »", 105, {"dit « oui", "»"}},
      {"FrenchKeepsSpaceBeforeQuestionMark", 2, "Alors quoi ?", 115, {"Alors", "quoi ?"}},
      {"FrenchKeepsSpacesInsideGuillemets", 2, "dit « oui »", 105, {"dit", "« oui »"}},
      {"FrenchKeepsSpacesAroundADoubleQuote", 2, "il dit \" oui", 95, {"il", "dit \" oui"}},
      {"WordWiderThanTheWidthIsCutBeforeTheOverflowingGlyph", 1, "abcdefghij", 45, {"abcd", "efgh", "ij"}},
      {"JapaneseWithoutOpportunityIsCutToo", 0, "ーーーーーー", 35, {"ーーー", "ーーー"}},
      {"FitsWithoutWrapping", 1, "short", 100, {}},
  };
  auto font = MakeFont();
  for (const Case& c : cases) {
    Language(c.language);
    EXPECT_EQ(Lines(*font, c.text, c.width), c.lines) << c.name;
  }
}

TEST_F(UiFontTest, WrappedLinesCarryTheOpenColour) {
  auto font = MakeFont();
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // The second line's colour tag is written with all eight digits, so a
      // red byte below 0x10 keeps its colour.
      {"OpenOverTheBreak",
       "aa <color 0x00FF00FF>bb cc</color> dd",
       {"aa <color 0x00FF00FF>bb</color>", "<color 0x00ff00ff>cc</color> dd"}},
      {"OnlyTheLastStartCounts",
       "<color 0xFF0000FF>aa <color 0x0000FFFF>bb</color> cc dd</color>",
       {"<color 0xFF0000FF>aa <color 0x0000FFFF>bb</color>", "cc dd</color>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(*font, c.text, 55), c.lines) << c.name;

  // Drawn: the glyphs after the break keep the colour, the ones after the
  // close are white again.
  font->SetText("aa <color 0x00FF00FF>bb cc</color> dd");
  font->SetPosition(100, 100);
  const auto passes = DrawOnce(*font);
  ASSERT_EQ(passes.size(), 2u);
  ASSERT_EQ(passes[1].size(), 5u);  // c c space d d
  for (int g = 0; g < 2; ++g) {
    EXPECT_FLOAT_EQ(passes[1][g].r, 0.0f) << g;
    EXPECT_FLOAT_EQ(passes[1][g].g, 1.0f) << g;
    EXPECT_FLOAT_EQ(passes[1][g].a, 1.0f) << g;
  }
  EXPECT_FLOAT_EQ(passes[1][3].r, 1.0f);
  // The second line stands one line pitch (line height 20 + spacing 6) under
  // the first.
  EXPECT_FLOAT_EQ(passes[1][0].y0 - passes[0][0].y0, 26.0f);
  EXPECT_FLOAT_EQ(passes[1][0].x0, passes[0][0].x0);
}

TEST_F(UiFontTest, FitModeOneShrinksTheWidthOnly) {
  auto font = MakeFont();
  font->SetText("ABCDEFGHIJ");
  font->SetPosition(100, 100);
  const auto natural = DrawOnce(*font);
  font->SetFit(1, 50);
  EXPECT_FLOAT_EQ(font->MeasureAll(), 50.0f);
  const auto fitted = DrawOnce(*font);
  ASSERT_EQ(natural.size(), 1u);
  ASSERT_EQ(fitted.size(), 1u);
  ASSERT_EQ(fitted[0].size(), 10u);
  const Glyph& n = natural[0][9];
  const Glyph& f = fitted[0][9];
  EXPECT_FLOAT_EQ(f.x1 - f.x0, (n.x1 - n.x0) / 2);
  EXPECT_FLOAT_EQ(f.y1 - f.y0, n.y1 - n.y0);
  EXPECT_FLOAT_EQ(f.x0 - 100, (n.x0 - 100) / 2);
}

TEST_F(UiFontTest, ShadowAndOutlinePasses) {
  struct Case {
    const char* name;
    uint32_t colour;
    bool shadow, outline;
    float passAlpha;  // the shadow's or outline's alpha
    float passGrey;   // its red, green and blue
  };
  const Case cases[] = {
      {"ShadowOfOpaqueText", 0xFFFFFFFFu, true, false, 1.0f, 0.0f},
      {"ShadowOfHalfTransparentText", 0xFFFFFF80u, true, false, 128 / 255.0f, 0.0f},
      {"OutlineOfOpaqueBlackIsWhite", 0x000000FFu, false, true, 1.0f, 1.0f},
      {"OutlineOfRedIsBlack", 0xFF0000FFu, false, true, 1.0f, 0.0f},
      {"OutlineOfTranslucentBlackIsBlackAtItsAlpha", 0x00000080u, false, true, 128 / 255.0f, 0.0f},
  };
  for (const Case& c : cases) {
    auto font = MakeFont();
    font->SetText("A");
    font->SetPosition(100, 100);
    font->SetColor(c.colour);
    font->SetShadow(c.shadow ? 1 : 0);
    font->SetOutline(c.outline ? 1 : 0);
    const auto passes = DrawOnce(*font);
    ASSERT_EQ(passes.size(), c.outline ? 5u : 2u) << c.name;
    const Glyph& main = passes.back()[0];
    EXPECT_FLOAT_EQ(main.a, (c.colour & 0xFF) / 255.0f) << c.name;
    for (size_t p = 0; p + 1 < passes.size(); ++p) {
      const Glyph& g = passes[p][0];
      EXPECT_FLOAT_EQ(g.a, c.passAlpha) << c.name << " pass " << p;
      EXPECT_FLOAT_EQ(g.r, c.passGrey) << c.name << " pass " << p;
      EXPECT_FLOAT_EQ(g.b, c.passGrey) << c.name << " pass " << p;
    }
    if (c.shadow) {
      EXPECT_FLOAT_EQ(passes[0][0].x0 - main.x0, 2.0f) << c.name;
      EXPECT_FLOAT_EQ(passes[0][0].y0 - main.y0, 2.0f) << c.name;
    }
    if (c.outline) {
      const float dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int p = 0; p < 4; ++p) {
        EXPECT_FLOAT_EQ(passes[p][0].x0 - main.x0, dx[p]) << c.name;
        EXPECT_FLOAT_EQ(passes[p][0].y0 - main.y0, dy[p]) << c.name;
      }
    }
  }
}

TEST_F(UiFontTest, VisibleCountKeepsTheShownGlyphsInPlace) {
  for (int32_t anchor : {0, 3, 6}) {
    auto font = MakeFont();
    font->SetAnchor(anchor);
    font->SetPosition(300, 100);
    font->AddText("ABCDEF");
    const auto whole = DrawOnce(*font);
    font->Ctrl();
    font->SetPosition(300, 100);
    font->SetVisibleCount(3);
    font->AddText("ABCDEF");
    const auto part = DrawOnce(*font);
    ASSERT_EQ(whole.size(), 1u);
    ASSERT_EQ(part.size(), 1u);
    ASSERT_EQ(part[0].size(), 6u);
    for (int g = 0; g < 6; ++g) {
      EXPECT_FLOAT_EQ(part[0][g].x0, whole[0][g].x0) << "anchor " << anchor << " glyph " << g;
      EXPECT_FLOAT_EQ(part[0][g].a, g < 3 ? 1.0f : 0.0f) << "anchor " << anchor << " glyph " << g;
    }
  }
  // A first visible glyph hides the ones before it; glyph overrides set
  // single alphas (an index below 0 is skipped).
  auto font = MakeFont();
  font->SetPosition(100, 100);
  font->SetFirstVisible(1);
  font->SetVisibleCount(2);
  zokxVector<kxUiFontGlyphAlpha> overrides;
  overrides.push_back({2, 0.5f});
  overrides.push_back({-1, 0.0f});
  font->SetGlyphOverrides(&overrides);
  font->AddText("ABCD");
  const auto part = DrawOnce(*font);
  ASSERT_EQ(part.size(), 1u);
  const float alphas[4] = {0, 1, 0.5f, 0};
  for (int g = 0; g < 4; ++g) EXPECT_FLOAT_EQ(part[0][g].a, alphas[g]) << g;
}

TEST_F(UiFontTest, RubyOverAPartlyShownBaseShowsOnlyItsCoveredCharacters) {
  Language(0);
  // The reading "ab" (0.4 of the size: 4 wide each) is centred over the
  // base "XY" (0-20): 'a' spans 6-10 over X, 'b' 10-14 over Y.
  struct Case {
    int32_t shown;
    std::vector<float> reading;  // the reading's glyph alphas; none: not drawn
  };
  for (const Case& c : {Case{3, {1, 1}}, Case{1, {1, 0}}, Case{0, {}}}) {
    auto font = MakeFont();
    font->SetPosition(100, 100);
    font->SetVisibleCount(c.shown);
    font->AddText("<ruby ab>XY</ruby>Z");
    const auto passes = DrawOnce(*font);
    ASSERT_EQ(passes.size(), c.reading.empty() ? 1u : 2u) << c.shown;
    if (c.reading.empty()) continue;
    ASSERT_EQ(passes[1].size(), 2u) << c.shown;
    for (size_t g = 0; g < 2; ++g) EXPECT_FLOAT_EQ(passes[1][g].a, c.reading[g]) << c.shown << " " << g;
  }
}

TEST_F(UiFontTest, QueuedTextsContinueAtThePenAndLastOneDraw) {
  auto font = MakeFont();
  font->SetPosition(100, 100);
  font->AddText("AB");
  font->AddText("CD");  // no position of its own
  font->SetPosition(100, 200);
  font->AddText("E");
  const auto passes = DrawOnce(*font);
  ASSERT_EQ(passes.size(), 3u);
  EXPECT_FLOAT_EQ(passes[0][0].x0, 100.0f);
  EXPECT_FLOAT_EQ(passes[1][0].x0, 120.0f);
  EXPECT_FLOAT_EQ(passes[1][0].y0, passes[0][0].y0);
  EXPECT_FLOAT_EQ(passes[2][0].y0 - passes[0][0].y0, 100.0f);
  // Drawn again before the next Ctrl: the same queue.
  EXPECT_EQ(DrawOnce(*font).size(), 3u);
  // The next Ctrl empties it.
  font->Ctrl();
  EXPECT_TRUE(DrawOnce(*font).empty());
  // A single text takes over from the queue.
  font->AddText("Q");
  font->SetText("S");
  EXPECT_EQ(DrawOnce(*font).size(), 1u);
}

TEST_F(UiFontTest, TextSources) {
  auto font = MakeFont();
  // Printf cuts its result at 1022 characters.
  const std::string long_(2000, 'A');
  font->Printf("%s!", long_.c_str());
  EXPECT_EQ(font->GetGlyphCount(), 1022);
  font->Printf("%d-%s", 42, "x");
  EXPECT_EQ(font->GetGlyphCount(), 4);
  // A null text keeps what is shown; an unknown id shows nothing.
  font->SetText(nullptr);
  font->SetPosition(100, 100);
  EXPECT_EQ(DrawOnce(*font).size(), 1u);
  font->SetTextById("NO_SUCH_TEXT");
  EXPECT_TRUE(DrawOnce(*font).empty());
  // A text set from the element's own text.
  font->SetText("abc");
  font->SetText(font->GetText().c_str() + 1);
  EXPECT_EQ(font->GetGlyphCount(), 2);
}

TEST_F(UiFontTest, StylePoolBoundsTheQueue) {
  auto font = MakeFont();
  font->SetPoolSize(-1);  // refused: the pool stays
  EXPECT_EQ(font->GetPoolSize(), 16);
  for (int i = 0; i < 17; ++i) {
    font->SetPosition(10, 10.0f + 20 * i);
    font->AddText("X");
  }
  EXPECT_EQ(DrawOnce(*font).size(), 16u);
  font->Ctrl();
  font->SetPoolSize(2);
  for (int i = 0; i < 3; ++i) font->AddText("X");
  EXPECT_EQ(DrawOnce(*font).size(), 2u);
}

TEST_F(UiFontTest, RubyRoomOnlyInJapanese) {
  // With ruby space on, a text draws below the ruby room above its line.
  struct Case {
    int32_t language;
    int32_t ruby;
    float room;
  };
  for (const Case& c : {Case{0, 1, 6.4f}, Case{1, 0, 0.0f}, Case{9, 0, 0.0f}}) {
    Language(c.language);
    auto font = MakeFont();  // loading asks for ruby
    font->SetRuby(1);
    EXPECT_EQ(font->GetRuby(), c.ruby) << c.language;
    font->SetRubySpace(1);
    EXPECT_FLOAT_EQ(font->GetRubyRoom(), c.room) << c.language;
    font->SetText("A");
    font->SetPosition(100, 100);
    const auto passes = DrawOnce(*font);
    ASSERT_EQ(passes.size(), 1u);
    // Top of the quad: line top + line height + room - 3 - bearing 10.
    EXPECT_NEAR(passes[0][0].y0, 100 + 20 + c.room - 3 - 10, 1e-4f) << c.language;
  }
}

TEST_F(UiFontTest, TraditionalChineseStylesSitTwoUnitsHigher) {
  float tops[2];
  for (int32_t language : {1, 10}) {
    Language(language);
    auto font = MakeFont();
    font->SetText("A");
    font->SetPosition(100, 100);
    const auto passes = DrawOnce(*font);
    ASSERT_EQ(passes.size(), 1u);
    tops[language == 10] = passes[0][0].y0;
  }
  EXPECT_FLOAT_EQ(tops[1], tops[0] - 2.0f);
}

TEST_F(UiFontTest, IconTags) {
  auto font = MakeFont();
  font->SetPosition(100, 100);
  font->SetText("A<icon btn_x>B");
  // An empty table: no width, nothing drawn for the icon.
  auto passes = DrawOnce(*font);
  ASSERT_EQ(passes.size(), 1u);
  ASSERT_EQ(passes[0].size(), 2u);
  EXPECT_FLOAT_EQ(passes[0][1].x0 - passes[0][0].x0, 10.0f);
  EXPECT_EQ(font->GetTextObject()->iconSprite, nullptr);

  // A registered icon of tint 0 takes its width and draws white whatever
  // the text colour.
  kxUiIconRecord record;
  record.name = "btn_x";
  record.width = 4;
  record.height = 3;
  record.scale = 2.0f;
  kxRegisterFrameworkIcon(record);
  font->SetColor(0xFF0000FFu);
  font->SetText("A<icon btn_x>B");
  passes = DrawOnce(*font);
  kxClearFrameworkIconTable();
  ASSERT_NE(font->GetTextObject()->iconSprite, nullptr);
  // Width 4 x scale 2 x the character width 8 on the glyphs' advance.
  ASSERT_FALSE(passes.empty());
  const std::vector<Glyph>& glyphs = passes.back();
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(glyphs[1].x0 - glyphs[0].x0, 10.0f + 64.0f);
  const kxUiSprite& icon = *font->GetTextObject()->iconSprite;
  EXPECT_FLOAT_EQ(icon.colour.r, 1.0f);
  EXPECT_FLOAT_EQ(icon.colour.g, 1.0f);
  EXPECT_FLOAT_EQ(icon.position.x, glyphs[0].x0 + 10.0f);

  // In the shadow pass an icon draws only when both the style and its
  // record allow it (an icon's quad is a strip without glyphs here).
  struct Case {
    int32_t styleAllows;
    uint32_t recordAllows;
    size_t iconDraws;
  };
  for (const Case& c : {Case{1, 1, 2}, Case{1, 0, 1}, Case{0, 1, 1}}) {
    record.effectPasses = c.recordAllows;
    kxRegisterFrameworkIcon(record);
    font->SetShadow(1);
    font->SetEffectIcons(c.styleAllows);
    font->SetText("A<icon btn_x>B");
    size_t icons = 0;
    for (const std::vector<Glyph>& pass : DrawOnce(*font)) icons += pass.empty() ? 1 : 0;
    kxClearFrameworkIconTable();
    EXPECT_EQ(icons, c.iconDraws) << c.styleAllows << " " << c.recordAllows;
  }
}

TEST_F(UiFontTest, NodeBindingFollowsTheNodeBox) {
  NodeOwner owner;
  zokxMatrix44& m = owner.node.world[owner.node.worldIndex];
  // A 60 unit wide box centred on (200, 100).
  m.m[0][0] = 60;
  m.m[1][1] = 20;
  m.SetTranslation(200, 100, 0);
  owner.node.value = 0.5f;
  struct Case {
    const char* mode;
    int32_t fitMode;
    float x, y;
  };
  const Case cases[] = {
      {"fit", 1, 170, 90},  {"linebreak", 2, 170, 90}, {"fencenone", 0, 170, 90},
      {"pos", 0, 200, 100}, {"unknown", 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto font = MakeFont();
    font->BindToNode(&owner, "box", c.mode, 1);
    font->Ctrl();
    EXPECT_EQ(font->GetFitMode(), c.fitMode) << c.mode;
    EXPECT_FLOAT_EQ(font->GetX(), c.x) << c.mode;
    EXPECT_FLOAT_EQ(font->GetY(), c.y) << c.mode;
    EXPECT_EQ(font->GetColor() & 0xFF, 127u) << c.mode;
  }
  // Wrapped in the box: "aaa bbb" is 70 wide, two lines.
  auto font = MakeFont();
  font->BindToNode(&owner, "box", "linebreak", 0);
  font->Ctrl();
  EXPECT_FLOAT_EQ(font->GetFitWidth(), 60.0f);
  font->SetText("aaa bbb");
  const auto passes = DrawOnce(*font);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_FLOAT_EQ(passes[0][0].x0, 170.0f);
  EXPECT_FLOAT_EQ(passes[1][0].x0, 170.0f);
  // The matrix mode takes the axes' lengths as the scale.
  font->BindToNode(&owner, "box", "matrix", 0);
  font->Ctrl();
  EXPECT_FLOAT_EQ(font->GetCharWidth(), 60.0f);
  EXPECT_FLOAT_EQ(font->GetCharHeight(), 20.0f);
  // A null element changes nothing; a released binding follows nothing.
  font->BindToNode(nullptr, "box", "pos", 0);
  font->ReleaseChild();
  font->SetPosition(1, 2);
  font->Ctrl();
  EXPECT_FLOAT_EQ(font->GetX(), 1.0f);
}

TEST_F(UiFontTest, MeasuringAndFitHelpers) {
  auto font = MakeFont();
  font->SetText("ABCD");
  struct Case {
    const char* name;
    int32_t fitMode;
    float fitWidth;
    int32_t count;
    float width;
  };
  const Case cases[] = {
      {"All", 0, 0, -1, 40},     {"FirstTwo", 0, 0, 2, 20},      {"None", 0, 0, 0, 0},
      {"Shrunk", 1, 20, -1, 20}, {"WideEnough", 1, 100, -1, 40},
  };
  for (const Case& c : cases) {
    font->SetFit(c.fitMode, c.fitWidth);
    EXPECT_FLOAT_EQ(font->Measure(c.count), c.width) << c.name;
  }
  // Wrapped: the widest line, counting the first glyphs over the lines.
  font->SetFit(2, 45);
  EXPECT_FLOAT_EQ(font->MeasureText("aaa bbbb"), 40.0f);
  EXPECT_FLOAT_EQ(font->MeasureText("aaa bbbb", 5), 30.0f);
  EXPECT_FLOAT_EQ(font->GetWrappedHeight("aaa bbbb"), 20 + 6 + 20);
  EXPECT_EQ(font->GetGlyphCount("aaa bbbb"), 8);
  EXPECT_EQ(font->GetGlyphCount(), 4);  // the element's text is back
  font->SetFit(0, 0);
  // The largest scale up to the maximum at which the text fits.
  EXPECT_FLOAT_EQ(kxGetFitScale(20, "ABCD", font.get(), 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(kxApplyFitScaleX(100, "ABCD", font.get(), 1.5f), 1.5f);
  EXPECT_FLOAT_EQ(kxApplyFitScaleX(30, "ABCD", font.get(), 1.5f), 0.5f);
  EXPECT_FLOAT_EQ(font->GetCharWidth(), 0.5f);
  EXPECT_FLOAT_EQ(font->GetCharHeight(), 1.5f);
  // Without a text object everything measures 0.
  kxUiFont empty(1);
  EXPECT_FLOAT_EQ(empty.MeasureText("ABCD"), 0.0f);
  EXPECT_EQ(empty.GetGlyphCount("ABCD"), 0);
}

// The common font file of the generated data folder, loaded through the
// resource manager.
constexpr const char* kFontFile = "data/ui/font/HIGH_SPEC/tggame_cmn_cmn";

class UiFontLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxTextureIdManager::Create(16);
    const std::string wanted = std::string(kFontFile) + ".tgbin";
    bool written = false;
    for (const testsupport::GameDataFile& file : testsupport::BuildCommonFontFiles())
      if (file.path == wanted) written = sys_.Write(file.path, file.bytes);
    ASSERT_TRUE(written);
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    resources_.RequestLoad(kFontFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kFontFile), 2u);
    zokxTextInitialize();
  }
  void TearDown() override {
    zokxTextTerminate();
    kxFramework::Get().uiResources = nullptr;
    zokxTextureIdManager::Destroy();
  }
  int32_t References() {
    const kxUiResourceEntry* e = resources_.FindEntry(kFontFile);
    return e != nullptr ? e->references : -1;
  }
  testsupport::FakeTextureServices gpu_;
  testsupport::TgbinLoadSystem sys_;
  kxUiResourceManager resources_;
};

TEST_F(UiFontLoadTest, LoadsOnceAndHoldsTheFile) {
  const int32_t before = References();
  {
    kxUiFont missing(1);
    EXPECT_FALSE(missing.LoadFont(kFontFile, "other"));
    EXPECT_EQ(missing.GetTextObject(), nullptr);
    EXPECT_FLOAT_EQ(missing.MeasureText("AB"), 0.0f);
    EXPECT_EQ(References(), before);

    kxUiFont font(1);
    ASSERT_TRUE(font.LoadFont(kFontFile, "tggame_cmn"));
    EXPECT_EQ(References(), before + 1);
    EXPECT_FALSE(font.LoadFont(kFontFile, "tggame_cmn"));
    EXPECT_EQ(References(), before + 1);
    // The builder's 32 texel cells; "i" is narrower than "W".
    font.SetText("W");
    const float wide = font.MeasureAll();
    font.SetText("i");
    EXPECT_GT(wide, font.MeasureAll());
    EXPECT_GT(font.MeasureAll(), 0.0f);
    EXPECT_FLOAT_EQ(font.GetCellHeight(), 32.0f);
    font.ReleaseFont();
    EXPECT_EQ(font.GetTextObject(), nullptr);
    EXPECT_EQ(References(), before);
    ASSERT_TRUE(font.LoadFont(kFontFile, "tggame_cmn"));
  }
  EXPECT_EQ(References(), before);
}

}  // namespace
