#include "renderbridge/zorxtextureimage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "device/rxdevice.h"
#include "gpu/gpu.h"
#include "renderbridge/zokxzotformat.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxbyteswap.h"
#include "renderbridge/zorxtexturecontainer.h"
#include "renderbridge/zorxtexturemanager.h"
#include "texture/rxtexture.h"

namespace {

// Container pixel-format code to engine format; 0 where the code has none.
constexpr uint32_t kFormatTable[22] = {49, 51, 53, 0,  0,  47, 60, 69, 59, 33, 0,
                                       39, 60, 60, 61, 25, 30, 61, 24, 7,  1,  0};

// Bit layout of a 16-bit colour format: shift and width of red, green, blue
// and alpha (width 0: no alpha, which reads as 1).
struct Packed16 {
  uint8_t shift[4];
  uint8_t bits[4];
};
const Packed16* LayoutOf(uint32_t engineFormat) {
  static constexpr Packed16 kB5G6R5{{11, 5, 0, 0}, {5, 6, 5, 0}};
  static constexpr Packed16 kB5G5R5A1{{10, 5, 0, 15}, {5, 5, 5, 1}};
  static constexpr Packed16 kB4G4R4A4{{8, 4, 0, 12}, {4, 4, 4, 4}};
  switch (engineFormat) {
    case kRxFormatB5G6R5: return &kB5G6R5;
    case kRxFormatB5G5R5A1: return &kB5G5R5A1;
    case kRxFormatB4G4R4A4: return &kB4G4R4A4;
    default: return nullptr;
  }
}

uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Decode(const Packed16& l, uint16_t v, float* rgba) {
  for (int c = 0; c < 4; ++c) {
    if (!l.bits[c]) {
      rgba[c] = 1.0f;
      continue;
    }
    const uint32_t max = (1u << l.bits[c]) - 1;
    rgba[c] = static_cast<float>((v >> l.shift[c]) & max) / static_cast<float>(max);
  }
}

// A channel value in 0..1 quantised to the format's bits and read back; the
// 1-bit alpha takes the 0.5 threshold.
float Quantise(const Packed16& l, int c, float x) {
  if (!l.bits[c]) return 1.0f;
  const float max = static_cast<float>((1u << l.bits[c]) - 1);
  return std::round(std::clamp(x, 0.0f, 1.0f) * max) / max;
}

uint8_t ToUnorm8(float x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); }

uint32_t MaxMipLevels(uint32_t w, uint32_t h) {
  uint32_t levels = 1;
  for (uint32_t s = std::max(w, h); s > 1; s >>= 1) ++levels;
  return levels;
}

}  // namespace

uint32_t zorxEngineFormatOfCode(uint32_t code) { return code < 22 ? kFormatTable[code] : 0; }

size_t zorxMipChainBytes(uint32_t engineFormat, uint32_t width, uint32_t height, uint32_t mips) {
  const gpu::Format f = rxFormatToDxgi(engineFormat);
  if (f == gpu::Format::Unknown) return 0;
  size_t total = 0;
  for (uint32_t m = 0; m < mips; ++m) {
    const uint32_t w = std::max(1u, width >> m), h = std::max(1u, height >> m);
    total += size_t{gpu::rowPitch(f, w)} * gpu::rowCount(f, h);
  }
  return total;
}

uint32_t zorxLocateLevels(const zorxTextureContainerEntry& e, uint32_t* sizes, uint32_t* offsets) {
  const uint32_t mips = std::clamp<uint32_t>(e.mipCount, 1, kZotMaxLevels);
  zokxZotLevelLayout(e.kind, e.pixelFormat, e.width, e.height, e.IsCube() ? 6 : 1, mips, sizes, offsets);
  return mips;
}

