// Builds texture containers ("ZTP3") in memory for texture tests: a 16-byte
// header, then per texture a 48-byte entry header, cube-face values, the
// padded mip-size table, two tagged blocks and the pixel data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Ztp3Texture {
  uint8_t format = 14;  // container pixel-format code
  uint16_t width = 4, height = 4;
  uint8_t mipCount = 1;
  bool cube = false;
  uint32_t id = 0;  // the id stored in the second tagged block
  // Stored as given; empty: the sizes of the pixel data's levels (per face
  // for a cube map's first size, as stored in real containers: all six faces).
  std::vector<uint32_t> mipSizes;
  // Texels in the GPU's order (as the texture takes them, every face's mip
  // chain face after face). In a big-endian container the builder stores
  // them in big-endian units.
  std::vector<uint8_t> pixels;
  uint32_t faceValues[2] = {0x11111111, 0x22222222};
};

struct Ztp3Builder {
  bool bigEndian = true;
  uint8_t version1 = 3, version2 = 0;
  std::vector<Ztp3Texture> textures;

  std::vector<uint8_t> Build() const;
  // Offsets from the start of the container, filled by Build.
  mutable std::vector<size_t> entryOffsets, pixelOffsets;
};

// Bytes one level takes: width x height x bytes per texel, or 8/16 bytes per
// 4x4 block for the block-compressed codes 0-2.
uint32_t Ztp3LevelSize(uint8_t format, uint32_t width, uint32_t height, uint32_t level);
// Bytes per texel of a pixel-format code (0 for block-compressed codes).
uint32_t Ztp3BytesPerTexel(uint8_t format);
// A whole chain (all levels, every face) of one repeated texel value.
std::vector<uint8_t> Ztp3SolidChain(const Ztp3Texture& t, const std::vector<uint8_t>& texel);
