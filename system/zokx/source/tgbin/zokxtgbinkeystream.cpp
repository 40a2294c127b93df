#include "tgbin/zokxtgbinkeystream.h"

#include <atomic>
#include <cstring>

namespace {
// The seed as two words, so that a stream made on a load thread reads a
// consistent value.
std::atomic<uint64_t> g_seed{0};
std::atomic<bool> g_seedSet{false};

uint64_t Pack(const uint8_t s[8]) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | s[i];
  return v;
}
}  // namespace

void zokxTgbinKeystream::SetSeed(const uint8_t seed[8]) {
  g_seed.store(Pack(seed));
  g_seedSet.store(true);
}

void zokxTgbinKeystream::ResetSeed() { g_seedSet.store(false); }

void zokxTgbinKeystream::GetSeed(uint8_t seed[8]) {
  uint64_t v = g_seedSet.load() ? g_seed.load() : Pack(zokxTgbinKeystreamConstants::kDefaultSeed);
  for (int i = 7; i >= 0; --i, v >>= 8) seed[i] = static_cast<uint8_t>(v);
}

void zokxTgbinKeystream::Reset() {
  using K = zokxTgbinKeystreamConstants;
  uint8_t s[8];
  GetSeed(s);
  const uint32_t hi = (uint32_t(s[0]) << 24) | (uint32_t(s[1]) << 16) | (uint32_t(s[2]) << 8) | s[3];
  const uint32_t lo = (uint32_t(s[4]) << 24) | (uint32_t(s[5]) << 16) | (uint32_t(s[6]) << 8) | s[7];
  const uint32_t v = hi ^ (lo * K::kMul0);
  x = v * K::kMul0 + 1;
  y = (x ^ (x >> 13)) * K::kMul1;
  z = (y ^ (y >> 15)) * K::kMul2 + v;
  w = (z ^ (z >> 16)) + K::kAdd;
  if ((x | y | z | w) == 0) w = 1;  // xorshift128 must not start from all zeros
}

uint32_t zokxTgbinKeystream::Next() {
  const uint32_t t = x ^ (x << 11);
  x = y;
  y = z;
  z = w;
  w = w ^ (w >> 19) ^ t ^ (t >> 8);
  return w;
}

void zokxTgbinKeystream::Apply(void* destination, const void* source, uint32_t length) {
  auto* out = static_cast<uint8_t*>(destination);
  const auto* in = static_cast<const uint8_t*>(source);
  for (uint32_t i = 0; i < length; i += 4) {
    const uint32_t word = Next();
    const uint32_t n = length - i < 4 ? length - i : 4;
    for (uint32_t b = 0; b < n; ++b) out[i + b] = in[i + b] ^ static_cast<uint8_t>(word >> (24 - 8 * b));
  }
}
