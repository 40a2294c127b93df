#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "zokxfloatutil.h"
#include "zokxhash.h"
#include "zokxrandom.h"
#include "zokxstrutil.h"

namespace {

TEST(NameCrc32, MatchesTheCatalogueAndTreatsEmptyInputAsZero) {
  EXPECT_EQ(NameCrc32String("123456789"), 0xFC891918u);
  EXPECT_EQ(NameCrc32String(nullptr), 0u);
  EXPECT_EQ(NameCrc32String(""), 0u);
  EXPECT_EQ(NameCrc32("abc", -5), 0u);
  EXPECT_EQ(NameCrc32("abc", 0), 0u);
  EXPECT_EQ(NameCrc32String("abc"), NameCrc32("abcdef", 3));
}

// Long names are folded eight bytes at a time: every length and alignment
// gives the register of the plain bit-by-bit definition.
TEST(NameCrc32, WordAtATimeFoldMatchesTheBitwiseDefinition) {
  const auto bitwise = [](const uint8_t* p, int32_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (int32_t i = 0; i < n; ++i) {
      crc ^= uint32_t(p[i]) << 24;
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
    }
    return crc ^ 0xFFFFFFFFu;
  };
  std::mt19937 rng(77);
  uint8_t bytes[80];
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
  for (int32_t offset = 0; offset < 8; ++offset)
    for (int32_t length = 1; length + offset <= 80; ++length)
      ASSERT_EQ(NameCrc32(bytes + offset, length), bitwise(bytes + offset, length)) << offset << " " << length;
}

TEST(NameCrc32, WideStringsHashTheirLittleEndianUtf16Bytes) {
  const unsigned char bytes[] = {0x61, 0, 0x62, 0, 0x63, 0};
  const uint32_t expected = NameCrc32(bytes, 6);
  EXPECT_EQ(NameCrc32WideString(u"abc"), expected);
  EXPECT_EQ(NameCrc32WideString(L"abc"), expected);
  EXPECT_EQ(NameCrc32WideString(static_cast<const char16_t*>(nullptr)), 0u);
  EXPECT_EQ(NameCrc32WideString(u""), 0u);
  // A character beyond 16 bits hashes as its surrogate pair in both forms.
  EXPECT_EQ(NameCrc32WideString(L"x\U0001F600"), NameCrc32WideString(u"x\U0001F600"));
  const unsigned char pair[] = {0x3D, 0xD8, 0x00, 0xDE};
  EXPECT_EQ(NameCrc32WideString(u"\U0001F600"), NameCrc32(pair, 4));
}

TEST(ChunkNameHash, KnownValues) {
  struct Case {
    const char* text;
    uint32_t hash;
  } cases[] = {
      {"", 0},
      {"a", 776},
      {"abc", 51779},
      // 0xE9 is taken as -23: shift (-23 & 7) + 2 = 3, so (uint32)(-23) << 3.
      {"\xE9", static_cast<uint32_t>(-23) << 3},
  };
  for (const Case& c : cases) EXPECT_EQ(ChunkNameHash(c.text), c.hash) << '"' << c.text << '"';
}

TEST(PointerHash, FoldsTheHighHalfIntoTheLowHalf) {
  const uintptr_t address = static_cast<uintptr_t>(0x0000123487654321ull);
  EXPECT_EQ(PointerHash(reinterpret_cast<const void*>(address)), 0x87654321u ^ 0x1234u);
}

class Random : public ::testing::Test {
 protected:
  void SetUp() override { zokxRandomResetForTest(); }
  void TearDown() override { zokxRandomResetForTest(); }
};

TEST_F(Random, UnseededFirstValueIsTheFirstOutputOfSeed5489) {
  EXPECT_EQ(zokxRandom(), 1749605806);  // 3499211612 >> 1
}

TEST_F(Random, SeededSequenceFollowsMt19937AcrossRegenerations) {
  zokxRandomSeed(0xC0FFEEu);
  std::mt19937 reference(0xC0FFEEu);
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(zokxRandom(), static_cast<int>(reference() >> 1)) << "draw " << i;
  }
}

TEST_F(Random, SeedTimeStoresItsDrawAsTheLinearState) {
  const int value = zokxRandomSeedTime();
  EXPECT_GE(value, 0);
  const uint64_t state = static_cast<uint64_t>(value) * 214013u + 2531011u;
  EXPECT_EQ(zokxRandomLcg(), state >> 16);
}

TEST_F(Random, LinearGenerators) {
  zokxRandomLcgSetState(1);
  EXPECT_EQ(zokxRandomLcg(), 41u);
  // The second generator starts at 0 and is independent of the first.
  EXPECT_EQ(zokxRandomLcg2(), static_cast<int>((2531011u >> 16) & 0x7FFF));
  zokxRandomResetForTest();
  EXPECT_FLOAT_EQ(zokxRandomLcg2Float(2.0f), 38.0f / 32767.0f * 2.0f);
  EXPECT_FLOAT_EQ(zokxRandomLcg2Range(1.0f, 3.0f),
                  3.0f - 2.0f * (((2531011ull * 214013u + 2531011u) >> 16) & 0x7FFF) / 32767.0f);
}

TEST(FloatUtil, StrictEpsilonComparisonsAndSnorm16) {
  EXPECT_TRUE(FloatNearlyEqual(1.0f, 1.0f));
  EXPECT_FALSE(FloatNearlyEqual(1.0f, 1.0f + 1.1920929e-7f)) << "the bound is strict";
  EXPECT_TRUE(FloatIsNearlyZero(-1e-8f));
  EXPECT_FALSE(FloatIsNearlyZero(1.1920929e-7f));
  EXPECT_EQ(Snorm16ToFloat(32767), 1.0f);
  EXPECT_EQ(Snorm16ToFloat(-32768), -1.0f);
  EXPECT_NEAR(Snorm16ToFloat(16384), 0.50002f, 1e-5f);
}

TEST(StrUtil, CompareSearchCopyAndAppend) {
  EXPECT_TRUE(StrEquals("abc", "abc"));
  EXPECT_FALSE(StrEquals("abc", "abcd"));
  EXPECT_FALSE(StrEquals("abc", "ABC"));
  EXPECT_TRUE(StrContains("data/LANG/x", "LANG"));
  EXPECT_TRUE(StrContains("abc", ""));
  EXPECT_FALSE(StrContains("abc", "abd"));
  char buffer[16];
  std::memset(buffer, 'x', sizeof(buffer));
  EXPECT_EQ(StrCopy(buffer, "ab"), 0);
  StrCat(buffer, "cd");
  EXPECT_STREQ(buffer, "abcd");
}

TEST(WildcardMatch, Table) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  } cases[] = {
      {"abc", "", true},    {"", "*", true},        {"", "**", true},           {"", "a", false},
      {"", "?", false},     {"abc", "abc", true},   {"abc", "ABC", false},      {"abc", "ab", false},
      {"ab", "abc", false}, {"abc", "ab*", true},   {"abc", "a?c", true},       {"abc", "?bc", true},
      {"abc", "*", true},   {"abab", "*ab", false}, {"xabcx", "*abc*", true},   {"xabc", "*abc", true},
      {"abc", "*?", false}, {"abcd", "a*d", true},  {"axxbyyd", "a*b*d", true}, {"ab", "a*b*", true},
      {"ab", "?*?", true},  {"a", "??", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.text, c.pattern), c.match) << '"' << c.text << "\" with \"" << c.pattern << '"';
  }
}

}  // namespace