namespace {
// A 4 x 4 block of colour (BC1's layout, also the colour half of BC2 and
// BC3) of one colour: both end points alike, or every index alike.
bool UniformColourBlock(const uint8_t* b) {
  if (b[0] == b[2] && b[1] == b[3]) return true;
  const uint8_t i = b[4];
  return (i == 0x00 || i == 0x55 || i == 0xAA || i == 0xFF) && b[5] == i && b[6] == i && b[7] == i;
}
// BC3's alpha half: both end points alike, or every 3-bit index 0.
bool UniformAlphaBlock(const uint8_t* b) {
  return b[0] == b[1] || std::all_of(b + 2, b + 8, [](uint8_t v) { return v == 0; });
}

// Whether a texel (or block) of one flat colour is see-through.
bool ClearUnit(gpu::Format f, const uint8_t* u) {
  switch (f) {
    case gpu::Format::RGBA8Unorm:
    case gpu::Format::RGBA8UnormSrgb:
    case gpu::Format::BGRA8Unorm:
    case gpu::Format::BGRA8UnormSrgb: return u[3] == 0;
    case gpu::Format::A8Unorm: return u[0] == 0;
    case gpu::Format::B5G5R5A1Unorm: return (u[1] & 0x80) == 0;
    case gpu::Format::B4G4R4A4Unorm: return (u[1] & 0xF0) == 0;
    case gpu::Format::BC1Unorm:
    case gpu::Format::BC1UnormSrgb:
      // Index 3 of a block whose first end point is not above the second.
      return (u[0] | (u[1] << 8)) <= (u[2] | (u[3] << 8)) && u[4] == 0xFF;
    case gpu::Format::BC2Unorm:
    case gpu::Format::BC2UnormSrgb: return u[0] == 0;
    case gpu::Format::BC3Unorm:
    case gpu::Format::BC3UnormSrgb:
      return u[0] == 0 && (u[1] == 0 || std::all_of(u + 2, u + 8, [](uint8_t v) { return v == 0; }));
    default: return false;
  }
}
}  // namespace

int8_t zorxFlatColourOfEntry(const zorxTextureContainerEntry& e) {
  const gpu::Format f = rxFormatToDxgi(zorxEngineFormatOfCode(e.pixelFormat));
  if (f == gpu::Format::Unknown || !e.Pixels() || e.width == 0 || e.height == 0 || e.IsCube()) return -1;
  uint32_t sizes[kZotMaxLevels], offsets[kZotMaxLevels];
  zorxLocateLevels(e, sizes, offsets);
  const size_t bytes = size_t{gpu::rowPitch(f, e.width)} * gpu::rowCount(f, e.height);
  if (bytes == 0 || uint64_t{offsets[0]} + bytes > e.pixelDataSize) return -1;
  const gpu::FormatInfo& info = gpu::formatInfo(f);
  const size_t unit = info.blockBytes;
  if (unit == 0 || bytes % unit != 0) return -1;
  const uint8_t* top = e.Pixels() + offsets[0];
  for (size_t at = unit; at < bytes; at += unit)
    if (std::memcmp(top, top + at, unit) != 0) return 0;
  bool flat = !info.compressed;
  switch (f) {
    case gpu::Format::BC1Unorm:
    case gpu::Format::BC1UnormSrgb: flat = UniformColourBlock(top); break;
    case gpu::Format::BC2Unorm:
    case gpu::Format::BC2UnormSrgb:
      flat = UniformColourBlock(top + 8) && (top[0] >> 4) == (top[0] & 15) &&
             std::all_of(top + 1, top + 8, [&](uint8_t v) { return v == top[0]; });
      break;
    case gpu::Format::BC3Unorm:
    case gpu::Format::BC3UnormSrgb: flat = UniformAlphaBlock(top) && UniformColourBlock(top + 8); break;
    default: break;
  }
  if (!flat) return 0;
  return ClearUnit(f, top) ? 2 : 1;
}

bool zorxGatherFaceChains(const zorxTextureContainerEntry& e, uint32_t engineFormat, std::vector<uint8_t>* out,
                          bool* inPlace) {
  *inPlace = false;
  const gpu::Format f = rxFormatToDxgi(engineFormat);
  if (f == gpu::Format::Unknown || !e.Pixels() || e.width == 0 || e.height == 0) return false;
  uint32_t sizes[kZotMaxLevels], offsets[kZotMaxLevels];
  const uint32_t mips = zorxLocateLevels(e, sizes, offsets);
  const uint32_t faces = e.IsCube() ? 6 : 1;
  uint64_t gpuLevel[kZotMaxLevels];
  uint64_t chain = 0;
  bool tight = faces == 1;
  for (uint32_t m = 0; m < mips; ++m) {
    const uint32_t w = std::max(1u, uint32_t{e.width} >> m), h = std::max(1u, uint32_t{e.height} >> m);
    gpuLevel[m] = uint64_t{gpu::rowPitch(f, w)} * gpu::rowCount(f, h);
    // Every face of the level must hold what the GPU takes, inside the data.
    const uint64_t face = sizes[m] / faces;
    if (gpuLevel[m] == 0 || face < gpuLevel[m]) return false;
    if (uint64_t{offsets[m]} + uint64_t{faces - 1} * face + gpuLevel[m] > e.pixelDataSize) return false;
    if (offsets[m] != chain) tight = false;
    chain += gpuLevel[m];
  }
  if (tight) {
    // One face whose levels already follow each other without gaps.
    *inPlace = true;
    return true;
  }
  if (!out) return true;
  out->resize(chain * faces);
  uint8_t* to = out->data();
  for (uint32_t face = 0; face < faces; ++face)
    for (uint32_t m = 0; m < mips; ++m) {
      std::memcpy(to, e.Pixels() + offsets[m] + uint64_t{face} * (sizes[m] / faces), gpuLevel[m]);
      to += gpuLevel[m];
    }
  return true;
}

