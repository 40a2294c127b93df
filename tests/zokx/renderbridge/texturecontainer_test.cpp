#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "renderbridge/zokxzotformat.h"
#include "renderbridge/zorxtexturecontainer.h"
#include "zotbuilder.h"
#include "ztp3builder.h"

namespace {

std::vector<uint8_t> Counting(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i * 7 + 1);
  return v;
}

// The bridge tests' container builder writes, byte for byte, what the
// engine's builder writes (native) and what the engine converts it to for a
// file (big-endian), so both sides are tested against one layout.
TEST(TextureContainer, TestBuilderWritesTheEngineLayout) {
  struct Case {
    const char* name;
    uint8_t format;
    uint16_t width, height;
    uint8_t mips;
    bool cube;
  } cases[] = {{"code 14, 4x2, 3 levels", 14, 4, 2, 3, false},
               {"code 8 cube, 2x2, 2 levels", 8, 2, 2, 2, true},
               {"code 0 (BC1), 16x16, 5 levels", 0, 16, 16, 5, false},
               {"code 17, 1x1, 1 level", 17, 1, 1, 1, false}};
  std::vector<Ztp3Texture> tests;
  std::vector<testsupport::ZotTexture> engine;
  uint32_t id = 0x100;
  for (const Case& k : cases) {
    Ztp3Texture t;
    t.format = k.format;
    t.width = k.width;
    t.height = k.height;
    t.mipCount = k.mips;
    t.cube = k.cube;
    t.id = ++id;
    testsupport::ZotTexture z;
    z.id = t.id;
    z.width = k.width;
    z.height = k.height;
    z.format = k.format;
    z.cube = k.cube;
    z.mips = k.mips;
    z.levels.resize(k.mips);
    // Distinct bytes per face and level; the engine takes level after level,
    // each holding its faces, the test builder face after face.
    const uint32_t faces = k.cube ? 6 : 1;
    for (uint32_t f = 0; f < faces; ++f)
      for (uint32_t m = 0; m < k.mips; ++m)
        for (uint32_t i = 0; i < Ztp3LevelSize(k.format, k.width, k.height, m); ++i)
          t.pixels.push_back(uint8_t(0x40 * f + 0x10 * m + i));
    for (uint32_t m = 0; m < k.mips; ++m)
      for (uint32_t f = 0; f < faces; ++f)
        for (uint32_t i = 0; i < Ztp3LevelSize(k.format, k.width, k.height, m); ++i)
          z.levels[m].push_back(uint8_t(0x40 * f + 0x10 * m + i));
    tests.push_back(t);
    engine.push_back(z);
  }
  const std::vector<uint8_t> native = testsupport::ZotNative(0, engine);
  std::vector<uint8_t> file = native;
  ASSERT_TRUE(zokxZotConvertToNative(file.data(), uint32_t(file.size()), false));
  Ztp3Builder b;
  b.textures = tests;
  b.bigEndian = false;
  EXPECT_EQ(b.Build(), native);
  b.bigEndian = true;
  EXPECT_EQ(b.Build(), file);
}

TEST(TextureContainer, EmptyContainerReadsItsHeaderOnly) {
  Ztp3Builder b;
  std::vector<uint8_t> block = b.Build();
  ASSERT_EQ(block.size(), 16u);
  zorxTextureContainer c;
  ASSERT_TRUE(zorxSerializable::Load(c, block.data(), block.size(), 1));
  EXPECT_EQ(std::memcmp(c.tag, "ZTP3", 4), 0);
  EXPECT_EQ(c.textureCount, 0);
  EXPECT_TRUE(c.entries.empty());
}

// Where the pixel data starts behind the entry header, for both byte orders:
// header 48 (+16 face values for a cube map, + the padded mip table), then the
// two 16-byte tagged blocks.
TEST(TextureContainer, PixelDataFollowsTheTablesAtTheStoredOffsets) {
  struct Case {
    const char* name;
    uint8_t mips;
    bool cube;
    size_t pixelOffset;
  } cases[] = {{"one level", 1, false, 80},
               {"three levels, cube", 3, true, 112},
               {"two levels", 2, false, 96},
               {"seven levels", 7, false, 112}};
  for (bool big : {true, false}) {
    for (const Case& k : cases) {
      Ztp3Builder b;
      b.bigEndian = big;
      Ztp3Texture t;
      t.format = 14;
      t.width = 64;
      t.height = 64;
      t.mipCount = k.mips;
      t.cube = k.cube;
      t.id = 0x12345;
      t.mipSizes = {0x100, 0x40, 0x10, 8, 4, 2, 1};
      t.mipSizes.resize(k.mips);
      t.pixels = Counting(96);
      t.storedAsGiven = true;
      b.textures = {t, t};
      std::vector<uint8_t> block = b.Build();
      ASSERT_EQ(b.pixelOffsets[0] - b.entryOffsets[0], k.pixelOffset) << k.name;

      zorxTextureContainer c;
      ASSERT_TRUE(zorxSerializable::Load(c, block.data(), block.size(), big ? 1 : 0)) << k.name;
      ASSERT_EQ(c.entries.size(), 2u);
      for (const zorxTextureContainerEntry& e : c.entries) {
        EXPECT_EQ(e.width, 64);
        EXPECT_EQ(e.mipCount, k.mips);
        EXPECT_EQ(e.IsCube(), k.cube);
        EXPECT_EQ(e.TextureId(), 0x12345u);
        EXPECT_EQ(e.pixelDataSize, 96u);
        EXPECT_EQ(e.headerSize, k.pixelOffset) << k.name;
        if (k.mips > 1) {
          EXPECT_EQ(e.mipSizes, t.mipSizes) << k.name;
        }
        if (k.cube) {
          EXPECT_EQ(e.faceValues[1], 64u * 64 * 4);  // level 0's size of one face
        }
      }
      // The stored bytes at the offset are the entry's pixel data.
      EXPECT_EQ(std::memcmp(c.entries[1].Pixels(), block.data() + b.pixelOffsets[1], 96), 0) << k.name;
      c.ReleasePixels();
      EXPECT_EQ(c.entries[0].Pixels(), nullptr);
    }
  }
}

