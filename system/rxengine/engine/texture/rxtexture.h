// Texture operations on DDS data: the size limit that drops the largest mip
// levels, and the mapping of a legacy DDS pixel format to a DXGI format code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gpu/gpu.h"

// DXGI format codes used by DDS files.
enum : uint32_t {
  kDxgiUnknown = 0,
  kDxgiR32G32B32A32Float = 2,
  kDxgiR16G16B16A16Float = 10,
  kDxgiR16G16B16A16Unorm = 11,
  kDxgiR16G16B16A16Snorm = 13,
  kDxgiR32G32Float = 16,
  kDxgiR10G10B10A2Unorm = 24,
  kDxgiR8G8B8A8Unorm = 28,
  kDxgiR16G16Float = 34,
  kDxgiR16G16Unorm = 35,
  kDxgiR32Float = 41,
  kDxgiR8G8Unorm = 49,
  kDxgiR16Float = 54,
  kDxgiR16Unorm = 56,
  kDxgiR8Unorm = 61,
  kDxgiA8Unorm = 65,
  kDxgiR8G8B8G8Unorm = 68,
  kDxgiG8R8G8B8Unorm = 69,
  kDxgiBC1Unorm = 71,
  kDxgiBC2Unorm = 74,
  kDxgiBC3Unorm = 77,
  kDxgiBC4Unorm = 80,
  kDxgiBC4Snorm = 81,
  kDxgiBC5Unorm = 83,
  kDxgiBC5Snorm = 84,
  kDxgiB5G6R5Unorm = 85,
  kDxgiB5G5R5A1Unorm = 86,
  kDxgiB8G8R8A8Unorm = 87,
  kDxgiB8G8R8X8Unorm = 88,
  kDxgiYUY2 = 107,
  kDxgiB4G4R4A4Unorm = 115,
};

// The 32-byte pixel-format record of a DDS header.
struct rxDdsPixelFormat {
  uint32_t size = 32, flags = 0, fourCC = 0, rgbBitCount = 0;
  uint32_t rMask = 0, gMask = 0, bMask = 0, aMask = 0;
};

class rxTexture {
 public:
  static uint32_t FormatFromDdsPixelFormat(const rxDdsPixelFormat& pf);
  static uint32_t MaxSizeForSkippedMips(uint32_t dxgiFormat, uint32_t width, uint32_t height, uint32_t skip,
                                        uint32_t levels);
  // header: the file's first bytes (magic and header); 0 means no limit.
  static uint32_t MaxSizeFromDdsHeader(const void* header, size_t size, uint32_t skip);
  // The device-layer format for a DXGI code; Unknown for formats without a
  // GL equivalent (YUY2, the packed 4:2:2 formats, signed BC4/BC5 ...), which
  // are refused rather than created as something else.
  static gpu::Format DeviceFormatFromDxgi(uint32_t dxgiFormat);
};
