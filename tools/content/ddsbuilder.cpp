#include "ddsbuilder.h"

#include <algorithm>
#include <cstring>

namespace {
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) { std::memcpy(v.data() + at, &x, 4); }
}  // namespace

uint32_t DdsBuilder::LevelSize(uint32_t level) const {
  uint32_t w = std::max(1u, width >> level), h = std::max(1u, height >> level);
  if (blockBytes) return ((w + 3) / 4) * ((h + 3) / 4) * blockBytes;
  return w * h * bytesPerPixel;
}

std::vector<uint8_t> DdsBuilder::Build() const {
  std::vector<uint8_t> out(128, 0);
  Put32(out, 0, 0x20534444);  // "DDS "
  Put32(out, 4, headerSize);
  Put32(out, 8, 0x1 | 0x2 | 0x4 | 0x1000 | (mipCount > 1 ? 0x20000 : 0));
  Put32(out, 12, height);
  Put32(out, 16, width);
  Put32(out, 20, LevelSize(0));
  Put32(out, 28, mipCount);
  Put32(out, 76, pixelFormatSize);
  uint32_t pfFlags = flags ? flags : (fourCC.empty() ? 0x40u : 0x4u);
  Put32(out, 80, pfFlags);
  if (!fourCC.empty()) {
    uint32_t cc = 0;
    std::memcpy(&cc, fourCC.data(), std::min<size_t>(4, fourCC.size()));
    Put32(out, 84, cc);
  }
  Put32(out, 88, bitCount);
  for (int i = 0; i < 4; ++i) Put32(out, 92 + 4 * i, masks[i]);
  Put32(out, 108, 0x1000 | (mipCount > 1 ? 0x400008 : 0));
  uint8_t seed = 1;
  for (uint32_t level = 0; level < std::max(1u, mipCount); ++level) {
    uint32_t n = LevelSize(level);
    for (uint32_t i = 0; i < n; ++i) out.push_back(uint8_t(seed + i));
    seed = uint8_t(seed + 37);
  }
  return out;
}