void zorxSwapPixelOrder(zorxTextureContainerEntry& e) {
  uint8_t* p = e.Pixels();
  if (!p || e.width == 0 || e.height == 0) return;
  // The first level's size: the stored table's first entry, or the located
  // level-0 size for a single level (the pixel data size holds its padding).
  uint64_t first = e.mipSizes.empty() ? 0 : e.mipSizes[0];
  if (e.mipCount <= 1 || e.mipSizes.empty()) {
    uint32_t sizes[kZotMaxLevels], offsets[kZotMaxLevels];
    zorxLocateLevels(e, sizes, offsets);
    first = std::min<uint64_t>(sizes[0], e.pixelDataSize);
  }
  if (e.IsCube()) first /= 6;
  const uint64_t b = first / (uint64_t{e.width} * e.height);
  if (b != 2 && b != 4 && b != 8 && b != 16) return;  // block-compressed formats give 0 or 1
  const uint64_t n = e.pixelDataSize / b;
  if (b == 2 || b == 8) {
    const uint64_t words = b == 2 ? n : 4 * n;
    for (uint64_t i = 0; i < words; ++i) std::swap(p[2 * i], p[2 * i + 1]);
  } else {
    zorxByteSwap32Array(p, static_cast<uint32_t>(b == 4 ? n : 4 * n));
  }
}

void zorxRepairBc1Chain(zorxTextureContainerEntry& e) {
  uint8_t* p = e.Pixels();
  if (!p) return;
  std::vector<uint64_t> noted;
  uint64_t offset = 0;
  bool small = true;
  for (uint32_t size : e.mipSizes) {
    if (size <= 16 && small) noted.push_back(offset);
    offset += size;
    small = size < 64;
  }
  const uint64_t total = e.pixelDataSize;
  for (uint64_t k = 0; k < noted.size(); ++k) {
    const uint64_t o = noted[k];
    const uint64_t from = o + 16 + 8 * k;
    if (o + 16 * k < total && from + 8 <= total) std::memmove(p + o + 8, p + from, 8);
  }
}

bool zorxExpand16ToRgba8(uint32_t engineFormat, const uint8_t* source, size_t texels, uint8_t* out) {
  const Packed16* l = LayoutOf(engineFormat);
  if (!l) return false;
  for (size_t i = 0; i < texels; ++i) {
    float rgba[4];
    Decode(*l, Load16(source + 2 * i), rgba);
    for (int c = 0; c < 4; ++c) out[4 * i + c] = ToUnorm8(rgba[c]);
  }
  return true;
}

