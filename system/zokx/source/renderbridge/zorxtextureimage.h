#pragma once
// From a texture-container entry to the image description the render engine
// creates a texture from: format mapping, byte order, the repair of the
// smallest block-compressed levels, and the expansion of 16-bit colour
// formats to 8-bit RGBA with box-filtered mips.

#include <cstddef>
#include <cstdint>
#include <vector>

class zorxTextureContainerEntry;

// Render-engine format numbers the bridge uses.
enum : uint32_t {
  kRxFormatUnknown = 0,
  kRxFormatRgba8 = 19,
  kRxFormatBc1 = 49,
  kRxFormatB5G6R5 = 59,
  kRxFormatB5G5R5A1 = 60,
  kRxFormatB4G4R4A4 = 69,
};

// The engine format of a container pixel-format code: 0 for the codes
// without a format, and 0 for codes beyond the table (above 21).
uint32_t zorxEngineFormatOfCode(uint32_t code);

// The texture description handed to the render engine.
struct zorxTextureImage {
  uint32_t kind = 2;  // 2 plain texture, 5 cube map
  uint32_t width = 0, height = 0, depth = 1;
  uint32_t mipCount = 1;
  uint32_t engineFormat = 0;
  const uint8_t* pixels = nullptr;  // every face's mip chain, face after face
  size_t size = 0;
};

// Bytes one face's mip chain takes in an engine format; 0 for a format whose
// size is unknown.
size_t zorxMipChainBytes(uint32_t engineFormat, uint32_t width, uint32_t height, uint32_t mips);

// Reverses the pixel data's 16- or 32-bit units in place as the entry's bytes
// per pixel ask (first mip size, per face, over width x height).
void zorxSwapPixelOrder(zorxTextureContainerEntry& entry);

// Moves the second half of the smallest BC1 levels' stored blocks into place.
void zorxRepairBc1Chain(zorxTextureContainerEntry& entry);

// Expands B5G6R5, B5G5R5A1 or B4G4R4A4 texels (16-bit little-endian words)
// to R8G8B8A8; false for another format.
bool zorxExpand16ToRgba8(uint32_t engineFormat, const uint8_t* source, size_t texels, uint8_t* out);

// The described 16-bit image to R8G8B8A8: level 0 of every face is expanded
// and the smaller levels are made again by a 2x2 box filter, each level
// quantised to the source format first as it would be stored there.
// False when the format is not one of the three or the pixels are too short.
bool zorxConvertToRgba8(const zorxTextureImage& image, std::vector<uint8_t>& out);

// Steps before creation: checks the entry (known format, non-zero size,
// mip count possible for the size, pixel data holding the whole chain),
// converts the byte order when the bridge flags ask for it, repairs BC1
// chains and expands 16-bit formats into `converted`. False when the entry
// describes no texture that can be made.
bool zorxPrepareTextureImage(zorxTextureContainerEntry& entry, uint32_t bridgeFlags, zorxTextureImage& image,
                             std::vector<uint8_t>& converted);

// The quality level the load flags ask for: 3 with 0x100, 2 with 0x80, 1 with
// 0x40, else 0.
uint32_t zorxTextureQualityLevel(uint32_t loadFlags);
