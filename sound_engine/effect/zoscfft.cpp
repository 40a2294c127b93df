#include "effect/zoscfft.h"

#include <cmath>

namespace {

constexpr float kFftTwoPi = 6.2831855f;

// One radix-4 decimation-in-frequency stage over blocks of b points.
void FftRadix4Stage(float* __restrict re, float* __restrict im, const float* __restrict tw, uint32_t n, uint32_t b) {
  const uint32_t q = b / 4;
  const float* cosRows = tw;
  const float* sinRows = tw + b;
  for (uint32_t base = 0; base < n; base += b) {
    float* r0 = re + base;
    float* r1 = r0 + q;
    float* r2 = r1 + q;
    float* r3 = r2 + q;
    float* i0 = im + base;
    float* i1 = i0 + q;
    float* i2 = i1 + q;
    float* i3 = i2 + q;
    for (uint32_t j = 0; j < q; ++j) {
      const float ar0 = r0[j], ai0 = i0[j], ar1 = r1[j], ai1 = i1[j];
      const float ar2 = r2[j], ai2 = i2[j], ar3 = r3[j], ai3 = i3[j];
      const float sr = ar0 + ar2, si = ai0 + ai2;
      const float dr = ar0 - ar2, di = ai0 - ai2;
      const float tr = ar1 + ar3, ti = ai1 + ai3;
      const float ur = ar1 - ar3, ui = ai1 - ai3;
      // y0 = s + t; y2 = s - t; y1 = d - i u; y3 = d + i u.
      const float y1r = dr + ui, y1i = di - ur;
      const float y2r = sr - tr, y2i = si - ti;
      const float y3r = dr - ui, y3i = di + ur;
      r0[j] = sr + tr;
      i0[j] = si + ti;
      const float c1 = cosRows[q + j], s1 = sinRows[q + j];
      const float c2 = cosRows[2 * q + j], s2 = sinRows[2 * q + j];
      const float c3 = cosRows[3 * q + j], s3 = sinRows[3 * q + j];
      r1[j] = y1r * c1 - y1i * s1;
      i1[j] = y1r * s1 + y1i * c1;
      r2[j] = y2r * c2 - y2i * s2;
      i2[j] = y2r * s2 + y2i * c2;
      r3[j] = y3r * c3 - y3i * s3;
      i3[j] = y3r * s3 + y3i * c3;
    }
  }
}

// The last pass for even m: 16-point transforms as a twiddled radix-4 stage
// and four-point butterflies, leaving the digit-reversed order.
void FftPass16(float* __restrict re, float* __restrict im, uint32_t n) {
  // cos and -sin of k j pi / 8 for j = 0..3, k = 1..3.
  constexpr float kC[4][4] = {{1, 1, 1, 1},
                              {1, 0.92387953f, 0.70710678f, 0.38268343f},
                              {1, 0.70710678f, 0, -0.70710678f},
                              {1, 0.38268343f, -0.70710678f, -0.92387953f}};
  constexpr float kS[4][4] = {{0, 0, 0, 0},
                              {0, -0.38268343f, -0.70710678f, -0.92387953f},
                              {0, -0.70710678f, -1, -0.70710678f},
                              {0, -0.92387953f, -0.70710678f, 0.38268343f}};
  for (uint32_t base = 0; base < n; base += 16) {
    float* r = re + base;
    float* i = im + base;
    for (uint32_t j = 0; j < 4; ++j) {
      const float ar0 = r[j], ai0 = i[j], ar1 = r[j + 4], ai1 = i[j + 4];
      const float ar2 = r[j + 8], ai2 = i[j + 8], ar3 = r[j + 12], ai3 = i[j + 12];
      const float sr = ar0 + ar2, si = ai0 + ai2, dr = ar0 - ar2, di = ai0 - ai2;
      const float tr = ar1 + ar3, ti = ai1 + ai3, ur = ar1 - ar3, ui = ai1 - ai3;
      const float y1r = dr + ui, y1i = di - ur;
      const float y2r = sr - tr, y2i = si - ti;
      const float y3r = dr - ui, y3i = di + ur;
      r[j] = sr + tr;
      i[j] = si + ti;
      r[j + 4] = y1r * kC[1][j] - y1i * kS[1][j];
      i[j + 4] = y1r * kS[1][j] + y1i * kC[1][j];
      r[j + 8] = y2r * kC[2][j] - y2i * kS[2][j];
      i[j + 8] = y2r * kS[2][j] + y2i * kC[2][j];
      r[j + 12] = y3r * kC[3][j] - y3i * kS[3][j];
      i[j + 12] = y3r * kS[3][j] + y3i * kC[3][j];
    }
    for (uint32_t g = 0; g < 16; g += 4) {
      const float ar0 = r[g], ai0 = i[g], ar1 = r[g + 1], ai1 = i[g + 1];
      const float ar2 = r[g + 2], ai2 = i[g + 2], ar3 = r[g + 3], ai3 = i[g + 3];
      const float sr = ar0 + ar2, si = ai0 + ai2, dr = ar0 - ar2, di = ai0 - ai2;
      const float tr = ar1 + ar3, ti = ai1 + ai3, ur = ar1 - ar3, ui = ai1 - ai3;
      r[g] = sr + tr;
      i[g] = si + ti;
      r[g + 1] = dr + ui;
      i[g + 1] = di - ur;
      r[g + 2] = sr - tr;
      i[g + 2] = si - ti;
      r[g + 3] = dr - ui;
      i[g + 3] = di + ur;
    }
  }
}

// The last pass for odd m: 8-point transforms in natural order.
void FftPass8(float* __restrict re, float* __restrict im, uint32_t n) {
  constexpr float kH = 0.70710678f;
  for (uint32_t base = 0; base < n; base += 8) {
    float* r = re + base;
    float* i = im + base;
    // Radix-2 split: sums to the even outputs, twiddled differences to the odd.
    float er[4], ei[4], orr[4], oi[4];
    constexpr float kWr[4] = {1, kH, 0, -kH};
    constexpr float kWi[4] = {0, -kH, -1, -kH};
    for (int j = 0; j < 4; ++j) {
      er[j] = r[j] + r[j + 4];
      ei[j] = i[j] + i[j + 4];
      const float dr = r[j] - r[j + 4], di = i[j] - i[j + 4];
      orr[j] = dr * kWr[j] - di * kWi[j];
      oi[j] = dr * kWi[j] + di * kWr[j];
    }
    // Four-point transforms of both halves, natural order.
    auto four = [](const float* xr, const float* xi, float* outR, float* outI) {
      const float sr = xr[0] + xr[2], si = xi[0] + xi[2], dr = xr[0] - xr[2], di = xi[0] - xi[2];
      const float tr = xr[1] + xr[3], ti = xi[1] + xi[3], ur = xr[1] - xr[3], ui = xi[1] - xi[3];
      outR[0] = sr + tr;
      outI[0] = si + ti;
      outR[1] = dr + ui;
      outI[1] = di - ur;
      outR[2] = sr - tr;
      outI[2] = si - ti;
      outR[3] = dr - ui;
      outI[3] = di + ur;
    };
    float xr[4], xi[4], yr[4], yi[4];
    four(er, ei, xr, xi);
    four(orr, oi, yr, yi);
    for (int k = 0; k < 4; ++k) {
      r[2 * k] = xr[k];
      i[2 * k] = xi[k];
      r[2 * k + 1] = yr[k];
      i[2 * k + 1] = yi[k];
    }
  }
}

uint32_t FftReverseDigits4(uint32_t v, uint32_t digits) {
  uint32_t out = 0;
  for (uint32_t d = 0; d < digits; ++d) {
    out = (out << 2) | (v & 3);
    v >>= 2;
  }
  return out;
}

}  // namespace

