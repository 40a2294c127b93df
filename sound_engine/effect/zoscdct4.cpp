#include "effect/zoscdct4.h"

#include <cmath>
#include <complex>

namespace {

// The transform folds the 640 values into 320 complex ones, rotates them,
// takes a 320-point complex transform with a positive exponent (five
// 64-point radix-2 transforms of the decimated sequences, joined by
// five-point sums) and rotates the result:
//   c[m] = (x[2m] - i x[639 - 2m]) e^{i pi (m + 1/4) / 640},
//   z[p] = e^{i pi p / 640} sum_m c[m] e^{i 2 pi m p / 320},
//   out[2p] = Re z[p], out[639 - 2p] = Im z[p].
constexpr unsigned kDct4Half = 320;
constexpr unsigned kDct4Sub = 64;
constexpr unsigned kDct4Radix = 5;
constexpr unsigned kDct4SubBits = 6;

struct Dct4Tables {
  std::complex<double> pre[kDct4Half];
  std::complex<double> post[kDct4Half];
  std::complex<double> turn[kDct4Half];  // e^{i 2 pi j / 320}
  unsigned reversed[kDct4Sub];

  Dct4Tables() {
    const double pi = 3.14159265358979323846;
    for (unsigned m = 0; m < kDct4Half; ++m) {
      pre[m] = std::polar(1.0, pi * (m + 0.25) / kZoscDct4Points);
      post[m] = std::polar(1.0, pi * m / kZoscDct4Points);
      turn[m] = std::polar(1.0, 2.0 * pi * m / kDct4Half);
    }
    for (unsigned i = 0; i < kDct4Sub; ++i) {
      unsigned r = 0;
      for (unsigned b = 0; b < kDct4SubBits; ++b) r |= ((i >> b) & 1u) << (kDct4SubBits - 1 - b);
      reversed[i] = r;
    }
  }
};

const Dct4Tables& Dct4Table() {
  static const Dct4Tables tables;
  return tables;
}

// In-place 64-point transform with a positive exponent; e^{i 2 pi j / 64}
// is turn[5 j].
void Dct4Sub64(const Dct4Tables& t, std::complex<double>* a) {
  for (unsigned i = 0; i < kDct4Sub; ++i) {
    const unsigned r = t.reversed[i];
    if (r > i) std::swap(a[i], a[r]);
  }
  for (unsigned length = 2; length <= kDct4Sub; length <<= 1) {
    const unsigned half = length / 2;
    const unsigned stride = kDct4Sub / length * kDct4Radix;
    for (unsigned start = 0; start < kDct4Sub; start += length) {
      for (unsigned j = 0; j < half; ++j) {
        const std::complex<double> w = t.turn[j * stride];
        const std::complex<double> u = a[start + j];
        const std::complex<double> v = a[start + j + half] * w;
        a[start + j] = u + v;
        a[start + j + half] = u - v;
      }
    }
  }
}

}  // namespace

zoscResult zoscDct4_640(const double* input, double* output) {
  const Dct4Tables& t = Dct4Table();
  // Fold and rotate, sorted into the five decimated sequences m = 5 q + r.
  std::complex<double> sub[kDct4Radix][kDct4Sub];
  for (unsigned m = 0; m < kDct4Half; ++m) {
    const std::complex<double> folded(input[2 * m], -input[kZoscDct4Points - 1 - 2 * m]);
    sub[m % kDct4Radix][m / kDct4Radix] = folded * t.pre[m];
  }
  for (auto& sequence : sub) Dct4Sub64(t, sequence);
  for (unsigned p = 0; p < kDct4Half; ++p) {
    const unsigned k = p % kDct4Sub;
    std::complex<double> sum = sub[0][k];
    for (unsigned r = 1; r < kDct4Radix; ++r) sum += sub[r][k] * t.turn[(r * p) % kDct4Half];
    const std::complex<double> z = sum * t.post[p];
    output[2 * p] = z.real();
    output[kZoscDct4Points - 1 - 2 * p] = z.imag();
  }
  return kZoscOk;
}
