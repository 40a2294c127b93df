// The 640-point type-IV discrete cosine transform of the 32 kHz transform
// encoder, in double precision: out[k] = sum over n of in[n] cos(pi / 640
// (n + 1/2)(k + 1/2)), without a normalising factor (applied twice it gives
// the input times 320). Input and output may be the same array. The tables
// are built by the first call.
#pragma once

#include "core/zoscresult.h"

constexpr unsigned kZoscDct4Points = 640;

zoscResult zoscDct4_640(const double* input, double* output);

// The same transform for 240, 640 or 960 points with the caller's work area
// of points x 8 bytes (points / 2 complex doubles, 16-byte aligned); input
// and output may be the same array. Answers 0x80000001 for another size.
zoscResult zoscDct4Transform(unsigned points, const double* input, double* output, void* work);
