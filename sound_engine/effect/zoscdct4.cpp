#include "effect/zoscdct4.h"

#include <cmath>
#include <complex>

namespace {

// An N-point transform folds the N values into M = N / 2 complex ones,
// rotates them, takes an M-point complex transform with a positive exponent
// (Q transforms of P = M / Q points, P a power of two, over the decimated
// sequences, joined by Q-point sums) and rotates the result:
//   c[m] = (x[2m] - i x[N - 1 - 2m]) e^{i pi (m + 1/4) / N},
//   z[p] = e^{i pi p / N} sum_m c[m] e^{i 2 pi m p / M},
//   out[2p] = Re z[p], out[N - 1 - 2p] = Im z[p].
constexpr unsigned kDct4MaxHalf = 480;

struct Dct4Plan {
  unsigned points;
  unsigned half;
  unsigned radix;  // Q
  unsigned sub;    // P
  unsigned subBits;
  std::complex<double> pre[kDct4MaxHalf];
  std::complex<double> post[kDct4MaxHalf];
  std::complex<double> turn[kDct4MaxHalf];  // e^{i 2 pi j / M}
  unsigned reversed[kDct4MaxHalf];

  Dct4Plan(unsigned n, unsigned q) : points(n), half(n / 2), radix(q), sub(n / 2 / q), subBits(0) {
    while ((1u << subBits) < sub) ++subBits;
    const double pi = 3.14159265358979323846;
    for (unsigned m = 0; m < half; ++m) {
      pre[m] = std::polar(1.0, pi * (m + 0.25) / points);
      post[m] = std::polar(1.0, pi * m / points);
      turn[m] = std::polar(1.0, 2.0 * pi * m / half);
    }
    for (unsigned i = 0; i < sub; ++i) {
      unsigned r = 0;
      for (unsigned b = 0; b < subBits; ++b) r |= ((i >> b) & 1u) << (subBits - 1 - b);
      reversed[i] = r;
    }
  }
};

// Built on first use; each size's tables are made once for the process.
const Dct4Plan* Dct4PlanFor(unsigned points) {
  switch (points) {
    case 240: {
      static const Dct4Plan plan(240, 15);
      return &plan;
    }
    case 640: {
      static const Dct4Plan plan(640, 5);
      return &plan;
    }
    case 960: {
      static const Dct4Plan plan(960, 15);
      return &plan;
    }
    default: return nullptr;
  }
}

// In-place P-point radix-2 transform with a positive exponent.
void Dct4SubTransform(const Dct4Plan& t, std::complex<double>* a) {
  for (unsigned i = 0; i < t.sub; ++i) {
    const unsigned r = t.reversed[i];
    if (r > i) std::swap(a[i], a[r]);
  }
  for (unsigned length = 2; length <= t.sub; length <<= 1) {
    const unsigned half = length / 2;
    const unsigned stride = t.half / length;
    for (unsigned start = 0; start < t.sub; start += length) {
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

void Dct4Run(const Dct4Plan& t, const double* input, double* output, std::complex<double>* work) {
  // Fold and rotate, sorted into the Q decimated sequences m = Q q + r.
  for (unsigned m = 0; m < t.half; ++m) {
    const std::complex<double> folded(input[2 * m], -input[t.points - 1 - 2 * m]);
    work[(m % t.radix) * t.sub + m / t.radix] = folded * t.pre[m];
  }
  for (unsigned r = 0; r < t.radix; ++r) Dct4SubTransform(t, work + r * t.sub);
  for (unsigned p = 0; p < t.half; ++p) {
    const unsigned k = p % t.sub;
    std::complex<double> sum = work[k];
    for (unsigned r = 1; r < t.radix; ++r) sum += work[r * t.sub + k] * t.turn[(r * p) % t.half];
    const std::complex<double> z = sum * t.post[p];
    output[2 * p] = z.real();
    output[t.points - 1 - 2 * p] = z.imag();
  }
}

}  // namespace

zoscResult zoscDct4_640(const double* input, double* output) {
  std::complex<double> work[kZoscDct4Points / 2];
  Dct4Run(*Dct4PlanFor(kZoscDct4Points), input, output, work);
  return kZoscOk;
}

zoscResult zoscDct4Transform(unsigned points, const double* input, double* output, void* work) {
  const Dct4Plan* plan = Dct4PlanFor(points);
  if (plan == nullptr) return 0x80000001u;
  Dct4Run(*plan, input, output, static_cast<std::complex<double>*>(work));
  return kZoscOk;
}