// The data begins at the header size plus the data offset, and the next
// entry at the entry's start plus its total size, wherever the id block
// ends; an entry whose data would begin inside its blocks or run past its
// total size is refused.
TEST(TextureContainer, DataAndNextEntryAreFoundByTheStoredSizes) {
  Ztp3Builder b;
  b.bigEndian = false;
  Ztp3Texture first;
  first.id = 7;
  first.pixels = Counting(64);
  Ztp3Texture second;
  second.id = 9;
  second.pixels = Counting(64);
  b.textures = {first, second};
  const std::vector<uint8_t> plain = b.Build();
  const size_t entry = b.entryOffsets[0], data = b.pixelOffsets[0], next = b.entryOffsets[1];
  auto add32 = [](std::vector<uint8_t>& v, size_t at, int32_t d) {
    uint32_t x;
    std::memcpy(&x, v.data() + at, 4);
    x += d;
    std::memcpy(v.data() + at, &x, 4);
  };
  auto add16 = [](std::vector<uint8_t>& v, size_t at, int16_t d) {
    uint16_t x;
    std::memcpy(&x, v.data() + at, 2);
    x = uint16_t(x + d);
    std::memcpy(v.data() + at, &x, 2);
  };
  struct Case {
    const char* name;
    size_t gapAt;        // 16 junk bytes inserted here
    int16_t headerSize;  // added to the header size
    int32_t dataOffset;  // added to the data offset
    int32_t total;       // added to the total size
    bool reads;
  } cases[] = {
      {"gap before the data, data offset", data, 0, 16, 16, true},
      {"gap before the data, header size", data, 16, 0, 16, true},
      {"gap behind the data, total size", next, 0, 0, 16, true},
      {"header size inside the blocks", SIZE_MAX, -32, 0, 0, false},
      {"total size short of the data", SIZE_MAX, 0, 0, -16, false},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> block = plain;
    if (k.gapAt != SIZE_MAX) block.insert(block.begin() + std::ptrdiff_t(k.gapAt), 16, 0xEE);
    add16(block, entry + 12, k.headerSize);
    add32(block, entry + 32, k.dataOffset);
    add32(block, entry + 0, k.total);
    zorxTextureContainer c;
    const bool read = zorxSerializable::Load(c, block.data(), block.size(), 0);
    ASSERT_EQ(read, k.reads) << k.name;
    if (!read) continue;
    ASSERT_EQ(c.entries.size(), 2u);
    EXPECT_EQ(std::vector<uint8_t>(c.entries[0].Pixels(), c.entries[0].Pixels() + 64), first.pixels) << k.name;
    EXPECT_EQ(c.entries[1].TextureId(), 9u) << k.name;
    EXPECT_EQ(std::vector<uint8_t>(c.entries[1].Pixels(), c.entries[1].Pixels() + 64), second.pixels) << k.name;
  }
}

TEST(TextureContainer, SwapFlagReadsBigEndianFields) {
  Ztp3Builder b;
  Ztp3Texture t;
  t.width = 128;  // stored 00 80
  t.height = 2;
  t.pixels.assign(128 * 2 * 4, 0);
  b.textures = {t};
  std::vector<uint8_t> block = b.Build();
  EXPECT_EQ(block[16 + 20], 0x00);
  EXPECT_EQ(block[16 + 21], 0x80);
  zorxTextureContainer swapped, asStored;
  ASSERT_TRUE(zorxSerializable::Load(swapped, block.data(), block.size(), 1));
  EXPECT_EQ(swapped.entries[0].width, 128);
  // Read without reversal the sizes are nonsense and the pixel data runs
  // past the block: refused.
  EXPECT_FALSE(zorxSerializable::Load(asStored, block.data(), block.size(), 0));
}

// Counts and sizes are checked against the block: a cut anywhere, a texture
// count beyond the entries present, and a pixel size beyond the block all fail
// without reading or allocating past the end.
TEST(TextureContainer, TruncatedOrLyingContainersAreRefused) {
  Ztp3Builder b;
  Ztp3Texture t;
  t.mipCount = 3;
  t.pixels = Counting(84);
  b.textures = {t};
  const std::vector<uint8_t> good = b.Build();
  for (size_t cut = 0; cut < good.size(); cut += 5) {
    zorxTextureContainer c;
    EXPECT_FALSE(zorxSerializable::Load(c, good.data(), cut, 1)) << "cut " << cut;
  }
  struct Lie {
    const char* name;
    size_t at;
    std::vector<uint8_t> bytes;
  } lies[] = {{"texture count", 6, {0x00, 0x02}},
              {"pixel data size", 16 + 8, {0xFF, 0xFF, 0xFF, 0xF0}},
              {"mip count", 16 + 17, {0xFF}}};
  for (const Lie& l : lies) {
    std::vector<uint8_t> block = good;
    std::memcpy(block.data() + l.at, l.bytes.data(), l.bytes.size());
    zorxTextureContainer c;
    EXPECT_FALSE(zorxSerializable::Load(c, block.data(), block.size(), 1)) << l.name;
  }
}

}  // namespace
