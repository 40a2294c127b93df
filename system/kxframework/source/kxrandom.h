// The framework's random functions, drawn from the engine's generators.
#pragma once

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
