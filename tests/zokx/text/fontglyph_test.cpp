// Glyph lookup in font glyph tables, UTF-8 handling, conversion of
// code-page 932 strings and the run-record pool.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "zokxfont2param.h"
#include "zokxfontglyph.h"
#include "zotbuilder.h"

using testsupport::GlyphSpec;
using testsupport::GlyphTable;

TEST(FontGlyph, FindsGlyphsByCode) {
  std::vector<GlyphSpec> glyphs;
  for (uint16_t c : {0x41, 0x42, 0x43, 0x7A, 0x3042, 0x3044, 0x3046, 0x30A2})
    glyphs.push_back({c, c, 0, 0, 0, 0, 8, 9});
  const std::vector<uint8_t> t = GlyphTable(glyphs, 24, false);
  ASSERT_TRUE(zokxGlyphTableFits(t.data(), static_cast<uint32_t>(t.size())));
  EXPECT_EQ(zokxGlyphTableFontSize(t.data()), 24u);
  for (const GlyphSpec& g : glyphs) {
    const zokxFontGlyph* f = zokxFontFindGlyph(t.data(), g.code);
    ASSERT_NE(f, nullptr) << std::hex << g.code;
    EXPECT_EQ(f->u, g.code);
  }
  // Codes above U+FFFF use their low 16 bits.
  ASSERT_NE(zokxFontFindGlyph(t.data(), 0x10041), nullptr);
  EXPECT_EQ(zokxFontFindGlyph(t.data(), 0x10041)->u, 0x41);
  struct Missing {
    const char* why;
    uint32_t code;
  };
  for (const Missing& m :
       {Missing{"low byte absent", 0x44}, Missing{"between glyphs", 0x3043},
        Missing{"high byte without glyphs", 0x2000}, Missing{"past the last", 0xFFFF}, Missing{"zero", 0}}) {
    EXPECT_EQ(zokxFontFindGlyph(t.data(), m.code), nullptr) << m.why;
  }
}

TEST(FontGlyph, SearchStaysInsideTheTable) {
  // A table whose first-glyph indexes and search distances point far past
  // its glyphs: every probe is clamped to the records.
  std::vector<uint8_t> t = GlyphTable({{0x41}, {0x42}, {0x141}}, 16, false);
  const int32_t far = 1000;
  for (int h : {0, 1, 2}) std::memcpy(t.data() + 80 + 4 * h, &far, 4);
  for (uint32_t g = 0; g < 3; ++g) {
    t[1104 + 32 * g + 24] = 255;  // backward
    t[1104 + 32 * g + 25] = 255;  // forward
  }
  std::vector<uint8_t> exact(t);
  exact.shrink_to_fit();
  EXPECT_EQ(zokxFontFindGlyph(exact.data(), 0x141) != nullptr, true);
  EXPECT_EQ(zokxFontFindGlyph(exact.data(), 0x43), nullptr);
  const int32_t negative = -500;
  std::memcpy(exact.data() + 80 + 4, &negative, 4);
  EXPECT_EQ(zokxFontFindGlyph(exact.data(), 0x141), nullptr);
  // The table check: 1104 + 32 x count bytes must be there.
  EXPECT_TRUE(zokxGlyphTableFits(t.data(), static_cast<uint32_t>(t.size())));
  EXPECT_FALSE(zokxGlyphTableFits(t.data(), static_cast<uint32_t>(t.size() - 1)));
  const uint32_t huge = 0x08000000;
  std::memcpy(t.data() + 8, &huge, 4);
  EXPECT_FALSE(zokxGlyphTableFits(t.data(), static_cast<uint32_t>(t.size())));
  EXPECT_FALSE(zokxGlyphTableFits(t.data(), 1000));
}

TEST(FontGlyph, Utf8LengthsAndBoundedDecoding) {
  struct Case {
    const char* text;
    uint32_t available;
    uint32_t length, consumed, code;
  };
  const Case cases[] = {
      {"A", 1, 1, 1, 0x41},
      {"\xC3\xA9", 2, 2, 2, 0xE9},
      {"\xE3\x81\x82", 3, 3, 3, 0x3042},
      {"\xF0\x9F\x98\x80", 4, 4, 4, 0x1F600},
      {"\x80", 1, 0, 1, 0},
      {"\xC1\x81", 2, 0, 1, 0},
      {"\xF8\x88\x80\x80\x80", 5, 0, 1, 0},
      // A sequence longer than the text is not read past its end.
      {"\xE3\x81", 2, 3, 2, 0},
      {"\xF0", 1, 4, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(zokxUtf8CharLength(c.text), c.length);
    std::vector<char> exact(c.text, c.text + c.available);
    uint32_t consumed = 99;
    EXPECT_EQ(zokxUtf8Decode(exact.data(), c.available, &consumed), c.code);
    EXPECT_EQ(consumed, c.consumed);
  }
  EXPECT_EQ(zokxUtf8CharLength(nullptr), 0u);
  const std::vector<uint8_t> t = GlyphTable({{0x3042, 5}}, 16, false);
  uint32_t n = 0;
  const zokxFontGlyph* g = zokxFontFindGlyphByChar(t.data(), "\xE3\x81\x82", 3, &n);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->u, 5);
  EXPECT_EQ(n, 3u);
}

