#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "std/zokxstring.h"

namespace {

TEST(StrReplaceAll, ReplacesLeftToRight) {
  struct Case {
    const char* source;
    const char* from;
    const char* to;
    const char* expected;
  };
  const Case cases[] = {
      {"a.b.c", ".", "..", "a..b..c"},
      {"aaa", "aa", "b", "ba"},  // scan continues behind the match
      {"data/PLAT/x/PLAT/", "/PLAT/", "/win/", "data/win/x/win/"},
      {"abc", "", "zz", "abc"},  // empty pattern copies unchanged
      {"abc", "abcd", "z", "abc"},
      {"", "a", "b", ""},
      {"xyx", "x", "", "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    char buffer[128];
    EXPECT_EQ(StrReplaceAll(c.source, c.from, c.to, buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, c.expected);
  }
}

TEST(StrReplaceAll, NeverWritesPastTheCapacity) {
  struct Case {
    const char* source;
    const char* from;
    const char* to;
    size_t capacity;
    const char* expected;
  };
  const Case cases[] = {
      {"a.b.c", ".", "..", 4, "a.."},  // cut inside a replacement
      {"abcdef", "x", "y", 4, "abc"},  // cut inside the copied text
      {"abc", "b", "XYZ", 1, ""},      // room for the terminator only
      {"a.b", ".", "..", 5, "a..b"},   // exactly fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    StrReplaceAll(c.source, c.from, c.to, buffer, c.capacity);
    EXPECT_STREQ(buffer, c.expected);
    for (size_t i = c.capacity; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
  }
  char untouched = '#';
  StrReplaceAll("abc", "b", "c", &untouched, 0);
  EXPECT_EQ(untouched, '#');
}

TEST(ZokxStringReplaceAll, NeverSearchesInsertedText) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  const Case cases[] = {
      {"aa", "a", "aa", "aaaa"}, {"a.b.c", ".", "..", "a..b..c"}, {"hello", "", "x", "hello"},
      {"abab", "ab", "", ""},    {"xyz", "q", "r", "xyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    zokxString s(c.text);
    s.ReplaceAll(c.from, c.to);
    EXPECT_EQ(s, c.expected);
  }
}

}  // namespace
