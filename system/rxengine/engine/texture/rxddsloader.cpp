#include "texture/rxddsloader.h"

#include <algorithm>
#include <cstring>

#include "texture/rxtexture.h"

namespace {
constexpr uint32_t kMagic = 0x20534444;
constexpr uint32_t kFourCCDX10 = 0x30315844;  // "DX10"
constexpr uint32_t kCaps2Cubemap = 0x200, kCaps2AllFaces = 0xFC00, kCaps2Volume = 0x200000;

uint32_t Read32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
}  // namespace

rxResult rxReadDds(const void* data, size_t size, uint32_t maxSize, rxDdsImage& out) {
  out = rxDdsImage{};
  const uint8_t* p = static_cast<const uint8_t*>(data);
  if (!p || size < 128 || Read32(p) != kMagic || Read32(p + 4) != 124 || Read32(p + 76) != 32) return kRxFail;
  uint32_t height = Read32(p + 12), width = Read32(p + 16);
  uint32_t levels = std::max(1u, Read32(p + 28));
  uint32_t caps2 = Read32(p + 112);
  rxDdsPixelFormat pf;
  pf.flags = Read32(p + 80);
  pf.fourCC = Read32(p + 84);
  pf.rgbBitCount = Read32(p + 88);
  pf.rMask = Read32(p + 92), pf.gMask = Read32(p + 96), pf.bMask = Read32(p + 100), pf.aMask = Read32(p + 104);
  size_t offset = 128;
  uint32_t slices = 1;
  bool cube = false;
  uint32_t dxgi;
  if ((pf.flags & 0x4) && pf.fourCC == kFourCCDX10) {
    if (size < 148) return kRxFail;
    dxgi = Read32(p + 128);
    uint32_t dimension = Read32(p + 132), misc = Read32(p + 136), arraySize = Read32(p + 140);
    if (dimension != 3 || arraySize != 1) return kRxFail;  // 2D textures, one element
    cube = (misc & 0x4) != 0;
    offset = 148;
  } else {
    dxgi = rxTexture::FormatFromDdsPixelFormat(pf);
    if (caps2 & kCaps2Volume) return kRxFail;
    if (caps2 & kCaps2Cubemap) {
      if ((caps2 & kCaps2AllFaces) != kCaps2AllFaces) return kRxFail;
      cube = true;
    }
  }
  if (cube) slices = 6;
  gpu::Format format = rxTexture::DeviceFormatFromDxgi(dxgi);
  if (format == gpu::Format::Unknown || width == 0 || height == 0 || width > 16384 || height > 16384 || levels > 15)
    return kRxFail;
  if (cube && width != height) return kRxFail;

  // Levels larger than the limit are skipped; at least the smallest stays.
  uint32_t first = 0;
  if (maxSize)
    while (first + 1 < levels && std::max(width >> first, height >> first) > maxSize) ++first;

  out.dxgiFormat = dxgi;
  out.desc.kind = cube ? gpu::TextureKind::Cube : gpu::TextureKind::Tex2D;
  out.desc.width = std::max(1u, width >> first);
  out.desc.height = std::max(1u, height >> first);
  out.desc.mips = levels - first;
  out.desc.format = format;
  out.desc.usage = gpu::Usage::Immutable;
  out.desc.bind = gpu::BindShaderResource;
  for (uint32_t s = 0; s < slices; ++s) {
    for (uint32_t m = 0; m < levels; ++m) {
      uint32_t w = std::max(1u, width >> m), h = std::max(1u, height >> m);
      uint64_t pitch = gpu::rowPitch(format, w);
      uint64_t bytes = pitch * gpu::rowCount(format, h);
      if (offset > size || bytes > size - offset) {
        out = rxDdsImage{};
        return kRxFail;  // truncated data
      }
      if (m >= first) out.subresources.push_back({p + offset, uint32_t(pitch), uint32_t(bytes)});
      offset += bytes;
    }
  }
  return kRxOk;
}

rxResult rxCreateTextureFromDds(gpu::Device& device, const void* data, size_t size, uint32_t skip,
                                gpu::TextureHandle& out) {
  out = {};
  uint32_t limit = rxTexture::MaxSizeFromDdsHeader(data, size, skip);
  rxDdsImage image;
  rxResult r = rxReadDds(data, size, limit, image);
  if (rxFailed(r)) return r;
  out = device.createTexture(image.desc, image.subresources.data());
  return out ? kRxOk : kRxFail;
}