TEST(Cp932, GeneratedTablesHoldTheMappedCodes) {
  EXPECT_EQ(zokxCp932TableSize(0), 4982u);
  EXPECT_EQ(zokxCp932TableSize(1), 2742u);
  struct Case {
    uint16_t code, unicode;
  };
  for (const Case& c :
       {Case{0x82A0, 0x3042}, Case{0x8140, 0x3000}, Case{0x889F, 0x4E9C}, Case{0x8740, 0x2460} /* NEC extension */,
        Case{0xFA40, 0x2170} /* IBM extension */, Case{0xF040, 0} /* user area left out */, Case{0x8200, 0}}) {
    EXPECT_EQ(zokxCp932ToUnicode(c.code), c.unicode) << std::hex << c.code;
  }
}

TEST(Cp932, ConvertToUtf8) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"ascii", "Hello", "Hello"},
      {"utf-8 unchanged", "\xE3\x81\x82\xC3\xA9", "\xE3\x81\x82\xC3\xA9"},
      {"hiragana a", "\x82\xA0", "\xE3\x81\x82"},
      {"single byte 0xB1 is U+00B1", "A\xB1", "A\xC2\xB1"},
      {"shift-jis with ascii", "x\x82\xA0y", "x\xE3\x81\x82y"},
      {"code without mapping ends the text", "a\x82\x40z", "a"},
      {"neither", "a\x80\xFF", "a??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char buf[64];
    EXPECT_EQ(zokxConvertToUtf8(buf, sizeof buf, c.in.c_str()), c.out.size());
    EXPECT_EQ(std::string(buf), c.out);
  }
  // Long texts keep size - 1 bytes; a character that does not fit ends it.
  const std::string plain(5000, 'q');
  std::vector<char> big(4096);
  EXPECT_EQ(zokxConvertToUtf8(big.data(), 4096, plain.c_str()), 4095u);
  EXPECT_EQ(big[4095], '\0');
  char small[5];
  EXPECT_EQ(zokxConvertToUtf8(small, sizeof small, "a\x82\xA0\x82\xA0"), 4u);
  EXPECT_STREQ(small, "a\xE3\x81\x82");
  EXPECT_EQ(zokxConvertToUtf8(small, 0, "abc"), 0u);
}

TEST(Font2ParamPool, RecordsComeFromThePoolThenFromTheHeap) {
  zokxFont2ParamManager::Create(3);
  zokxFont2ParamManager* pool = zokxFont2ParamManager::Get();
  ASSERT_NE(pool, nullptr);
  zokxFont2ParamManager::Create(10);  // an existing pool stays
  EXPECT_EQ(pool->GetCount(), 3u);
  std::vector<zokxFont2Param*> r;
  for (int i = 0; i < 4; ++i) r.push_back(zokxFont2ParamManager::Allocate());
  EXPECT_EQ(pool->GetFreeCount(), 0u);
  // The last record is handed out first.
  EXPECT_GT(r[0], r[1]);
  for (zokxFont2Param* p : r) {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, 0);
    EXPECT_EQ(p->value, -1);
    EXPECT_EQ(p->alpha, 1.0f);
    EXPECT_EQ(p->rangeFirst, -1);
    EXPECT_EQ(p->glyph, nullptr);
  }
  r[0]->value = 5;
  zokxFont2ParamManager::Release(r[3]);  // from the heap: freed
  EXPECT_EQ(pool->GetFreeCount(), 0u);
  zokxFont2ParamManager::Release(r[0]);
  zokxFont2ParamManager::Release(r[0]);  // a second release is ignored
  EXPECT_EQ(pool->GetFreeCount(), 1u);
  zokxFont2Param* again = zokxFont2ParamManager::Allocate();
  EXPECT_EQ(again, r[0]);
  EXPECT_EQ(again->value, -1);
  zokxFont2ParamManager::Destroy();
  EXPECT_EQ(zokxFont2ParamManager::Get(), nullptr);
}
