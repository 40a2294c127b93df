#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "renderbridge/zorxshaderpackage.h"
#include "zop4builder.h"

namespace {

std::vector<uint8_t> Bytes(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(seed + i);
  return v;
}

TEST(ShaderPackage, EntriesAndBlobsAreReadInStoredOrder) {
  Zop4Builder b;
  b.shaders = {{0x7F00F, Bytes(100, 1), Bytes(40, 2)}, {12, Bytes(8, 3), Bytes(8, 4)}};
  std::vector<uint8_t> block = b.Build();
  ASSERT_EQ(block.size(), 196u);  // 16 + 152 + 28
  zorxShaderPackage p;
  ASSERT_TRUE(zorxSerializable::Load(p, block.data(), block.size(), 0));
  EXPECT_FALSE(p.IsInvalid());
  EXPECT_EQ(p.Size(), 196u);
  ASSERT_EQ(p.entries.size(), 2u);
  EXPECT_EQ(p.entries[0].id, 0x7F00Fu);
  ASSERT_EQ(p.entries[0].vertex.size, 100u);
  EXPECT_EQ(std::memcmp(p.entries[0].vertex.data, b.shaders[0].vertex.data(), 100), 0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p.entries[0].pixel.data) % 16, 0u);
  EXPECT_EQ(p.entries[1].id, 12u);
  EXPECT_EQ(std::memcmp(p.entries[1].pixel.data, b.shaders[1].pixel.data(), 8), 0);
}

// The word at offset 10 is the CRC-32 of everything after it: the built
// package matches it, a byte changed anywhere behind the header does not.
TEST(ShaderPackage, CheckWordCoversEveryByteOfTheEntries) {
  Zop4Builder b;
  b.shaders = {{7, Bytes(24, 5), Bytes(40, 9)}, {8, {}, Bytes(3, 1)}};
  const std::vector<uint8_t> good = b.Build();
  uint32_t stored = 0;
  std::memcpy(&stored, good.data() + 10, 4);
  EXPECT_EQ(stored, zorxShaderPackage::CheckWord(good.data(), good.size()));
  zorxShaderPackage p;
  ASSERT_TRUE(zorxSerializable::Load(p, good.data(), good.size(), 0));
  EXPECT_TRUE(p.MatchesCheckWord(good.data()));
  for (size_t at = 15; at < good.size(); ++at) {
    std::vector<uint8_t> damaged = good;
    damaged[at] ^= 0x10;
    zorxShaderPackage q;
    // (a changed size may make the block unreadable before its check)
    if (!zorxSerializable::Load(q, damaged.data(), damaged.size(), 0)) continue;
    EXPECT_FALSE(q.MatchesCheckWord(damaged.data())) << "byte " << at;
  }
}

TEST(ShaderPackage, EmptyBlobsTakeTwelveBytesAndHoldNoData) {
  Zop4Builder b;
  b.shaders = {{5, {}, {}}};
  std::vector<uint8_t> block = b.Build();
  zorxShaderPackage p;
  ASSERT_TRUE(zorxSerializable::Load(p, block.data(), block.size(), 0));
  ASSERT_EQ(p.entries.size(), 1u);
  EXPECT_EQ(p.entries[0].Size(), 12u);
  EXPECT_EQ(p.entries[0].vertex.data, nullptr);
  EXPECT_EQ(p.entries[0].pixel.data, nullptr);
}

// A wrong tag, version or second byte: only the 14-byte header is read.
TEST(ShaderPackage, HeaderChecksRejectThePackageBeforeTheEntries) {
  struct Case {
    const char* name;
    const char* tag;
    uint8_t version, second;
  } cases[] = {{"version 2", "ZOP4", 2, 0}, {"second byte 1", "ZOP4", 3, 1}, {"tag", "ZOP3", 3, 0}};
  for (const Case& c : cases) {
    Zop4Builder b;
    std::memcpy(b.tag, c.tag, 4);
    b.version = c.version;
    b.second = c.second;
    b.shaders = {{1, Bytes(4, 0), Bytes(4, 0)}};
    std::vector<uint8_t> block = b.Build();
    zorxShaderPackage p;
    zorxSerializable::Load(p, block.data(), block.size(), 0);
    EXPECT_TRUE(p.IsInvalid()) << c.name;
    EXPECT_TRUE(p.entries.empty()) << c.name;
  }
}

TEST(ShaderPackage, BlobSizesAndCountsBeyondTheBlockAreRefused) {
  Zop4Builder b;
  b.shaders = {{1, Bytes(16, 0), Bytes(16, 0)}};
  const std::vector<uint8_t> good = b.Build();
  struct Lie {
    const char* name;
    size_t at;
    uint32_t value;
    size_t width;
  } lies[] = {{"entry count", 14, 0x0100, 2}, {"vertex size", 20, 0x7FFFFFF0, 4}, {"pixel size", 40, 17, 4}};
  for (const Lie& l : lies) {
    std::vector<uint8_t> block = good;
    std::memcpy(block.data() + l.at, &l.value, l.width);
    zorxShaderPackage p;
    EXPECT_FALSE(zorxSerializable::Load(p, block.data(), block.size(), 0)) << l.name;
  }
  for (size_t cut = 14; cut < good.size(); cut += 3) {
    zorxShaderPackage p;
    EXPECT_FALSE(zorxSerializable::Load(p, good.data(), cut, 0)) << "cut " << cut;
  }
}

}  // namespace
