// Texture containers: layout, conversion from file order, record walks that
// stay inside the container, the builder and the mip repair.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "memory/zokxmemory.h"
#include "texture/zokxmakezot.h"
#include "zotbuilder.h"

using testsupport::ZotBigEndian;
using testsupport::ZotLevels;
using testsupport::ZotNative;
using testsupport::ZotTexture;

namespace {

ZotTexture Tex(uint16_t w, uint16_t h, uint8_t format, uint8_t mips, bool cube = false, uint8_t fill = 0x11,
               uint8_t kind = 0) {
  ZotTexture t;
  t.width = w;
  t.height = h;
  t.format = format;
  t.mips = mips;
  t.cube = cube;
  t.levels = ZotLevels(kind, format, w, h, cube, mips, fill);
  return t;
}

zokxZotRecord Locate(std::vector<uint8_t>& c, uint32_t index) {
  zokxZotRecord r;
  EXPECT_TRUE(zokxZotLocateRecord(c.data(), static_cast<uint32_t>(c.size()), index, &r));
  return r;
}

}  // namespace

TEST(TextureContainer, LayoutExamples) {
  struct Case {
    const char* name;
    ZotTexture tex;
    uint32_t headerSize, dataSize, containerSize;
  };
  const Case cases[] = {
      {"256x256 format 0, one level", Tex(256, 256, 0, 1), 80, 32768, 32864},
      {"4x4 format 0, three levels", Tex(4, 4, 0, 3), 96, 48, 16 + 96 + 48},
      {"cube map 8x8 format 14", Tex(8, 8, 14, 1, true), 96, 8 * 8 * 4 * 6, 16 + 96 + 1536},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool viaBuilder : {false, true}) {
      std::vector<uint8_t> z = viaBuilder ? ZotNative(0, {c.tex}) : ZotBigEndian(0, {c.tex});
      if (!viaBuilder) {
        ASSERT_TRUE(zokxZotConvertToNative(z.data(), static_cast<uint32_t>(z.size())));
      }
      EXPECT_EQ(z.size(), c.containerSize);
      zokxZotRecord r = Locate(z, 0);
      EXPECT_EQ(r.headerSize, c.headerSize);
      EXPECT_EQ(r.dataSize, c.dataSize);
      EXPECT_EQ(r.total, c.headerSize + c.dataSize);
      EXPECT_EQ(r.total % 16, 0u);
      EXPECT_EQ(r.idBlockEnd - r.start, c.headerSize);
      EXPECT_EQ(std::memcmp(r.extBlock, "eXt", 4), 0);
      EXPECT_EQ(std::memcmp(r.idBlock, "GIDX", 4), 0);
    }
  }
}

TEST(TextureContainer, LevelLayoutOfSmallCompressedTexture) {
  uint32_t sizes[16], offsets[16];
  EXPECT_EQ(zokxZotLevelLayout(0, 0, 4, 4, 1, 3, sizes, offsets), 48u);
  EXPECT_EQ(sizes[0], 8u);
  EXPECT_EQ(sizes[2], 8u);
  EXPECT_EQ(offsets[1], 16u);
  EXPECT_EQ(offsets[2], 32u);
  // The three-level size table (12 bytes) is padded to 16.
  std::vector<uint8_t> z = ZotNative(0, {Tex(4, 4, 0, 3)});
  zokxZotRecord r = Locate(z, 0);
  ASSERT_NE(r.levelSizes, nullptr);
  EXPECT_EQ(r.extBlock - r.levelSizes, 16);
  uint32_t level2;
  std::memcpy(&level2, r.levelSizes + 8, 4);
  EXPECT_EQ(level2, 8u);
  // Format tables: kind 0 format 20 is 32 bytes, kinds 1 and 2 format 20 is
  // 4 bytes; kind 0 stops at 20.
  zokxZotFormatInfo info;
  ASSERT_TRUE(zokxZotFormat(0, 20, &info));
  EXPECT_EQ(info.bytesPerBlock, 32);
  ASSERT_TRUE(zokxZotFormat(2, 20, &info));
  EXPECT_EQ(info.bytesPerBlock, 4);
  EXPECT_FALSE(zokxZotFormat(0, 21, &info));
  EXPECT_TRUE(zokxZotFormat(1, 46, &info));
  EXPECT_FALSE(zokxZotFormat(1, 47, &info));
}

TEST(TextureContainer, CubeBlockHoldsOneFace) {
  std::vector<uint8_t> z = ZotBigEndian(0, {Tex(16, 16, 0, 1, true)});
  ASSERT_TRUE(zokxZotConvertToNative(z.data(), static_cast<uint32_t>(z.size())));
  zokxZotRecord r = Locate(z, 0);
  ASSERT_NE(r.cubeBlock, nullptr);
  uint32_t face[2];
  std::memcpy(face, r.cubeBlock, 8);
  EXPECT_EQ(face[0], 16u / 4 * 16 / 4 * 8);
  EXPECT_EQ(face[1], face[0]);
  EXPECT_EQ(r.cubeFlags, kZotCubeFlags);
}

