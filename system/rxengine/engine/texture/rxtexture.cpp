#include "texture/rxtexture.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint32_t kDdsRgb = 0x40, kDdsLuminance = 0x20000, kDdsAlpha = 0x2, kDdsFourCC = 0x4;

constexpr uint32_t FourCC(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

uint32_t Read32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;  // DDS is little-endian, as are the machines we run on
}

bool IsBlockCompressed(uint32_t f) { return (f >= 70 && f <= 84) || (f >= 94 && f <= 99); }
}  // namespace

uint32_t rxTexture::FormatFromDdsPixelFormat(const rxDdsPixelFormat& pf) {
  auto masks = [&](uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return pf.rMask == r && pf.gMask == g && pf.bMask == b && pf.aMask == a;
  };
  if (pf.flags & kDdsRgb) {
    if (pf.rgbBitCount == 16) {
      if (masks(0x7C00, 0x3E0, 0x1F, 0x8000)) return kDxgiB5G5R5A1Unorm;
      if (masks(0xF800, 0x7E0, 0x1F, 0)) return kDxgiB5G6R5Unorm;
      if (masks(0xF00, 0xF0, 0xF, 0xF000)) return kDxgiB4G4R4A4Unorm;
    } else if (pf.rgbBitCount == 32) {
      if (masks(0xFF, 0xFF00, 0xFF0000, 0xFF000000)) return kDxgiR8G8B8A8Unorm;
      if (masks(0xFFFF, 0xFFFF0000, 0, 0)) return kDxgiR16G16Unorm;
      if (masks(0xFF0000, 0xFF00, 0xFF, 0xFF000000)) return kDxgiB8G8R8A8Unorm;
      if (masks(0xFF0000, 0xFF00, 0xFF, 0)) return kDxgiB8G8R8X8Unorm;
      if (masks(0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000)) return kDxgiR10G10B10A2Unorm;
      if (masks(0xFFFFFFFF, 0, 0, 0)) return kDxgiR32Float;
    }
    return kDxgiUnknown;
  }
  if (pf.flags & kDdsLuminance) {
    if (pf.rgbBitCount == 8 && masks(0xFF, 0, 0, 0)) return kDxgiR8Unorm;
    if (pf.rgbBitCount == 16 && masks(0xFFFF, 0, 0, 0)) return kDxgiR16Unorm;
    if (pf.rgbBitCount == 16 && masks(0xFF, 0, 0, 0xFF00)) return kDxgiR8G8Unorm;
    return kDxgiUnknown;
  }
  if (pf.flags & kDdsAlpha) return pf.rgbBitCount == 8 ? kDxgiA8Unorm : kDxgiUnknown;
  if (pf.flags & kDdsFourCC) {
    switch (pf.fourCC) {
      case 36: return kDxgiR16G16B16A16Unorm;
      case 110: return kDxgiR16G16B16A16Snorm;
      case 111: return kDxgiR16Float;
      case 112: return kDxgiR16G16Float;
      case 113: return kDxgiR16G16B16A16Float;
      case 114: return kDxgiR32Float;
      case 115: return kDxgiR32G32Float;
      case 116: return kDxgiR32G32B32A32Float;
      case FourCC('D', 'X', 'T', '1'): return kDxgiBC1Unorm;
      case FourCC('D', 'X', 'T', '2'):
      case FourCC('D', 'X', 'T', '3'): return kDxgiBC2Unorm;
      case FourCC('D', 'X', 'T', '4'):
      case FourCC('D', 'X', 'T', '5'): return kDxgiBC3Unorm;
      case FourCC('A', 'T', 'I', '1'):
      case FourCC('B', 'C', '4', 'U'): return kDxgiBC4Unorm;
      case FourCC('B', 'C', '4', 'S'): return kDxgiBC4Snorm;
      case FourCC('A', 'T', 'I', '2'):
      case FourCC('B', 'C', '5', 'U'): return kDxgiBC5Unorm;
      case FourCC('B', 'C', '5', 'S'): return kDxgiBC5Snorm;
      case FourCC('R', 'G', 'B', 'G'): return kDxgiR8G8B8G8Unorm;
      case FourCC('G', 'R', 'G', 'B'): return kDxgiG8R8G8B8Unorm;
      case FourCC('Y', 'U', 'Y', '2'): return kDxgiYUY2;
      default: return kDxgiUnknown;
    }
  }
  return kDxgiUnknown;
}

