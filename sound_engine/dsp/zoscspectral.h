// The spectral effects' transform helpers over the engine's radix-4 FFT:
// forward and 1/n-scaled inverse transforms in natural order on split
// real/imaginary arrays, and the 512-bin complex spectrum product.
#pragma once

#include <cstdint>

#include "dsp/zoscdspcommon.h"

// Largest transform the helpers' stack work pair holds: 2^13 points.
constexpr uint32_t kZoscSpectralMaxLog2 = 13;
constexpr uint32_t kZoscSpectralMinLog2 = 5;

// n = 2^k points, 5 <= k <= 13, with the twiddle table of zoscFftBuildTwiddles;
// other k answer kZoscDspInvalidParameter and leave the arrays alone.
zoscResult zoscFftForward(float* re, float* im, const float* twiddles, uint32_t k);
zoscResult zoscFftInverse(float* re, float* im, const float* twiddles, uint32_t k);
// out = a x b over 512 bins; out may be a or b.
void zoscSpectrumMultiply512(float* outRe, float* outIm, const float* aRe, const float* aIm, const float* bRe,
                             const float* bIm);
