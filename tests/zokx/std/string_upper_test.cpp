#include <gtest/gtest.h>

#include "std/zokxstring.h"
#include "zokxhash.h"

namespace {

TEST(StringToUpper, OnlyAsciiLettersChange) {
  struct Case {
    const char* text;
    const char* upper;
  } const cases[] = {
      {"", ""},
      {"guard_ch", "GUARD_CH"},
      {"Mixed09zZ", "MIXED09ZZ"},
      {"a-b c{`}", "A-B C{`}"},
      {"caf\xc3\xa9", "CAF\xc3\xa9"},  // bytes from 0x80 up stay
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(StringToUpper(zokxString(c.text)).c_str(), c.upper) << c.text;
  }
}

TEST(StringToUpperCrc32, UpperCasesInPlaceAndHashesNonEmptyStrings) {
  zokxString text("Near");
  uint32_t key = 7;
  EXPECT_EQ(StringToUpperCrc32(text, &key), 1);
  EXPECT_STREQ(text.c_str(), "NEAR");
  EXPECT_EQ(key, NameCrc32String("NEAR"));

  zokxString empty;
  key = 7;
  EXPECT_EQ(StringToUpperCrc32(empty, &key), 0);
  EXPECT_EQ(key, 7u);
}

}  // namespace
