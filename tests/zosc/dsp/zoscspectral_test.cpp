#include "dsp/zoscspectral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "effect/zoscfft.h"

namespace {

std::vector<float> SpectralNoise(uint32_t n, uint32_t seed) {
  std::vector<float> v(n);
  for (float& x : v) {
    seed = seed * 1664525u + 1013904223u;
    x = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
  }
  return v;
}

TEST(ZoscSpectral, ForwardThenInverseRestoresTheSignal) {
  for (uint32_t k : {9u, 13u}) {
    SCOPED_TRACE(k);
    const uint32_t n = 1u << k;
    std::vector<float> table(zoscFftTwiddleCount(n));
    zoscFftBuildTwiddles(table.data(), n);
    const std::vector<float> re0 = SpectralNoise(n, 1), im0 = SpectralNoise(n, 2);
    std::vector<float> re = re0, im = im0;
    ASSERT_EQ(zoscFftForward(re.data(), im.data(), table.data(), k), kZoscOk);
    // Natural order: a few bins against a direct transform.
    for (uint32_t bin : {0u, 1u, 7u, n / 2 + 3}) {
      std::complex<double> sum = 0;
      for (uint32_t j = 0; j < n; ++j) {
        sum += std::complex<double>(re0[j], im0[j]) * std::polar(1.0, -2 * M_PI * double(bin) * j / n);
      }
      EXPECT_NEAR(re[bin], sum.real(), 2e-3 * std::sqrt(double(n))) << bin;
      EXPECT_NEAR(im[bin], sum.imag(), 2e-3 * std::sqrt(double(n))) << bin;
    }
    ASSERT_EQ(zoscFftInverse(re.data(), im.data(), table.data(), k), kZoscOk);
    for (uint32_t i = 0; i < n; ++i) {
      ASSERT_NEAR(re[i], re0[i], 1e-5) << i;
      ASSERT_NEAR(im[i], im0[i], 1e-5) << i;
    }
  }
  // Sizes the work pair cannot hold, or the transform does not do, are
  // refused untouched.
  std::vector<float> re(1u << 14, 1.0f), im(1u << 14, 1.0f);
  EXPECT_EQ(zoscFftForward(re.data(), im.data(), nullptr, 14), kZoscDspInvalidParameter);
  EXPECT_EQ(zoscFftInverse(re.data(), im.data(), nullptr, 4), kZoscDspInvalidParameter);
  EXPECT_EQ(re[0], 1.0f);
}

TEST(ZoscSpectral, MultiplyByUnitSpectrum) {
  const std::vector<float> aRe = SpectralNoise(512, 3), aIm = SpectralNoise(512, 4);
  const std::vector<float> one(512, 1.0f), zero(512, 0.0f);
  std::vector<float> outRe(512), outIm(512);
  zoscSpectrumMultiply512(outRe.data(), outIm.data(), aRe.data(), aIm.data(), one.data(), zero.data());
  EXPECT_EQ(outRe, aRe);
  EXPECT_EQ(outIm, aIm);
  // In place over either operand.
  std::vector<float> re = aRe, im = aIm;
  zoscSpectrumMultiply512(re.data(), im.data(), re.data(), im.data(), one.data(), zero.data());
  EXPECT_EQ(re, aRe);
  EXPECT_EQ(im, aIm);
  std::vector<float> uRe = one, uIm = zero;
  zoscSpectrumMultiply512(uRe.data(), uIm.data(), aRe.data(), aIm.data(), uRe.data(), uIm.data());
  EXPECT_EQ(uRe, aRe);
  EXPECT_EQ(uIm, aIm);
  // And a general product bin by bin.
  const std::vector<float> bRe = SpectralNoise(512, 5), bIm = SpectralNoise(512, 6);
  re = aRe;
  im = aIm;
  zoscSpectrumMultiply512(re.data(), im.data(), re.data(), im.data(), bRe.data(), bIm.data());
  for (int i = 0; i < 512; ++i) {
    const std::complex<float> p = std::complex<float>(aRe[i], aIm[i]) * std::complex<float>(bRe[i], bIm[i]);
    ASSERT_NEAR(re[i], p.real(), 1e-6) << i;
    ASSERT_NEAR(im[i], p.imag(), 1e-6) << i;
  }
}

}  // namespace