uint32_t rxTexture::MaxSizeForSkippedMips(uint32_t format, uint32_t width, uint32_t height, uint32_t skip,
                                          uint32_t levels) {
  if (levels > 0 && skip >= levels) skip = levels - 1;
  uint32_t n = (skip >= 1 && skip <= 3) ? skip : 0;
  if (IsBlockCompressed(format))
    while (n > 0 && (((width >> n) % 4) != 0 || ((height >> n) % 4) != 0)) --n;
  return std::max(width, height) >> n;
}

uint32_t rxTexture::MaxSizeFromDdsHeader(const void* data, size_t size, uint32_t skip) {
  if (!data || size < 128) return 0;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  if (Read32(p) != 0x20534444 || Read32(p + 4) != 124 || Read32(p + 76) != 32) return 0;
  rxDdsPixelFormat pf;
  pf.size = 32;
  pf.flags = Read32(p + 80);
  pf.fourCC = Read32(p + 84);
  pf.rgbBitCount = Read32(p + 88);
  pf.rMask = Read32(p + 92);
  pf.gMask = Read32(p + 96);
  pf.bMask = Read32(p + 100);
  pf.aMask = Read32(p + 104);
  return MaxSizeForSkippedMips(FormatFromDdsPixelFormat(pf), Read32(p + 16), Read32(p + 12), skip, Read32(p + 28) + 1);
}

gpu::Format rxTexture::DeviceFormatFromDxgi(uint32_t f) {
  using F = gpu::Format;
  switch (f) {
    case kDxgiR32G32B32A32Float: return F::RGBA32F;
    case kDxgiR16G16B16A16Float: return F::RGBA16F;
    case kDxgiR16G16B16A16Unorm: return F::RGBA16Unorm;
    case kDxgiR32G32Float: return F::RG32F;
    case kDxgiR10G10B10A2Unorm: return F::RGB10A2Unorm;
    case kDxgiR8G8B8A8Unorm: return F::RGBA8Unorm;
    case kDxgiR16G16Float: return F::RG16F;
    case kDxgiR16G16Unorm: return F::RG16Unorm;
    case kDxgiR32Float: return F::R32F;
    case kDxgiR8G8Unorm: return F::RG8Unorm;
    case kDxgiR16Float: return F::R16F;
    case kDxgiR16Unorm: return F::R16Unorm;
    case kDxgiR8Unorm: return F::R8Unorm;
    case kDxgiA8Unorm: return F::A8Unorm;
    case kDxgiBC1Unorm: return F::BC1Unorm;
    case kDxgiBC2Unorm: return F::BC2Unorm;
    case kDxgiBC3Unorm: return F::BC3Unorm;
    case kDxgiBC4Unorm: return F::BC4Unorm;
    case kDxgiBC5Unorm: return F::BC5Unorm;
    case kDxgiB5G6R5Unorm: return F::B5G6R5Unorm;
    case kDxgiB5G5R5A1Unorm: return F::B5G5R5A1Unorm;
    case kDxgiB8G8R8A8Unorm: return F::BGRA8Unorm;
    case kDxgiB8G8R8X8Unorm: return F::BGRX8Unorm;
    case kDxgiB4G4R4A4Unorm: return F::B4G4R4A4Unorm;
    default: return F::Unknown;  // YUY2, R8G8_B8G8, G8R8_G8B8 and others: refused
  }
}
