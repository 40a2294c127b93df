#include "kxrandom.h"

#include "zokxrandom.h"

namespace {

constexpr float kTwoPowMinus31 = 1.0f / 2147483648.0f;

float LcgUniform() { return static_cast<float>(zokxRandomLcg() & 0x7FFFFFFFu) * kTwoPowMinus31; }

float MtUniform() { return static_cast<float>(zokxRandom()) * kTwoPowMinus31; }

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

float kxRandomFloatSigned(float x) { return kxRandomFloat() * 2.0f * x - x; }

float kxRandomFloatSignedMin(float a, float b) { return SignedMin(a, b, &LcgUniform); }

float kxRandomSignedMin(float a, float b) { return SignedMin(a, b, &MtUniform); }
