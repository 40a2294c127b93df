#pragma once
// From a texture-container entry to the image description the render engine
// creates a texture from: format mapping, byte order, levels and faces taken
// from their places in the container (level after level, each 16-byte
// aligned, a cube map's level holding six faces) into the render engine's
// order (face after face, each face's chain without gaps), and the
// expansion of 16-bit colour formats to 8-bit RGBA with box-filtered mips.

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
  const uint8_t* pixels = nullptr;  // every face's mip chain, face after face, no gaps
  size_t size = 0;
};

// Bytes one face's mip chain takes in an engine format; 0 for a format whose
// size is unknown.
size_t zorxMipChainBytes(uint32_t engineFormat, uint32_t width, uint32_t height, uint32_t mips);

// The sizes and offsets of the entry's levels in its pixel data by the
// container's level-size table: level i holds every face, each level starts
// on a 16-byte boundary. Returns the level count (1 to 16).
uint32_t zorxLocateLevels(const zorxTextureContainerEntry& entry, uint32_t* sizes, uint32_t* offsets);
// Whether the entry's top level (of a texture that is not a cube) is one
// flat colour: every texel alike, or for a block-compressed format every
// block alike and of one colour and one alpha. 1 flat, 2 flat and wholly
// see-through, 0 not, -1 when the entry's pixels cannot be read.
int8_t zorxFlatColourOfEntry(const zorxTextureContainerEntry& entry);

// Copies every face's mip chain, face after face and without gaps (the order
// the render engine takes), from the entry's located levels into `out`.
// When the data already is in that order (one face, no padding between
// levels) nothing is copied and `inPlace` is set. False when a level's face
// is smaller than the GPU's level in `engineFormat` or lies outside the
// pixel data. With `out` null only the check is made.
bool zorxGatherFaceChains(const zorxTextureContainerEntry& entry, uint32_t engineFormat, std::vector<uint8_t>* out,
                          bool* inPlace);

// Reverses the pixel data's 16- or 32-bit units in place as the entry's bytes
// per pixel ask (first level's size, per face, over width x height).
void zorxSwapPixelOrder(zorxTextureContainerEntry& entry);

// Moves the second half of the smallest BC1 levels' stored blocks into place:
// this compacts BC1 levels of 8 bytes that each take a 16-byte slot. Creation
// does not call it: it takes every level of every format and face from its
// 16-byte aligned place (zorxGatherFaceChains), which covers those levels.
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
// mip count possible for the size, pixel data holding every level and face),
// converts the byte order when the bridge flags ask for it, puts the levels
// and faces in the render engine's order and expands 16-bit formats; the
// image points at the entry's pixels or at `converted`. False when the entry
// describes no texture that can be made.
bool zorxPrepareTextureImage(zorxTextureContainerEntry& entry, uint32_t bridgeFlags, zorxTextureImage& image,
                             std::vector<uint8_t>& converted);

// The quality level the load flags ask for: 3 with 0x100, 2 with 0x80, 1 with
// 0x40, else 0.
uint32_t zorxTextureQualityLevel(uint32_t loadFlags);
