// Builds texture containers ("ZTP3") in memory for texture tests, laid out as
// the engine's container builder lays them out: a 16-byte header, then per
// texture a 48-byte entry header (total size, data size, header size, cube
// flags 0x000FE000), for a cube map the block with level 0's face size
// twice, the padded level-size table, the "eXt" and "GIDX" blocks and the
// level data: level i holds every face, and each level starts on a 16-byte
// boundary. Big-endian (file order) or native.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Ztp3Texture {
  uint8_t format = 14;  // container pixel-format code
  uint16_t width = 4, height = 4;
  uint8_t mipCount = 1;
  bool cube = false;
  uint32_t id = 0;  // the id stored in the "GIDX" block
  // Stored as given; empty: the level sizes of the container's table (a
  // cube map's level counts all six faces).
  std::vector<uint32_t> mipSizes;
  // Texels in the GPU's order (every face's mip chain, face after face,
  // without gaps). The builder puts each face of each level at its place in
  // the container (missing bytes stay zero). In a big-endian container it
  // stores them in big-endian units.
  std::vector<uint8_t> pixels;
  // The pixels are the stored data itself, written as they are (for
  // containers whose data does not hold the levels it declares).
  bool storedAsGiven = false;
};

struct Ztp3Builder {
  bool bigEndian = true;
  uint8_t version1 = 1, version2 = 0;
  std::vector<Ztp3Texture> textures;

  std::vector<uint8_t> Build() const;
  // Offsets from the start of the container, filled by Build.
  mutable std::vector<size_t> entryOffsets, pixelOffsets;
};

// Bytes one level of one face takes on the GPU: width x height x bytes per
// texel, or 8/16 bytes per 4x4 block for the block-compressed codes 0-2.
uint32_t Ztp3LevelSize(uint8_t format, uint32_t width, uint32_t height, uint32_t level);
// Bytes per texel of a pixel-format code (0 for block-compressed codes).
uint32_t Ztp3BytesPerTexel(uint8_t format);
// A whole chain in the GPU's order (all levels, every face) of one repeated
// texel value.
std::vector<uint8_t> Ztp3SolidChain(const Ztp3Texture& t, const std::vector<uint8_t>& texel);