TEST(TextureContainer, KindFromMagic) {
  for (uint8_t k = 0; k < 3; ++k) {
    std::vector<uint8_t> z = ZotBigEndian(k, {Tex(4, 4, 0, 1)});
    EXPECT_EQ(zokxZotContainerKind(z.data(), static_cast<uint32_t>(z.size())), k);
  }
  std::vector<uint8_t> z = ZotBigEndian(0, {Tex(4, 4, 0, 1)});
  std::memcpy(z.data(), "ZTXX", 4);
  EXPECT_EQ(zokxZotContainerKind(z.data(), static_cast<uint32_t>(z.size())), 255);
  const std::vector<uint8_t> copy = z;
  EXPECT_FALSE(zokxZotConvertToNative(z.data(), static_cast<uint32_t>(z.size())));
  EXPECT_EQ(z, copy);
}

TEST(TextureContainer, ConversionSwapsFieldsAndTexelsAndBackAgain) {
  // Format 14 (4-byte texels) and format 7 (2-byte texels) are swapped;
  // format 0 (compressed) and format 3 (1 byte) are not.
  ZotTexture wide = Tex(2, 2, 14, 2);
  wide.levels[0] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  ZotTexture narrow = Tex(2, 1, 7, 1);
  narrow.levels[0] = {0xA, 0xB, 0xC, 0xD};
  ZotTexture block = Tex(4, 4, 0, 1);
  block.levels[0] = {1, 2, 3, 4, 5, 6, 7, 8};
  ZotTexture bytes = Tex(2, 1, 3, 1);
  bytes.levels[0] = {1, 2};
  bytes.id = 0x12345678;
  const std::vector<uint8_t> file = ZotBigEndian(0, {wide, narrow, block, bytes});
  std::vector<uint8_t> z = file;
  const uint32_t n = static_cast<uint32_t>(z.size());
  ASSERT_TRUE(zokxZotConvertToNative(z.data(), n));
  EXPECT_EQ(zokxZotRecordCount(z.data(), n), 4);

  zokxZotRecord r = Locate(z, 0);
  EXPECT_EQ(r.width, 2);
  EXPECT_EQ(r.mipCount, 2);
  const uint8_t wideExpect[] = {4, 3, 2, 1, 8, 7, 6, 5};
  EXPECT_EQ(std::memcmp(r.Data(), wideExpect, sizeof wideExpect), 0);
  r = Locate(z, 1);
  const uint8_t narrowExpect[] = {0xB, 0xA, 0xD, 0xC};
  EXPECT_EQ(std::memcmp(r.Data(), narrowExpect, 4), 0);
  r = Locate(z, 2);
  EXPECT_EQ(std::memcmp(r.Data(), block.levels[0].data(), 8), 0);
  r = Locate(z, 3);
  EXPECT_EQ(std::memcmp(r.Data(), bytes.levels[0].data(), 2), 0);
  EXPECT_EQ(r.TextureId(), 0x12345678u);

  // Converting back restores the file.
  ASSERT_TRUE(zokxZotConvertToNative(z.data(), n, false));
  EXPECT_EQ(z, file);
  // The builder's native container equals the converted file.
  std::vector<uint8_t> converted = file;
  ASSERT_TRUE(zokxZotConvertToNative(converted.data(), n));
  std::vector<uint8_t> built = ZotNative(0, {wide, narrow, block, bytes});
  // The builder stores texels as given; compare headers only.
  for (uint32_t i = 0; i < 4; ++i) {
    zokxZotRecord a = Locate(converted, i), b = Locate(built, i);
    EXPECT_EQ(std::memcmp(a.start, b.start, a.headerSize), 0) << "record " << i;
  }
}

