#include "dsp/zoscspectral.h"

#include "effect/zoscfft.h"

namespace {

// Loads the work pair scaled (the inverse conjugates on the way in), runs
// the transform and puts it back in natural order.
zoscResult SpectralTransform(float* re, float* im, const float* twiddles, uint32_t k, float scaleRe, float scaleIm) {
  if (k < kZoscSpectralMinLog2 || k > kZoscSpectralMaxLog2) return kZoscDspInvalidParameter;
  const uint32_t n = 1u << k;
  alignas(16) float workRe[1u << kZoscSpectralMaxLog2];
  alignas(16) float workIm[1u << kZoscSpectralMaxLog2];
  for (uint32_t i = 0; i < n; ++i) {
    workRe[i] = re[i] * scaleRe;
    workIm[i] = im[i] * scaleIm;
  }
  zoscFft(workRe, workIm, twiddles, n, 1);
  zoscFftReorder(re, workRe, k);
  zoscFftReorder(im, workIm, k);
  return kZoscOk;
}

}  // namespace

zoscResult zoscFftForward(float* re, float* im, const float* twiddles, uint32_t k) {
  return SpectralTransform(re, im, twiddles, k, 1.0f, 1.0f);
}

zoscResult zoscFftInverse(float* re, float* im, const float* twiddles, uint32_t k) {
  if (k < kZoscSpectralMinLog2 || k > kZoscSpectralMaxLog2) return kZoscDspInvalidParameter;
  // IDFT(X) = conj(DFT(conj(X))) / n.
  const float scale = 1.0f / static_cast<float>(1u << k);
  const zoscResult r = SpectralTransform(re, im, twiddles, k, scale, -scale);
  const uint32_t n = 1u << k;
  for (uint32_t i = 0; i < n; ++i) im[i] = -im[i];
  return r;
}

void zoscSpectrumMultiply512(float* outRe, float* outIm, const float* aRe, const float* aIm, const float* bRe,
                             const float* bIm) {
  for (uint32_t i = 0; i < 512; i += 4) {
    float r[4], m[4];
    for (uint32_t j = 0; j < 4; ++j) {
      const float ar = aRe[i + j], ai = aIm[i + j], br = bRe[i + j], bi = bIm[i + j];
      r[j] = ar * br - ai * bi;
      m[j] = ar * bi + ai * br;
    }
    for (uint32_t j = 0; j < 4; ++j) {
      outRe[i + j] = r[j];
      outIm[i + j] = m[j];
    }
  }
}
