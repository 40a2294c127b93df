#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "renderbridge/zorxtexturecontainer.h"
#include "renderbridge/zorxtextureimage.h"
#include "ztp3builder.h"

namespace {

// Reads the first entry of a container built from one texture.
zorxTextureContainerEntry ReadOne(const Ztp3Texture& t, bool bigEndian) {
  Ztp3Builder b;
  b.bigEndian = bigEndian;
  b.textures = {t};
  std::vector<uint8_t> block = b.Build();
  zorxTextureContainer c;
  EXPECT_TRUE(zorxSerializable::Load(c, block.data(), block.size(), bigEndian ? 1 : 0));
  return std::move(c.entries.at(0));
}

TEST(TextureImage, FormatTable) {
  const std::pair<uint32_t, uint32_t> rows[] = {{0, 49},  {1, 51}, {2, 53}, {3, 0},   {5, 47},  {6, 60},  {7, 69},
                                                {8, 59},  {9, 33}, {10, 0}, {11, 39}, {13, 60}, {14, 61}, {16, 30},
                                                {18, 24}, {19, 7}, {20, 1}, {21, 0},  {22, 0},  {255, 0}};
  for (auto [code, engine] : rows) EXPECT_EQ(zorxEngineFormatOfCode(code), engine) << "code " << code;
}

TEST(TextureImage, QualityLevelFromLoadFlags) {
  const std::pair<uint32_t, uint32_t> rows[] = {{0, 0},    {1, 0},     {0x40, 1}, {0x80, 2},
                                                {0xC0, 2}, {0x100, 3}, {0x180, 3}};
  for (auto [flags, level] : rows) EXPECT_EQ(zorxTextureQualityLevel(flags), level) << std::hex << flags;
}

// In the big-endian configuration the stored units are reversed back: 32-bit
// texels of a whole 9-level chain (b = 262144 / 65536 = 4), the per-face
// size of a cube map (first mip size / 6), and a single small level whose
// data is padded to 16 bytes (b comes from the level, not the padded data:
// 16 / 4 would swap pairs of texels as 32-bit units).
TEST(TextureImage, BigEndianPixelsAreReversedByTexelSize) {
  struct Case {
    const char* name;
    uint8_t format;
    uint16_t size;
    uint8_t mips;
    bool cube;
  } cases[] = {{"code 14, 256x256, 9 levels", 14, 256, 9, false},
               {"code 17 cube, 8x8, 4 levels", 17, 8, 4, true},
               {"code 8 (16-bit), 4x4", 8, 4, 1, false},
               {"code 8 (16-bit), 2x2, padded to 16", 8, 2, 1, false},
               {"code 19 (8-byte texels), 4x4, 3 levels", 19, 4, 3, false}};
  for (const Case& k : cases) {
    Ztp3Texture t;
    t.format = k.format;
    t.width = t.height = k.size;
    t.mipCount = k.mips;
    t.cube = k.cube;
    t.pixels = Ztp3SolidChain(t, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
    zorxTextureContainerEntry e = ReadOne(t, true);
    const zorxTextureContainerEntry native = ReadOne(t, false);
    ASSERT_EQ(e.pixelDataSize, native.pixelDataSize);
    const size_t n = native.pixelDataSize;
    ASSERT_NE(std::memcmp(e.Pixels(), native.Pixels(), n), 0) << k.name;  // stored reversed
    zorxSwapPixelOrder(e);
    EXPECT_EQ(std::memcmp(e.Pixels(), native.Pixels(), n), 0) << k.name;
  }
}

// The container holds level after level (each on a 16-byte boundary, a cube
// map's level holding its six faces); the image handed to the render engine
// holds every face's chain without gaps. Each face and level is filled with
// its own byte so a misplaced one shows; both byte orders.
TEST(TextureImage, LevelsAndFacesReachTheEngineOrder) {
  struct Case {
    const char* name;
    uint8_t format;
    uint16_t width, height;
    uint8_t mips;
    bool cube;
  } cases[] = {{"code 14, 4x2, 3 levels (middle one padded)", 14, 4, 2, 3, false},
               {"code 14 cube, 2x2, 2 levels", 14, 2, 2, 2, true},
               {"code 0 (BC1), 16x16, 5 levels (8-byte levels padded)", 0, 16, 16, 5, false},
               {"code 0 (BC1), 8x4, 4 levels (first level 16 bytes)", 0, 8, 4, 4, false},
               {"code 0 (BC1) cube, 8x8, 4 levels", 0, 8, 8, 4, true},
               {"code 19 (8-byte texels) cube, 4x4, 3 levels", 19, 4, 4, 3, true}};
  for (const Case& k : cases) {
    Ztp3Texture t;
    t.format = k.format;
    t.width = k.width;
    t.height = k.height;
    t.mipCount = k.mips;
    t.cube = k.cube;
    for (uint32_t f = 0; f < (k.cube ? 6u : 1u); ++f)
      for (uint32_t m = 0; m < k.mips; ++m)
        t.pixels.insert(t.pixels.end(), Ztp3LevelSize(k.format, k.width, k.height, m), uint8_t(0x10 * (f + 1) + m));
    for (bool big : {false, true}) {
      zorxTextureContainerEntry e = ReadOne(t, big);
      zorxTextureImage image;
      std::vector<uint8_t> converted;
      ASSERT_TRUE(zorxPrepareTextureImage(e, big ? 0 : 1, image, converted)) << k.name;
      EXPECT_EQ(image.kind, k.cube ? 5u : 2u);
      EXPECT_EQ(image.mipCount, k.mips);
      ASSERT_EQ(image.size, t.pixels.size()) << k.name;
      EXPECT_EQ(std::vector<uint8_t>(image.pixels, image.pixels + image.size), t.pixels) << k.name << " big " << big;
    }
  }
}

// A level or face that the data does not hold is refused, not read past.
TEST(TextureImage, LevelsOutsideThePixelDataAreRefused) {
  Ztp3Texture t;
  t.format = 14;
  t.width = t.height = 2;
  t.mipCount = 2;
  t.cube = true;
  t.pixels = Ztp3SolidChain(t, {1, 2, 3, 4});
  Ztp3Builder b;
  b.bigEndian = false;
  b.textures = {t};
  const std::vector<uint8_t> whole = b.Build();
  zorxTextureContainer c;
  ASSERT_TRUE(zorxSerializable::Load(c, whole.data(), whole.size(), 0));
  zorxTextureContainerEntry& e = c.entries[0];
  // Levels: 96 bytes (6 faces of 16), then 24 (6 of 4) at offset 96.
  ASSERT_EQ(e.pixelDataSize, 128u);
  for (uint32_t size : {119u, 96u, 95u}) {
    e.pixelDataSize = size;
    zorxTextureImage image;
    std::vector<uint8_t> converted;
    EXPECT_FALSE(zorxPrepareTextureImage(e, 1, image, converted)) << size;
  }
  e.pixelDataSize = 120;
  zorxTextureImage image;
  std::vector<uint8_t> converted;
  EXPECT_TRUE(zorxPrepareTextureImage(e, 1, image, converted));
}

TEST(TextureImage, Bc1RepairMovesTheSmallLevelsBlocks) {
  Ztp3Texture t;
  t.format = 0;
  t.width = t.height = 8;
  t.mipCount = 3;
  t.mipSizes = {32, 16, 16};
  t.storedAsGiven = true;
  for (int i = 0; i < 64; ++i) t.pixels.push_back(uint8_t(i));
  zorxTextureContainerEntry e = ReadOne(t, false);
  zorxRepairBc1Chain(e);
  std::vector<uint8_t> want = t.pixels;
  std::memmove(want.data() + 40, want.data() + 48, 8);  // k = 0; k = 1 is past the data
  EXPECT_EQ(std::vector<uint8_t>(e.Pixels(), e.Pixels() + 64), want);

  // A level of 64 bytes or more resets the flag: the small level behind it
  // is not noted.
  Ztp3Texture u;
  u.format = 0;
  u.width = u.height = 16;
  u.mipCount = 3;
  u.mipSizes = {128, 16, 32};
  u.storedAsGiven = true;
  for (int i = 0; i < 176; ++i) u.pixels.push_back(uint8_t(i));
  zorxTextureContainerEntry f = ReadOne(u, false);
  zorxRepairBc1Chain(f);
  EXPECT_EQ(std::vector<uint8_t>(f.Pixels(), f.Pixels() + 176), u.pixels);
}

TEST(TextureImage, SixteenBitTexelsExpandToRgba8) {
  struct Case {
    const char* name;
    uint32_t format;
    uint16_t texel;
    std::array<uint8_t, 4> want;
  } cases[] = {
      {"B5G6R5 red", kRxFormatB5G6R5, 0xF800, {255, 0, 0, 255}},
      {"B5G6R5 green", kRxFormatB5G6R5, 0x07E0, {0, 255, 0, 255}},
      {"B5G6R5 blue 16/31", kRxFormatB5G6R5, 0x0010, {0, 0, 132, 255}},
      {"B5G5R5A1 red, alpha 0", kRxFormatB5G5R5A1, 0x7C00, {255, 0, 0, 0}},
      {"B5G5R5A1 green, alpha 1", kRxFormatB5G5R5A1, 0x83E0, {0, 255, 0, 255}},
      {"B4G4R4A4", kRxFormatB4G4R4A4, 0x8F05, {255, 0, 85, 136}},
  };
  for (const Case& c : cases) {
    uint8_t in[2] = {uint8_t(c.texel), uint8_t(c.texel >> 8)};
    std::array<uint8_t, 4> out{};
    ASSERT_TRUE(zorxExpand16ToRgba8(c.format, in, 1, out.data())) << c.name;
    EXPECT_EQ(out, c.want) << c.name;
  }
  uint8_t in[2] = {}, out[4];
  EXPECT_FALSE(zorxExpand16ToRgba8(kRxFormatRgba8, in, 1, out));
}

// A B5G6R5 cube map converts as six faces, each with a box-filtered chain,
// and becomes an 8-bit RGBA cube map.
TEST(TextureImage, SixteenBitCubeMapBecomesRgba8WithBoxFilteredMips) {
  Ztp3Texture t;
  t.format = 8;
  t.width = t.height = 2;
  t.mipCount = 2;
  t.cube = true;
  // Per face: level 0 red, black, black, red (2x2); level 1 stored as junk.
  for (int f = 0; f < 6; ++f) {
    const uint8_t face[10] = {0x00, 0xF8, 0, 0, 0, 0, 0x00, 0xF8, 0xAA, 0xAA};
    t.pixels.insert(t.pixels.end(), face, face + 10);
  }
  zorxTextureContainerEntry e = ReadOne(t, false);
  zorxTextureImage image;
  std::vector<uint8_t> converted;
  ASSERT_TRUE(zorxPrepareTextureImage(e, 1, image, converted));
  EXPECT_EQ(image.kind, 5u);
  EXPECT_EQ(image.engineFormat, kRxFormatRgba8);
  EXPECT_EQ(image.mipCount, 2u);
  ASSERT_EQ(image.size, 6u * (16 + 4));
  for (int f = 0; f < 6; ++f) {
    const uint8_t* p = image.pixels + f * 20;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[4], 0);
    EXPECT_EQ(p[15], 255);
    // Half red, stored in 5 bits (16/31), read back as 132.
    EXPECT_EQ(p[16], 132) << "face " << f;
    EXPECT_EQ(p[17], 0);
    EXPECT_EQ(p[19], 255);
  }
}

// Entries that describe no texture the device can take are refused.
TEST(TextureImage, EntriesWithoutAUsableTextureAreRefused) {
  struct Case {
    const char* name;
    uint8_t format;
    uint16_t width, height;
    uint8_t mips;
    int shortBy;
  } cases[] = {{"zero width", 14, 0, 4, 1, 0},           {"zero height", 14, 4, 0, 1, 0},
               {"code without format", 3, 4, 4, 1, 0},   {"code beyond the table", 22, 4, 4, 1, 0},
               {"pixel data too short", 14, 4, 4, 1, 1}, {"more levels than the size has", 14, 4, 4, 4, 0}};
  for (const Case& c : cases) {
    Ztp3Texture t;
    t.format = c.format;
    t.width = c.width;
    t.height = c.height;
    t.mipCount = c.mips;
    t.storedAsGiven = true;
    t.pixels.assign(size_t(4) * 4 * 4 * 2 - c.shortBy, 0);
    if (c.shortBy) t.pixels.resize(4 * 4 * 4 - c.shortBy);
    zorxTextureContainerEntry e = ReadOne(t, false);
    zorxTextureImage image;
    std::vector<uint8_t> converted;
    EXPECT_FALSE(zorxPrepareTextureImage(e, 1, image, converted)) << c.name;
  }
  Ztp3Texture ok;
  ok.pixels.assign(64, 0);
  zorxTextureContainerEntry e = ReadOne(ok, false);
  zorxTextureImage image;
  std::vector<uint8_t> converted;
  EXPECT_TRUE(zorxPrepareTextureImage(e, 1, image, converted));
  EXPECT_EQ(image.kind, 2u);
  EXPECT_EQ(image.engineFormat, 61u);
  EXPECT_TRUE(converted.empty());
}

}  // namespace

