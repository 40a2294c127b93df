#include "text/rxstring.h"
#include "text/rxtextconverter.h"
#include "text/rxutf8.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {
const char kAEB[] =
    "a\xC3\xA9"
    "b";  // a, e-acute, b

TEST(RxUtf8, SequenceLengthAndDecode) {
  struct Case {
    const char* bytes;
    int length;
    std::uint32_t codePoint;
  };
  const Case cases[] = {
      {"A", 1, 0x41},
      {"\xC3\xA9", 2, 0xE9},
      {"\xE6\x97\xA5", 3, 0x65E5},
      {"\xF0\x9F\x98\x80", 4, 0x1F600},
      {"\x80", 0, 0},
      {"\xC1\x81", 0, 0},
      {"\xF8", 0, 0},
      {"\xFF", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rxUtf8SequenceLength(c.bytes), c.length) << std::hex << (0xFF & c.bytes[0]);
    EXPECT_EQ(rxUtf8Decode(c.bytes), c.codePoint) << std::hex << (0xFF & c.bytes[0]);
  }
  EXPECT_EQ(rxUtf8SequenceLength(nullptr), 0);
}

TEST(RxUtf8, LengthCountsCharactersAndFailsOnInvalidLeadBytes) {
  EXPECT_EQ(rxUtf8Length("\xE6\x97\xA5"), 1);
  EXPECT_EQ(rxUtf8Length(kAEB), 3);
  EXPECT_EQ(rxUtf8Length("a\xFF"
                         "c"),
            -1);
  EXPECT_EQ(rxUtf8Length("ab\x80"), -1);
  EXPECT_EQ(rxUtf8Length(""), 0);
  EXPECT_EQ(rxUtf8Length(nullptr), 0);
}

TEST(RxUtf8, AdvanceMovesByWholeCharacters) {
  const std::size_t n = sizeof(kAEB) - 1;  // 4 bytes
  struct Case {
    std::size_t from;
    std::int32_t by;
    std::size_t to;
  };
  const Case cases[] = {
      {0, 1, 1},  {0, 2, 3},  {0, 3, 4},  {0, 9, 4},               // forward, clamped to the length
      {4, -1, 3}, {4, -2, 1}, {3, -1, 1}, {4, -3, 0}, {4, -9, 0},  // back over e-acute
      {1, 0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(rxUtf8Advance(kAEB, n, c.from, c.by), c.to) << c.from << " by " << c.by;
  const char bad[] =
      "ab\xFF"
      "cd";
  EXPECT_EQ(rxUtf8Advance(bad, 5, 0, 4), 2u) << "stops at an invalid lead byte";
}

TEST(RxString, LeftRightCharCountAndReplaceAll) {
  const rxString s(kAEB);
  EXPECT_EQ(s.Left(2), "a\xC3\xA9");
  EXPECT_EQ(s.Left(2).size(), 3u);
  EXPECT_EQ(s.Right(1), "b");
  EXPECT_EQ(s.Right(2),
            "\xC3\xA9"
            "b");
  EXPECT_EQ(s.Left(10), s);
  EXPECT_EQ(s.Right(10), s);
  EXPECT_EQ(s.Left(0), "");
  EXPECT_EQ(s.CharCount(), 3);

  rxString r("aXbXXc");
  EXPECT_EQ(r.ReplaceAll("X", "XX"), 3u) << "scans on after each replacement";
  EXPECT_EQ(r, "aXXbXXXXc");
  EXPECT_EQ(r.ReplaceAll("", "y"), 0u);
}

TEST(RxString, FormatUsesTheCLocaleAndCutsLongResults) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  // A locale with a decimal comma, when the system has one.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(rxFormatString("%.2f|%d|%s", 1.5, 42, "x"), "1.50|42|x");
  if (comma) std::setlocale(LC_NUMERIC, saved.c_str());

  const std::string big(20000, 'z');
  EXPECT_EQ(rxFormatString("%s", big.c_str()).size(), 10239u);

  EXPECT_EQ(rxParseUInt64("0x1F"), 31u);
  EXPECT_EQ(rxParseUInt64("017"), 15u);
  EXPECT_EQ(rxParseUInt64("18446744073709551615"), 18446744073709551615ull);
  EXPECT_EQ(rxParseUInt64(nullptr), 0u);
}

TEST(RxTextConverter, ConvertsBetweenUtf8AndUtf16) {
  rxTextConverter conv;
  const char utf8[] = "A\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // A, e-acute, a CJK character, an emoji
  const std::u16string wide = conv.ToWide(utf8);
  EXPECT_EQ(wide, (std::u16string{u'A', 0xE9, 0x65E5, 0xD83D, 0xDE00}));
  EXPECT_STREQ(conv.ToUtf8(wide.c_str()), utf8);
  EXPECT_STREQ(conv.WideToMultiByte(wide.c_str()), utf8);
  EXPECT_STREQ(conv.Utf8ToMultiByte(utf8), utf8);

  // Invalid input becomes U+FFFD; empty and null inputs give empty strings.
  EXPECT_EQ(std::u16string(conv.ToWide("a\xFF"
                                       "b")),
            (std::u16string{u'a', 0xFFFD, u'b'}));
  EXPECT_STREQ(conv.Utf8ToMultiByte("a\xFF"), "a\xEF\xBF\xBD");
  const char16_t lone[] = {0xD800, u'x', 0};
  EXPECT_STREQ(conv.ToUtf8(lone), "\xEF\xBF\xBDx");
  EXPECT_STREQ(conv.ToUtf8(nullptr), "");
  EXPECT_EQ(conv.ToWide(nullptr)[0], 0);
  EXPECT_EQ(conv.ToWide("")[0], 0);
}

TEST(RxTextConverter, WideBufferKeepsItsCount) {
  char16_t* buffer = rxWideBuffer::Create(5);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(rxWideBuffer::Count(buffer), 5u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer) % 16, 0u);
  for (int i = 0; i < 5; ++i) buffer[i] = static_cast<char16_t>(u'a' + i);
  rxWideBuffer::Destroy(buffer);
}
}  // namespace
