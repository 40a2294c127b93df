#include "kxrandom.h"

#include <cmath>

#include "zokxrandom.h"

namespace {

constexpr double kTwoPowMinus31 = 1.0 / 2147483648.0;
// The largest float below 1.
constexpr float kBelowOne = 0x1.fffffep-1f;

// A 31-bit value times 2^-31 as a float in [0, 1). A float holds 24 bits, so
// the values from 2^31 - 64 up round to 1.0; those give the largest float
// below 1 instead.
float Uniform31(uint32_t bits) {
  const float u = static_cast<float>(static_cast<double>(bits & 0x7FFFFFFFu) * kTwoPowMinus31);
  return u < 1.0f ? u : kBelowOne;
}

float LcgUniform() { return Uniform31(static_cast<uint32_t>(zokxRandomLcg())); }

float MtUniform() { return Uniform31(static_cast<uint32_t>(zokxRandom())); }

// Draws r in [-a, a); a value inside (-b, b) is redrawn once, uniformly in
// the half range on its side: [-a, -b) below zero, [b, a) otherwise.
float SignedMin(float a, float b, float (*uniform)()) {
  const float r = uniform() * 2.0f * a - a;
  if (-b < r && r < 0.0f) {
    const float c = -(a + b) / 2.0f;
    const float h = a + c;
    return c + (uniform() * 2.0f * h - h);
  }
  if (0.0f <= r && r < b) {
    const float c = (a + b) / 2.0f;
    const float h = a - c;
    return c + (uniform() * 2.0f * h - h);
  }
  return r;
}

}  // namespace

int kxRandomLcgBits() { return static_cast<int>(zokxRandomLcg() & 0x7FFFFFFFu); }

unsigned kxRandomLcgInt(int max) {
  const uint32_t value = static_cast<uint32_t>(zokxRandomLcg()) ^ 0x80000000u;
  const uint32_t range = static_cast<uint32_t>(max) + 1u;
  // A range of 2^32 (max -1 seen as unsigned) wraps to 0: modulo 2^32 is the value itself.
  return range == 0 ? value : value % range;
}

float kxRandomFloat() { return LcgUniform(); }

float kxRandomFloatSigned(float x) {
  const float r = static_cast<float>(static_cast<double>(kxRandomFloat()) * 2.0 * x - x);
  // Rounding can still reach the open end of [-x, x): step back inside.
  if (x > 0.0f && r >= x) return std::nextafter(x, 0.0f);
  if (x < 0.0f && r <= x) return std::nextafter(x, 0.0f);
  return r;
}

float kxRandomFloatSignedMin(float a, float b) { return SignedMin(a, b, &LcgUniform); }

float kxRandomSignedMin(float a, float b) { return SignedMin(a, b, &MtUniform); }

namespace {

constexpr float kUnitScale = 1.0f / 2147483648.0f;  // 2^-31

float MtUnit() { return static_cast<float>(static_cast<uint32_t>(zokxRandom())) * kUnitScale; }

}  // namespace

uint32_t kxRandomUInt() { return static_cast<uint32_t>(zokxRandom()); }

uint32_t kxRandomInt(uint32_t max) {
  const uint32_t r = static_cast<uint32_t>(zokxRandom());
  const uint32_t range = max + 1u;
  if (range == 0) return r;  // max 0xFFFFFFFF: no division by zero
  return (r + 0x80000000u) % range;
}

float kxRandomUnit() { return MtUnit(); }

float kxRandomSigned(float x) { return 2.0f * MtUnit() * x - x; }
