// The complex radix-4 fast Fourier transform of the sound engine, on split
// real and imaginary arrays of n = 2^m points (m >= 5), 16-byte aligned.
// The transform decimates in frequency: radix-4 stages down to blocks of 64
// (even m) or 32 (odd m) points, each with its block of the twiddle table,
// then a pass of 16- or 8-point transforms. Its output is left in the
// transform's own order; zoscFftReorder puts it in natural order.
#pragma once

#include <cstdint>

// Floats of the twiddle table of an n-point transform: 2b for each stage
// size b = n, n/4, ... down to the first below 68.
uint32_t zoscFftTwiddleCount(uint32_t n);
// For each stage size b a block of four rows of b/4 values cos(2 pi k j / b)
// (k = 0..3), then four rows of -sin(2 pi k j / b).
void zoscFftBuildTwiddles(float* table, uint32_t n);
// In place, unscaled: X[k] = sum x[j] e^(-2 pi i j k / n). Callers pass a
// direction of 1. Sizes below 32 are left as they are.
void zoscFft(float* real, float* imag, const float* twiddles, uint32_t n, int direction);
// destination[sigma(i)] = source[i] for n = 2^m: sigma reverses the base-4
// digits of i for even m; for odd m it reverses those of i >> 3 and puts
// the low three bits of i on top.
void zoscFftReorder(float* destination, const float* source, uint32_t m);
// The index an element of the transform's order has in natural order.
uint32_t zoscFftNaturalIndex(uint32_t i, uint32_t m);
