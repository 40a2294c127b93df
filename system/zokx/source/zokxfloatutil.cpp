#include "zokxfloatutil.h"

#include <cmath>

bool FloatNearlyEqual(float a, float b) { return std::fabs(b - a) < kZokxFloatEpsilon; }

bool FloatIsNearlyZero(float a) { return std::fabs(a) < kZokxFloatEpsilon; }

float Snorm16ToFloat(int value) {
  const float f = static_cast<float>(value) / 32767.0f;
  return f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
}
