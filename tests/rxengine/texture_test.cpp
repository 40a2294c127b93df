#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ddsbuilder.h"
#include "texture/rxddsloader.h"
#include "texture/rxtexture.h"

namespace {

TEST(RxTextureDds, SizeLimitForSkippedMips) {
  struct Case {
    const char* name;
    DdsBuilder dds;
    uint32_t skip, expected;
  };
  DdsBuilder bc1;
  bc1.width = bc1.height = 256;
  bc1.mipCount = 9;
  bc1.fourCC = "DXT1";
  bc1.blockBytes = 8;
  DdsBuilder bc3 = bc1;
  bc3.fourCC = "DXT5";
  bc3.blockBytes = 16;
  bc3.height = 12;
  DdsBuilder rgba;
  rgba.width = 100;
  rgba.height = 60;
  rgba.mipCount = 1;  // the header's count + 1 levels: at most one dropped
  DdsBuilder badHeader = bc1;
  badHeader.headerSize = 100;
  DdsBuilder badPixelFormat = bc1;
  badPixelFormat.pixelFormatSize = 24;
  const Case cases[] = {
      {"BC1 256x256 skip 2", bc1, 2, 64},
      {"BC3 256x12 skip 2: rows not in whole blocks", bc3, 2, 256},
      {"skip above three drops nothing", bc1, 5, 256},
      {"RGBA8 one level skip 1", rgba, 1, 50},
      {"RGBA8 one level skip 3 is bounded by the levels", rgba, 3, 50},
      {"header size not 124: no limit", badHeader, 2, 0},
      {"pixel-format size not 32: no limit", badPixelFormat, 2, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = c.dds.Build();
    EXPECT_EQ(rxTexture::MaxSizeFromDdsHeader(bytes.data(), bytes.size(), c.skip), c.expected) << c.name;
  }
  std::vector<uint8_t> bytes = bc1.Build();
  EXPECT_EQ(rxTexture::MaxSizeFromDdsHeader(bytes.data(), 64, 2), 0u) << "truncated header";
}

TEST(RxTextureDds, LegacyPixelFormatsMapToDxgiAndUnsupportedOnesAreRefused) {
  struct Case {
    uint32_t flags, bits, r, g, b, a;
    const char* fourCC;
    uint32_t dxgi;
    bool device;  // has a device-layer format
  };
  const Case cases[] = {
      {0x40, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, "", kDxgiR8G8B8A8Unorm, true},
      {0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0, "", kDxgiB8G8R8X8Unorm, true},
      {0x40, 16, 0xF800, 0x7E0, 0x1F, 0, "", kDxgiB5G6R5Unorm, true},
      {0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0, "", kDxgiUnknown, false},
      {0x40, 32, 0xFF, 0, 0, 0, "", kDxgiUnknown, false},
      {0x20000, 16, 0xFF, 0, 0, 0xFF00, "", kDxgiR8G8Unorm, true},
      {0x2, 8, 0, 0, 0, 0xFF, "", kDxgiA8Unorm, true},
      {0x4, 0, 0, 0, 0, 0, "DXT1", kDxgiBC1Unorm, true},
      {0x4, 0, 0, 0, 0, 0, "DXT3", kDxgiBC2Unorm, true},
      {0x4, 0, 0, 0, 0, 0, "DXT4", kDxgiBC3Unorm, true},
      {0x4, 0, 0, 0, 0, 0, "ATI2", kDxgiBC5Unorm, true},
      {0x4, 0, 0, 0, 0, 0, "BC4S", kDxgiBC4Snorm, false},
      {0x4, 0, 0, 0, 0, 0, "YUY2", kDxgiYUY2, false},
      {0x4, 0, 0, 0, 0, 0, "RGBG", kDxgiR8G8B8G8Unorm, false},
      {0x4, 0, 0, 0, 0, 0, "GRGB", kDxgiG8R8G8B8Unorm, false},
      {0x4, 0, 0, 0, 0, 0, "DX10", kDxgiUnknown, false},
  };
  for (const Case& c : cases) {
    rxDdsPixelFormat pf;
    pf.flags = c.flags;
    pf.rgbBitCount = c.bits;
    pf.rMask = c.r, pf.gMask = c.g, pf.bMask = c.b, pf.aMask = c.a;
    for (int i = 0; c.fourCC[i]; ++i) pf.fourCC |= uint32_t(uint8_t(c.fourCC[i])) << (8 * i);
    uint32_t dxgi = rxTexture::FormatFromDdsPixelFormat(pf);
    EXPECT_EQ(dxgi, c.dxgi) << c.fourCC << " flags " << c.flags << " bits " << c.bits;
    EXPECT_EQ(rxTexture::DeviceFormatFromDxgi(dxgi) != gpu::Format::Unknown, c.device) << dxgi;
  }
  // FourCC 36 is a plain number, not four characters.
  rxDdsPixelFormat pf;
  pf.flags = 0x4;
  pf.fourCC = 36;
  EXPECT_EQ(rxTexture::FormatFromDdsPixelFormat(pf), kDxgiR16G16B16A16Unorm);
}

TEST(RxTextureDds, CreationDropsTheLargestLevelsAndRefusesWhatItCannotRead) {
  gpu::DeviceDesc dd;
  dd.backend = gpu::Backend::Null;
  auto device = gpu::Device::create(dd);
  ASSERT_TRUE(device);

  DdsBuilder bc1;
  bc1.width = bc1.height = 256;
  bc1.mipCount = 9;
  bc1.fourCC = "DXT1";
  bc1.blockBytes = 8;
  std::vector<uint8_t> bytes = bc1.Build();
  gpu::TextureHandle tex;
  ASSERT_EQ(rxCreateTextureFromDds(*device, bytes.data(), bytes.size(), 2, tex), kRxOk);
  const gpu::TextureDesc* desc = device->textureDesc(tex);
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(desc->width, 64u);
  EXPECT_EQ(desc->height, 64u);
  EXPECT_EQ(desc->mips, 7u);
  EXPECT_EQ(desc->format, gpu::Format::BC1Unorm);

  // The first kept level is the third one of the file.
  rxDdsImage image;
  ASSERT_EQ(rxReadDds(bytes.data(), bytes.size(), 64, image), kRxOk);
  ASSERT_EQ(image.subresources.size(), 7u);
  EXPECT_EQ(image.subresources[0].data, bytes.data() + 128 + bc1.LevelSize(0) + bc1.LevelSize(1));
  EXPECT_EQ(image.subresources[0].rowPitch, 16u * 8u);

  DdsBuilder cube;
  cube.width = cube.height = 8;
  std::vector<uint8_t> cubeBytes = cube.Build();
  uint32_t caps2 = 0x200 | 0xFC00;
  std::memcpy(cubeBytes.data() + 112, &caps2, 4);
  cubeBytes.resize(128 + 6 * cube.LevelSize(0), 0);
  ASSERT_EQ(rxReadDds(cubeBytes.data(), cubeBytes.size(), 0, image), kRxOk);
  EXPECT_EQ(image.desc.kind, gpu::TextureKind::Cube);
  EXPECT_EQ(image.subresources.size(), 6u);

  struct Bad {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  DdsBuilder yuy2;
  yuy2.fourCC = "YUY2";
  yuy2.bytesPerPixel = 2;
  DdsBuilder grgb = yuy2;
  grgb.fourCC = "GRGB";
  std::vector<uint8_t> truncated = bc1.Build();
  truncated.resize(truncated.size() - 1);
  std::vector<uint8_t> notDds = bc1.Build();
  notDds[0] = 'X';
  std::vector<uint8_t> partialCube = cube.Build();
  caps2 = 0x200 | 0x400;
  std::memcpy(partialCube.data() + 112, &caps2, 4);
  const Bad bad[] = {{"YUY2", yuy2.Build()},
                     {"G8R8_G8B8", grgb.Build()},
                     {"truncated", truncated},
                     {"not DDS", notDds},
                     {"partial cube", partialCube}};
  uint32_t live = device->null()->liveObjects();
  for (const Bad& b : bad) {
    gpu::TextureHandle t;
    EXPECT_EQ(rxCreateTextureFromDds(*device, b.bytes.data(), b.bytes.size(), 0, t), kRxFail) << b.name;
    EXPECT_FALSE(t) << b.name;
  }
  EXPECT_EQ(device->null()->liveObjects(), live);
}

}  // namespace