TEST(TextureContainer, WalksStayInsideTheContainer) {
  const std::vector<uint8_t> good = ZotBigEndian(0, {Tex(4, 4, 14, 3), Tex(8, 8, 7, 1)});
  struct Case {
    const char* name;
    uint32_t offset;  // byte to change (0xFFFFFFFF: none)
    uint8_t value;
    uint32_t truncateTo;  // 0: keep the size
  };
  const uint32_t second = 16 + 48 + 16 + 32 + 64 + 16 + 16;  // start of record 1
  const Case cases[] = {
      {"record count past the records", 7, 3, 0},
      {"total size past the end", 16 + 0, 0x7F, 0},
      {"total size below a record header", 16 + 3, 0x10, 0},
      {"zero total size", 16 + 3, 0x00, 0},
      {"mip count 17", 16 + 17, 17, 0},
      {"mip count 0", 16 + 17, 0, 0},
      {"second record cut short", 0xFFFFFFFF, 0, second + 40},
      {"header only", 0xFFFFFFFF, 0, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> z = good;
    if (c.offset != 0xFFFFFFFF) {
      if (c.offset == 16 + 3) z[16] = z[17] = z[18] = 0;
      z[c.offset] = c.value;
    }
    if (c.truncateTo) z.resize(c.truncateTo);
    const std::vector<uint8_t> before = z;
    // Copy into a block of exactly the container's size so that ASan sees
    // any read past it.
    std::vector<uint8_t> exact(z);
    EXPECT_FALSE(zokxZotConvertToNative(exact.data(), static_cast<uint32_t>(exact.size())));
    EXPECT_EQ(exact, before);
  }
  // Native containers: a record past the end is not located.
  std::vector<uint8_t> native = ZotNative(0, {Tex(4, 4, 14, 3), Tex(8, 8, 7, 1)});
  zokxZotRecord r;
  EXPECT_TRUE(zokxZotLocateRecord(native.data(), static_cast<uint32_t>(native.size()), 1, &r));
  EXPECT_FALSE(zokxZotLocateRecord(native.data(), static_cast<uint32_t>(native.size()), 2, &r));
  native[6] = 3;  // three records announced
  EXPECT_FALSE(zokxZotLocateRecord(native.data(), static_cast<uint32_t>(native.size()), 2, &r));
  std::vector<uint8_t> cut(native.begin(), native.begin() + second + 40);
  EXPECT_TRUE(zokxZotLocateRecord(cut.data(), static_cast<uint32_t>(cut.size()), 0, &r));
  EXPECT_FALSE(zokxZotLocateRecord(cut.data(), static_cast<uint32_t>(cut.size()), 1, &r));
}

TEST(TextureContainer, TexelSwapStopsAtTheRecordEnd) {
  // A 4-byte texture whose record claims two levels but holds only the
  // first: the missing level is not touched.
  ZotTexture t = Tex(4, 4, 14, 2);
  t.levels.pop_back();
  std::vector<uint8_t> z = ZotBigEndian(0, {t});
  ASSERT_TRUE(zokxZotConvertToNative(z.data(), static_cast<uint32_t>(z.size())));
  zokxZotRecord r = Locate(z, 0);
  EXPECT_EQ(r.total, static_cast<uint32_t>(z.size() - 16));
}

TEST(TextureContainer, MipRepair) {
  // Format 0, 256x256, nine levels declared, data for six.
  ZotTexture lacking = Tex(256, 256, 0, 9);
  lacking.levels.resize(6);
  lacking.id = 77;
  for (uint32_t i = 0; i < 6; ++i) lacking.levels[i].assign(lacking.levels[i].size(), static_cast<uint8_t>(i + 1));
  ZotTexture plain = Tex(4, 2, 14, 1, false, 0x5A);
  std::vector<uint8_t> z = ZotBigEndian(0, {lacking, plain});
  const uint32_t n = static_cast<uint32_t>(z.size());
  ASSERT_TRUE(zokxZotConvertToNative(z.data(), n));

  uint8_t* fixed = nullptr;
  uint32_t fixedSize = 0;
  ASSERT_TRUE(zokxZotRepairMips(z.data(), n, &fixed, &fixedSize));
  std::vector<uint8_t> out(fixed, fixed + fixedSize);
  zokxDelete(fixed);
  zokxZotRecord r = Locate(out, 0);
  EXPECT_EQ(r.mipCount, 6);
  EXPECT_EQ(r.TextureId(), 77u);
  uint32_t sizes[16], offsets[16];
  zokxZotLevelLayout(0, 0, 256, 256, 1, 6, sizes, offsets);
  for (uint32_t i = 0; i < 6; ++i) {
    uint32_t stored;
    std::memcpy(&stored, r.levelSizes + 4 * i, 4);
    EXPECT_EQ(stored, sizes[i]);
    EXPECT_EQ(r.Data()[offsets[i]], i + 1) << "level " << i;
  }
  r = Locate(out, 1);
  EXPECT_EQ(r.mipCount, 1);
  EXPECT_EQ(r.Data()[0], 0x5A);

  // A complete container needs no repair.
  std::vector<uint8_t> whole = ZotBigEndian(0, {Tex(256, 256, 0, 9), plain});
  ASSERT_TRUE(zokxZotConvertToNative(whole.data(), static_cast<uint32_t>(whole.size())));
  EXPECT_FALSE(zokxZotRepairMips(whole.data(), static_cast<uint32_t>(whole.size()), &fixed, &fixedSize));
}
