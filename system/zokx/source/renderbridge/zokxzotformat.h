// Texture containers: a 16-byte header and 16-byte aligned texture records,
// each with its mip levels, pixel format and texture id. Files hold them
// big-endian; the engine converts them in place and the render bridge
// creates GPU textures from the native form. The builder
// (texture/zokxmakezot.h) writes containers in native order.
//
// Record layout (offsets from the record's start):
//   0 total size, 8 data size, 12 header size (u16), 17 mip count,
//   19 pixel format, 20 width (u16), 22 height (u16), 28 cube flags,
//   32 data offset; then the cube block (cube maps), the level size table
//   (more than one level), the "eXt" block and the "GIDX" id block.
//
// Every reader here takes the container's size and never looks past it.
#pragma once

#include <cstdint>

constexpr uint32_t kZotHeaderSize = 16;
constexpr uint32_t kZotRecordFixedSize = 48;
constexpr uint32_t kZotMaxLevels = 16;
constexpr uint32_t kZotCubeFlags = 0x000FE000;
// The magic of each container kind, by kind.
constexpr char kZotMagic[3][5] = {"ZTP3", "ZTXR", "ZTWD"};

// Byte offsets of the record fields.
enum : uint32_t {
  kZotRecTotal = 0,
  kZotRecDataSize = 8,
  kZotRecHeaderSize = 12,
  kZotRecMipCount = 17,
  kZotRecFormat = 19,
  kZotRecWidth = 20,
  kZotRecHeight = 22,
  kZotRecCubeFlags = 28,
  kZotRecDataOffset = 32,
};

// 0 "ZTP3", 1 "ZTXR", 2 "ZTWD"; 255 for any other magic, a null container
// or one shorter than its header.
uint8_t zokxZotContainerKind(const void* container, uint32_t size);

// Texel block of a pixel format in a kind's table; false for a format
// beyond the table or an unknown kind.
struct zokxZotFormatInfo {
  uint8_t blockWidth;
  uint8_t blockHeight;
  uint8_t bytesPerBlock;
};
bool zokxZotFormat(uint8_t kind, uint32_t format, zokxZotFormatInfo* out);

// Sizes and 16-byte aligned offsets of `count` levels (at most 16); returns
// the offset behind the last level. An unknown format gives sizes of 0.
uint32_t zokxZotLevelLayout(uint8_t kind, uint32_t format, uint32_t width, uint32_t height, uint32_t faces,
                            uint32_t count, uint32_t* sizes, uint32_t* offsets);

// Converts a container between file order and native order in place.
// `fromFile` true: the container is big-endian as read from a file; false:
// it is native and goes back to big-endian (so converting twice restores the
// file). The records are checked before anything changes: an unknown magic,
// a record or one of its blocks past the container, a mip count outside
// 1..16 or a total size below 48 leaves the container unchanged and returns
// false. Texel data is swapped only where it lies inside its record.
bool zokxZotConvertToNative(void* container, uint32_t size, bool fromFile = true);

// One record of a native container, with its blocks located.
struct zokxZotRecord {
  uint8_t* container = nullptr;
  uint8_t* start = nullptr;
  uint8_t* cubeBlock = nullptr;   // null for a 2D texture
  uint8_t* levelSizes = nullptr;  // null for a single level
  uint8_t* extBlock = nullptr;
  uint8_t* idBlock = nullptr;
  uint8_t* idBlockEnd = nullptr;
  uint32_t total = 0;
  uint32_t dataSize = 0;
  uint16_t headerSize = 0;
  uint8_t mipCount = 0;
  uint8_t format = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t cubeFlags = 0;
  uint32_t dataOffset = 0;

  uint32_t TextureId() const;
  void SetTextureId(uint32_t id);
  // Where level data begins: start + header size + data offset.
  uint8_t* Data() const { return start + headerSize + dataOffset; }
};

// Number of texture records of a container (header field, native order).
uint16_t zokxZotRecordCount(const void* container, uint32_t size);
// Locates record `index` of a native container by walking the total sizes
// from offset 16; false when the record or its blocks do not lie inside
// the container.
bool zokxZotLocateRecord(void* container, uint32_t size, uint32_t index, zokxZotRecord* out);
