#include "zokxrandom.h"

#include <ctime>

namespace {

constexpr int kWords = 624;
constexpr int kMiddle = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

uint32_t g_mt[kWords];
int g_mtIndex = kWords + 1;  // unseeded: the first draw seeds with 5489
uint64_t g_lcgState = 0;
uint64_t g_lcg2State = 0;

void Regenerate() {
  for (int i = 0; i < kWords; ++i) {
    const uint32_t y = (g_mt[i] & kUpperMask) | (g_mt[(i + 1) % kWords] & kLowerMask);
    g_mt[i] = g_mt[(i + kMiddle) % kWords] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
  }
  g_mtIndex = 0;
}

uint32_t NextMt() {
  if (g_mtIndex >= kWords) {
    if (g_mtIndex > kWords) zokxRandomSeed(5489u);
    Regenerate();
  }
  uint32_t y = g_mt[g_mtIndex++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

uint64_t LcgStep(uint64_t& state) {
  state = state * 214013u + 2531011u;
  return state;
}

}  // namespace

int zokxRandom() { return static_cast<int>(NextMt() >> 1); }

void zokxRandomSeed(uint32_t seed) {
  g_mt[0] = seed;
  for (int i = 1; i < kWords; ++i) {
    g_mt[i] = 1812433253u * (g_mt[i - 1] ^ (g_mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
  }
  g_mtIndex = kWords;
}

int zokxRandomSeedTime() {
  zokxRandomSeed(static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr))));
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
  g_mtIndex = kWords + 1;
  g_lcgState = 0;
  g_lcg2State = 0;
}