bool zorxConvertToRgba8(const zorxTextureImage& image, std::vector<uint8_t>& out) {
  const Packed16* l = LayoutOf(image.engineFormat);
  if (!l || image.width == 0 || image.height == 0 || !image.pixels) return false;
  const uint32_t mips = std::max(1u, image.mipCount);
  const uint32_t faces = image.kind == 5 ? 6 : 1;
  const size_t sourceChain = zorxMipChainBytes(image.engineFormat, image.width, image.height, mips);
  const size_t targetChain = zorxMipChainBytes(kRxFormatRgba8, image.width, image.height, mips);
  if (sourceChain == 0 || image.size < sourceChain * faces) return false;
  out.assign(targetChain * faces, 0);
  std::vector<float> level, next;
  for (uint32_t f = 0; f < faces; ++f) {
    const uint8_t* src = image.pixels + sourceChain * f;
    uint8_t* dst = out.data() + targetChain * f;
    uint32_t w = image.width, h = image.height;
    level.resize(size_t{w} * h * 4);
    for (size_t i = 0; i < size_t{w} * h; ++i) Decode(*l, Load16(src + 2 * i), &level[4 * i]);
    for (uint32_t m = 0; m < mips; ++m) {
      if (m > 0) {
        // 2x2 box filter of the previous level (edge texels repeat on odd
        // sizes), then stored in the source format.
        const uint32_t nw = std::max(1u, w >> 1), nh = std::max(1u, h >> 1);
        next.assign(size_t{nw} * nh * 4, 0.0f);
        for (uint32_t y = 0; y < nh; ++y)
          for (uint32_t x = 0; x < nw; ++x) {
            const uint32_t x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const uint32_t y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int c = 0; c < 4; ++c) {
              const float sum = level[(size_t{y0} * w + x0) * 4 + c] + level[(size_t{y0} * w + x1) * 4 + c] +
                                level[(size_t{y1} * w + x0) * 4 + c] + level[(size_t{y1} * w + x1) * 4 + c];
              next[(size_t{y} * nw + x) * 4 + c] = Quantise(*l, c, sum * 0.25f);
            }
          }
        level.swap(next);
        w = nw;
        h = nh;
      }
      for (size_t i = 0; i < size_t{w} * h * 4; ++i) dst[i] = ToUnorm8(level[i]);
      dst += size_t{w} * h * 4;
    }
  }
  return true;
}

bool zorxPrepareTextureImage(zorxTextureContainerEntry& e, uint32_t bridgeFlags, zorxTextureImage& image,
                             std::vector<uint8_t>& converted) {
  const uint32_t format = zorxEngineFormatOfCode(e.pixelFormat);
  if (format == kRxFormatUnknown || e.width == 0 || e.height == 0 || !e.Pixels()) return false;
  const uint32_t mips = std::max<uint32_t>(1, e.mipCount);
  if (mips > MaxMipLevels(e.width, e.height) || mips > kZotMaxLevels) return false;

  // Levels and faces are taken from their places in the data before
  // anything changes, so a refused entry keeps its bytes.
  bool inPlace = false;
  if (!zorxGatherFaceChains(e, format, nullptr, &inPlace)) return false;
  if (!(bridgeFlags & 1)) zorxSwapPixelOrder(e);
  std::vector<uint8_t> ordered;
  if (!inPlace) zorxGatherFaceChains(e, format, &ordered, &inPlace);

  image.kind = e.IsCube() ? 5 : 2;
  image.width = e.width;
  image.height = e.height;
  image.depth = 1;
  image.mipCount = mips;
  image.engineFormat = format;
  image.pixels = inPlace ? e.Pixels() : ordered.data();
  image.size = inPlace ? zorxMipChainBytes(format, e.width, e.height, mips) : ordered.size();
  if (LayoutOf(format) && zorxConvertToRgba8(image, converted)) {
    image.engineFormat = kRxFormatRgba8;
    image.pixels = converted.data();
    image.size = converted.size();
  } else if (!inPlace) {
    converted.swap(ordered);
    image.pixels = converted.data();
  }
  return true;
}

uint32_t zorxTextureQualityLevel(uint32_t flags) {
  if (flags & 0x100) return 3;
  if (flags & 0x80) return 2;
  if (flags & 0x40) return 1;
  return 0;
}

// ---- creation ------------------------------------------------------------------

bool zorxTextureContainerEntry::Create(zorxTextureEntry* entry) {
  if (!entry || !entry->handle) return false;
  zorxTextureImage image;
  std::vector<uint8_t> converted;
  if (!zorxPrepareTextureImage(*this, zorxBridgeFlags.load(), image, converted)) return false;
  rxImageDesc desc;
  desc.kind = image.kind;
  desc.width = image.width;
  desc.height = image.height;
  desc.depth = image.depth;
  desc.mipCount = static_cast<uint8_t>(image.mipCount);
  desc.format = image.engineFormat;
  desc.pixels = image.pixels;
  desc.byteSize = image.size;
  const rxResult r = entry->handle->CreateFromImage(desc, (loadFlags & 2) | 1, 4, ((loadFlags >> 3) & 4) != 0,
                                                    zorxTextureQualityLevel(loadFlags));
  return !rxFailed(r);
}