uint32_t zoscFftTwiddleCount(uint32_t n) {
  uint32_t count = 0;
  for (uint32_t b = n; b >= 4; b /= 4) {
    count += 2 * b;
    if (b < 68) break;
  }
  return count;
}

void zoscFftBuildTwiddles(float* table, uint32_t n) {
  for (uint32_t b = n; b >= 4; b /= 4) {
    const uint32_t q = b / 4;
    const float step = kFftTwoPi / static_cast<float>(b);
    for (uint32_t k = 0; k < 4; ++k) {
      for (uint32_t j = 0; j < q; ++j) {
        const float angle = static_cast<float>(j * k) * step;
        table[k * q + j] = std::cos(angle);
        table[b + k * q + j] = -std::sin(angle);
      }
    }
    table += 2 * b;
    if (b < 68) break;
  }
}

void zoscFft(float* real, float* imag, const float* twiddles, uint32_t n, int /*direction*/) {
  if (n < 32) return;
  const float* block = twiddles;
  uint32_t b = n;
  for (;; b /= 4) {
    FftRadix4Stage(real, imag, block, n, b);
    block += 2 * b;
    if (b <= 64) break;
  }
  if (b == 64) {
    FftPass16(real, imag, n);
  } else {
    FftPass8(real, imag, n);
  }
}

uint32_t zoscFftNaturalIndex(uint32_t i, uint32_t m) {
  if (m % 2 == 0) return FftReverseDigits4(i, m / 2);
  return FftReverseDigits4(i >> 3, (m - 3) / 2) | ((i & 7) << (m - 3));
}

void zoscFftReorder(float* destination, const float* source, uint32_t m) {
  const uint32_t n = 1u << m;
  for (uint32_t i = 0; i < n; ++i) destination[zoscFftNaturalIndex(i, m)] = source[i];
}
