#include "zokxrandom.h"

#include <ctime>

namespace {

constexpr int kMiddle = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

zokxMersenneTwister g_mt;  // the process-wide generator
uint64_t g_lcgState = 0;
uint64_t g_lcg2State = 0;
bool g_clockSeedPinned = false;
uint32_t g_pinnedClockSeed = 0;

uint64_t LcgStep(uint64_t& state) {
  state = state * 214013u + 2531011u;
  return state;
}

}  // namespace

void zokxMersenneTwister::Seed(uint32_t seed) {
  mt_[0] = seed;
  for (int i = 1; i < kWords; ++i) {
    mt_[i] = 1812433253u * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + static_cast<uint32_t>(i);
  }
  index_ = kWords;
}

void zokxMersenneTwister::Regenerate() {
  for (int i = 0; i < kWords; ++i) {
    const uint32_t y = (mt_[i] & kUpperMask) | (mt_[(i + 1) % kWords] & kLowerMask);
    mt_[i] = mt_[(i + kMiddle) % kWords] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
  }
  index_ = 0;
}

uint32_t zokxMersenneTwister::NextU32() {
  if (index_ >= kWords) {
    if (index_ > kWords) Seed(kDefaultSeed);
    Regenerate();
  }
  uint32_t y = mt_[index_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

int zokxRandom() { return g_mt.Next(); }

void zokxRandomSeed(uint32_t seed) { g_mt.Seed(seed); }

uint32_t zokxClockSeed() {
  if (g_clockSeedPinned) return g_pinnedClockSeed;
  return static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)));
}

void zokxPinClockSeed(bool pinned, uint32_t seed) {
  g_clockSeedPinned = pinned;
  g_pinnedClockSeed = pinned ? seed : 0;
}

int zokxRandomSeedTime() {
  zokxRandomSeed(zokxClockSeed());
  const int value = zokxRandom();
  g_lcgState = static_cast<uint64_t>(value);
  return value;
}

uint64_t zokxRandomLcg() { return LcgStep(g_lcgState) >> 16; }

void zokxRandomLcgSetState(uint64_t state) { g_lcgState = state; }

int zokxRandomLcg2() { return static_cast<int>((LcgStep(g_lcg2State) >> 16) & 0x7FFFu); }

float zokxRandomLcg2Float(float x) { return static_cast<float>(zokxRandomLcg2()) / 32767.0f * x; }

float zokxRandomLcg2Range(float a, float b) { return b - static_cast<float>(zokxRandomLcg2()) / 32767.0f * (b - a); }

void zokxRandomResetForTest() {
  g_mt.Reset();
  g_lcgState = 0;
  g_lcg2State = 0;
}
