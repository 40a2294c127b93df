// The framework's random functions, drawn from the engine's generators.
#pragma once

#include <cstdint>

// Low 31 bits of zokxRandomLcg.
int kxRandomLcgBits();
// Low 32 bits of zokxRandomLcg with bit 31 inverted, modulo (max + 1).
unsigned kxRandomLcgInt(int max);
// Low 31 bits of zokxRandomLcg times 2^-31: [0, 1).
float kxRandomFloat();
// kxRandomFloat() * 2x - x: [-x, x).
float kxRandomFloatSigned(float x);
// A value whose magnitude lies between b and a (0 <= b <= a), drawn from the
// linear generator: uniform over [-a, -b) and [b, a).
float kxRandomFloatSignedMin(float a, float b);
// The same as kxRandomFloatSignedMin with uniform values from zokxRandom.
float kxRandomSignedMin(float a, float b);

// Draws from the engine's Mersenne Twister (zokxRandom); r is one 31-bit draw.
//
// r itself.
uint32_t kxRandomUInt();
// (r + 2^31) mod (max + 1) in unsigned 32-bit arithmetic: 0 .. max. For max
// 0xFFFFFFFF the range 2^32 wraps to 0; the draw is then r itself.
uint32_t kxRandomInt(uint32_t max);
// r * 2^-31 as a float: 0 to 1. The top 64 values of r round to exactly 1.0.
float kxRandomUnit();
// 2 * kxRandomUnit-style value * x - x: -x to x.
float kxRandomSigned(float x);
