#include "ztp3builder.h"

#include <algorithm>
#include <cstring>

#include "zotbuilder.h"

namespace {

struct Writer {
  std::vector<uint8_t>& out;
  bool big;
  void U8(uint8_t v) { out.push_back(v); }
  void U16(uint16_t v) {
    if (big) {
      out.push_back(uint8_t(v >> 8));
      out.push_back(uint8_t(v));
    } else {
      out.push_back(uint8_t(v));
      out.push_back(uint8_t(v >> 8));
    }
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(big ? v >> (24 - 8 * i) : v >> (8 * i)));
  }
  void Tag(const char* t) { out.insert(out.end(), t, t + 4); }
  void Pad(size_t n) { out.insert(out.end(), n, 0); }
};

// Bytes per texel of the uncompressed codes, as the GPU formats take them.
constexpr uint8_t kTexelBytes[22] = {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 0, 2, 2, 2, 4, 4, 4, 4, 4, 8, 16, 0};

uint32_t Align16(uint32_t v) { return (v + 15u) & ~15u; }

// The container's data for a texture: each face of each level copied from the
// GPU-order chain to its place (level-major, levels 16-byte aligned).
std::vector<uint8_t> LayOut(const Ztp3Texture& t) {
  const uint32_t faces = t.cube ? 6 : 1;
  const uint32_t mips = std::max<uint32_t>(1, t.mipCount);
  std::vector<uint32_t> gpuOffset(mips);
  uint32_t chain = 0;
  for (uint32_t m = 0; m < mips; ++m) {
    gpuOffset[m] = chain;
    chain += Ztp3LevelSize(t.format, t.width, t.height, m);
  }
  std::vector<uint8_t> data;
  for (uint32_t m = 0; m < mips; ++m) {
    const uint32_t level = testsupport::ZotLevelSize(0, t.format, t.width, t.height, t.cube, m);
    const size_t at = data.size();
    data.resize(at + Align16(level), 0);
    const uint32_t face = level / faces;
    const uint32_t n = std::min(face, Ztp3LevelSize(t.format, t.width, t.height, m));
    for (uint32_t f = 0; f < faces; ++f) {
      const size_t from = size_t{f} * chain + gpuOffset[m];
      if (from >= t.pixels.size()) continue;
      const size_t take = std::min<size_t>(n, t.pixels.size() - from);
      if (take) std::memcpy(data.data() + at + size_t{f} * face, t.pixels.data() + from, take);
    }
  }
  return data;
}

}  // namespace

uint32_t Ztp3BytesPerTexel(uint8_t format) { return format < 22 ? kTexelBytes[format] : 0; }

uint32_t Ztp3LevelSize(uint8_t format, uint32_t width, uint32_t height, uint32_t level) {
  const uint32_t w = std::max(1u, width >> level), h = std::max(1u, height >> level);
  if (format <= 2) return ((w + 3) / 4) * ((h + 3) / 4) * (format == 0 ? 8 : 16);
  return w * h * Ztp3BytesPerTexel(format);
}

std::vector<uint8_t> Ztp3SolidChain(const Ztp3Texture& t, const std::vector<uint8_t>& texel) {
  std::vector<uint8_t> out;
  const uint32_t faces = t.cube ? 6 : 1;
  for (uint32_t f = 0; f < faces; ++f)
    for (uint32_t m = 0; m < std::max<uint32_t>(1, t.mipCount); ++m) {
      const uint32_t n = Ztp3LevelSize(t.format, t.width, t.height, m);
      for (uint32_t i = 0; i < n; ++i) out.push_back(texel[i % texel.size()]);
    }
  return out;
}

std::vector<uint8_t> Ztp3Builder::Build() const {
  std::vector<uint8_t> out;
  Writer w{out, bigEndian};
  entryOffsets.clear();
  pixelOffsets.clear();
  w.Tag("ZTP3");
  w.U8(version1);
  w.U8(version2);
  w.U16(uint16_t(textures.size()));
  w.Pad(8);
  for (const Ztp3Texture& t : textures) {
    const size_t start = out.size();
    entryOffsets.push_back(start);
    std::vector<uint32_t> sizes = t.mipSizes;
    if (sizes.empty() && t.mipCount > 1)
      for (uint32_t m = 0; m < t.mipCount; ++m)
        sizes.push_back(testsupport::ZotLevelSize(0, t.format, t.width, t.height, t.cube, m));
    const std::vector<uint8_t> data = t.storedAsGiven ? t.pixels : LayOut(t);
    const uint32_t headerSize = 48 + (t.cube ? 16 : 0) + (t.mipCount > 1 ? Align16(t.mipCount * 4u) : 0) + 32;
    const uint32_t total = headerSize + Align16(uint32_t(data.size()));
    w.U32(total);
    w.U32(0);
    w.U32(uint32_t(data.size()));
    w.U16(uint16_t(headerSize));
    w.U16(0);
    w.U8(0);
    w.U8(t.mipCount);
    w.U8(0);
    w.U8(t.format);
    w.U16(t.width);
    w.U16(t.height);
    w.U32(0);
    w.U32(t.cube ? 0x000FE000u : 0);
    w.U32(0);  // data offset
    w.Pad(12);
    if (t.cube) {
      const uint32_t face = testsupport::ZotLevelSize(0, t.format, t.width, t.height, true, 0) / 6;
      w.U32(face);
      w.U32(face);
      w.Pad(8);
    }
    if (t.mipCount > 1) {
      for (size_t i = 0; i < t.mipCount; ++i) w.U32(i < sizes.size() ? sizes[i] : 0);
      w.Pad(Align16(t.mipCount * 4u) - t.mipCount * 4u);
    }
    w.Tag("eXt");  // "eXt" and its zero byte
    w.U32(32);
    w.U32(16);
    w.U32(0);
    w.Tag("GIDX");
    w.U32(16);
    w.U32(t.id);
    w.U32(0);
    pixelOffsets.push_back(out.size());
    // Stored units: 16-bit words for 2- and 8-byte texels, 32-bit words for
    // 4- and 16-byte texels, reversed in a big-endian container.
    const uint32_t b = Ztp3BytesPerTexel(t.format);
    const uint32_t unit = (b == 2 || b == 8) ? 2 : (b == 4 || b == 16) ? 4 : 1;
    for (size_t i = 0; i < data.size(); i += unit)
      for (uint32_t j = 0; j < unit && i + j < data.size(); ++j) {
        const size_t from = (bigEndian && i + unit <= data.size()) ? i + unit - 1 - j : i + j;
        out.push_back(data[from]);
      }
    w.Pad(Align16(uint32_t(data.size())) - data.size());
  }
  return out;
}
