#include "renderbridge/zorxsamplervalue.h"

#include "state/rxrenderstatedesc.h"

namespace {

uint32_t AddressCode(uint32_t v) {
  switch (v & 0xF) {
    case 1:
    case 4:
    case 5:
    case 7: return 1;  // mirror
    case 2:
    case 3: return 2;   // clamp
    case 6: return 3;   // border
    default: return 0;  // wrap
  }
}

uint32_t Normalise(uint32_t code) { return code == 6 ? 5 : code == 2 ? 1 : code; }

uint32_t FilterMode(uint32_t magRaw, uint32_t minRaw, uint32_t mipRaw) {
  const uint32_t g = Normalise(magRaw), m = Normalise(minRaw), p = Normalise(mipRaw);
  if (m == 1 && g == 1 && mipRaw == 0) return 1;
  if (m == 0 && magRaw == 0 && p == 1) return 2;
  if (m == 0 && magRaw == 0 && mipRaw == 0) return 3;
  if (m == 3 && g == 3) return 4;
  if (m == 5 && g == 5 && p == 5) return 5;
  if (m == 5 && g == 5 && p == 4) return 6;
  if (m == 4 && g == 4 && p == 5) return 7;
  if (m == 4 && g == 4 && p == 4) return 8;
  if (m == 7 && g == 7) return 9;
  return 0;
}

uint32_t AnisotropyCode(uint32_t a) {
  if (a >= 1 && a <= 2) return 1;
  if (a >= 3 && a <= 6) return 2;
  if (a >= 7 && a <= 14) return 3;
  if (a == 15) return 4;
  return 0;
}

}  // namespace

uint32_t zorxSamplerFlagsFromValue(uint64_t value) {
  const auto field = [&](int shift, uint32_t mask) { return static_cast<uint32_t>(value >> shift) & mask; };
  const uint32_t filter = FilterMode(field(12, 0xF), field(16, 0xF), field(20, 0xF));
  const uint32_t comparison = field(32, 0xF) < 8 ? field(32, 0xF) : 0;
  return filter | AddressCode(field(0, 0xF)) << 4 | AddressCode(field(4, 0xF)) << 8 | AddressCode(field(8, 0xF)) << 12 |
         comparison << 16 | AnisotropyCode(field(24, 0xFF)) << 20;
}

void zorxDecodeSamplerValue(uint64_t value, float mipLodBias, rxSamplerDesc* out) {
  out->flags = zorxSamplerFlagsFromValue(value);
  out->mipLodBias = mipLodBias;
  out->minLod = 0.0f;
  out->maxLod = 16.0f;
}