namespace {

// A texture of code `format` whose top level is `top` and whose lower
// levels repeat `rest`.
zorxTextureContainerEntry TextureOf(uint8_t format, uint16_t size, uint8_t mips, const std::vector<uint8_t>& top,
                                    const std::vector<uint8_t>& rest) {
  Ztp3Texture t;
  t.format = format;
  t.width = t.height = size;
  t.mipCount = mips;
  t.pixels = Ztp3SolidChain(t, rest);
  for (size_t i = 0; i < Ztp3LevelSize(format, size, size, 0); ++i) t.pixels[i] = top[i % top.size()];
  return ReadOne(t, false);
}

}  // namespace

// A scripted run's report marks each loaded texture whose top level is one
// flat colour (what the data builders leave where no picture was drawn):
// every texel alike, or every block alike and of one colour; a
// see-through one apart; the lower levels do not count.
TEST(TextureImage, FlatColourOfTheTopLevel) {
  const std::vector<uint8_t> orange{0xF0, 0x80, 0x20, 0xFF}, clear{0xF0, 0x80, 0x20, 0x00};
  std::vector<uint8_t> twoColours(16 * 4, 0xF0);
  twoColours[5 * 4 + 1] = 0x10;
  // BC1 blocks: end points, then 2-bit indices.
  const std::vector<uint8_t> oneColourBlock{0x1F, 0xF8, 0x1F, 0xF8, 0x00, 0x00, 0x00, 0x00},
      oneIndexBlock{0x1F, 0xF8, 0xE0, 0x07, 0x55, 0x55, 0x55, 0x55},
      twoIndexBlock{0x1F, 0xF8, 0xE0, 0x07, 0x05, 0x00, 0x00, 0x00};
  std::vector<uint8_t> twoBlocks = oneColourBlock;
  twoBlocks.insert(twoBlocks.end(), oneIndexBlock.begin(), oneIndexBlock.end());
  struct Case {
    const char* name;
    uint8_t format;
    uint16_t size;
    uint8_t mips;
    std::vector<uint8_t> top, rest;
    int8_t flat;
  } cases[] = {
      {"one colour, 4x4", 14, 4, 1, orange, orange, 1},
      {"one colour on top, another below", 14, 8, 3, orange, clear, 1},
      {"a texel of another colour", 14, 4, 1, twoColours, twoColours, 0},
      {"one see-through colour", 14, 4, 1, clear, clear, 2},
      {"blocks of one colour", 0, 8, 1, oneColourBlock, oneColourBlock, 1},
      {"blocks of one index", 0, 8, 1, oneIndexBlock, oneIndexBlock, 1},
      {"blocks of two colours", 0, 8, 1, twoIndexBlock, twoIndexBlock, 0},
      {"two kinds of block", 0, 8, 1, twoBlocks, twoBlocks, 0},
  };
  for (const Case& k : cases)
    EXPECT_EQ(zorxFlatColourOfEntry(TextureOf(k.format, k.size, k.mips, k.top, k.rest)), k.flat) << k.name;
}
