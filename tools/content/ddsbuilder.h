// Builds small DDS images in memory for texture tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DdsBuilder {
  uint32_t width = 4, height = 4, mipCount = 1;
  // Pixel format: either a FourCC ("DXT1", "DXT5", "YUY2") or RGB masks.
  std::string fourCC;
  uint32_t flags = 0;  // 0: FourCC (0x4) when fourCC is set, else RGB (0x40)
  uint32_t bitCount = 32;
  uint32_t masks[4] = {0xFF, 0xFF00, 0xFF0000, 0xFF000000};
  uint32_t headerSize = 124, pixelFormatSize = 32;
  // Bytes per pixel, or per 4x4 block with blockBytes set (8 BC1, 16 BC3).
  uint32_t bytesPerPixel = 4, blockBytes = 0;

  // Header followed by every mip level; texel bytes count up from a seed so
  // each level's content differs.
  std::vector<uint8_t> Build() const;
  // Byte size of one mip level's data.
  uint32_t LevelSize(uint32_t level) const;
};
