// Float comparisons with the single-precision epsilon, and snorm16 decoding.
#pragma once

constexpr float kZokxFloatEpsilon = 1.1920929e-7f;  // bits 0x34000000

// |b - a| < epsilon (strict).
bool FloatNearlyEqual(float a, float b);
// |a| < epsilon (strict).
bool FloatIsNearlyZero(float a);
// value / 32767 limited to [-1, 1].
float Snorm16ToFloat(int value);
