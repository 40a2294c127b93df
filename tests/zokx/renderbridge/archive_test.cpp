#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "renderbridge/zorxarchive.h"
#include "renderbridge/zorxbyteswap.h"

namespace {

struct Word final : zorxSerializable {
  uint32_t v = 0;
  void Serialize(zorxArchive& ar) override { ar << zorxSerialU32(&v); }
};

// u32, u16, 8 bytes padding, then an array of 4-byte objects.
struct Sample final : zorxSerializable {
  uint32_t a = 0;
  uint16_t b = 0;
  std::vector<Word> words;
  void Serialize(zorxArchive& ar) override {
    ar << zorxSerialU32(&a) << zorxSerialU16(&b) << zorxSerialPad(8) << zorxSerialObjectArray<Word>(&words, 4);
  }
};

TEST(Archive, U32ReadsBigEndianWithSwapAndLittleEndianWithout) {
  const uint8_t stored[4] = {0x12, 0x34, 0x56, 0x78};
  struct Case {
    int swap;
    uint32_t want;
  } cases[] = {{1, 0x12345678u}, {0, 0x78563412u}};
  for (const Case& c : cases) {
    Word w;
    ASSERT_TRUE(zorxSerializable::Load(w, stored, sizeof stored, c.swap));
    EXPECT_EQ(w.v, c.want) << "swap " << c.swap;
  }
}

TEST(Archive, SizeCountsEveryFieldAndArrayElements) {
  Sample s;
  s.words.resize(2);
  EXPECT_EQ(s.Size(), 4u + 2 + 8 + 2 + 8);  // 24
}

TEST(Archive, WriteThenReadRoundTripsWithSwapAndPadLeavesBytesUntouched) {
  Sample s;
  s.a = 0xA1B2C3D4;
  s.b = 0x0102;
  s.words.resize(2);
  s.words[0].v = 7;
  s.words[1].v = 0xDEADBEEF;
  std::vector<uint8_t> buffer(24, 0xEE);
  ASSERT_TRUE(zorxSerializable::Store(s, buffer.data(), buffer.size(), 1));
  const uint8_t head[6] = {0xA1, 0xB2, 0xC3, 0xD4, 0x01, 0x02};
  EXPECT_EQ(std::memcmp(buffer.data(), head, 6), 0);
  for (int i = 6; i < 14; ++i) EXPECT_EQ(buffer[i], 0xEE) << "pad byte " << i;
  EXPECT_EQ(buffer[14], 0x00);  // element count, big-endian
  EXPECT_EQ(buffer[15], 0x02);

  Sample r;
  r.words.resize(5);  // surplus elements go
  ASSERT_TRUE(zorxSerializable::Load(r, buffer.data(), buffer.size(), 1));
  EXPECT_EQ(r.a, s.a);
  EXPECT_EQ(r.b, s.b);
  ASSERT_EQ(r.words.size(), 2u);
  EXPECT_EQ(r.words[1].v, 0xDEADBEEFu);
}

// The archive is bounded by its block: every cut of a valid block fails the
// read, and fields past the cut keep their values.
TEST(Archive, ReadsStopAtTheEndOfTheBlock) {
  Sample s;
  s.a = 1;
  s.b = 2;
  s.words.resize(2);
  std::vector<uint8_t> buffer(24);
  ASSERT_TRUE(zorxSerializable::Store(s, buffer.data(), buffer.size(), 0));
  for (size_t cut = 0; cut < buffer.size(); ++cut) {
    Sample r;
    r.b = 0x7777;
    EXPECT_FALSE(zorxSerializable::Load(r, buffer.data(), cut, 0)) << "cut " << cut;
    if (cut < 6) {
      EXPECT_EQ(r.b, 0x7777) << "cut " << cut;
    }
  }
  // Writing into a block that is too small fails too.
  EXPECT_FALSE(zorxSerializable::Store(s, buffer.data(), 23, 0));
}

TEST(Archive, ArrayCountBeyondTheBlockIsRefusedBeforeResizing) {
  // Count 0xFFFF with 4-byte elements but only 8 bytes behind it.
  std::vector<uint8_t> block = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8};
  Sample r;
  EXPECT_FALSE(zorxSerializable::Load(r, block.data(), block.size(), 1));
  EXPECT_TRUE(r.words.empty());
}

TEST(Archive, ReverseCopyAndWordSwaps) {
  const uint8_t src[5] = {1, 2, 3, 4, 5};
  uint8_t dst[5] = {};
  EXPECT_EQ(zorxReverseCopy(dst, src, 5), 5u);
  const uint8_t want[5] = {5, 4, 3, 2, 1};
  EXPECT_EQ(std::memcmp(dst, want, 5), 0);

  EXPECT_EQ(zorxByteSwap32(0x11223344u), 0x44332211u);
  // 11 words: eight in the first step, three singly; the twelfth stays.
  std::vector<uint32_t> words(12);
  for (uint32_t i = 0; i < 12; ++i) words[i] = 0x01020300u + i;
  zorxByteSwap32Array(words.data(), 11);
  for (uint32_t i = 0; i < 11; ++i) EXPECT_EQ(words[i], zorxByteSwap32(0x01020300u + i)) << i;
  EXPECT_EQ(words[11], 0x0102030Bu);
  zorxByteSwap32Array(words.data(), 0);
  EXPECT_EQ(words[0], zorxByteSwap32(0x01020300u));
}

}  // namespace
