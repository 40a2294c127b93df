// The sound engine's shared DSP blocks on the output thread: the loudness
// feed of one 10 ms period (48 kHz stereo, 480 frames; the period's budget
// for it is 1 %, 100 us) and the radix-4 transform against a plain
// recursive radix-2 transform of the same size, measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "effect/zoscfft.h"
#include "effect/zoscloudness.h"

namespace {

void BM_LoudnessFeedPeriod(benchmark::State& state) {
  auto meter = std::make_unique<zoscLoudnessMeter>();
  zoscLoudnessStart(meter.get(), 48000, 2);
  std::vector<float> mix(480 * 2);
  for (size_t i = 0; i < mix.size(); ++i) mix[i] = 0.5f * std::sin(0.01f * static_cast<float>(i));
  for (auto _ : state) {
    zoscLoudnessFeed(meter.get(), mix.data(), 480);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LoudnessFeedPeriod);

struct BenchAligned {
  explicit BenchAligned(size_t n) : data(static_cast<float*>(std::aligned_alloc(16, (n * 4 + 15) / 16 * 16))) {}
  ~BenchAligned() { std::free(data); }
  float* data;
};

void BM_ZoscFft(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  uint32_t m = 0;
  while ((1u << m) < n) ++m;
  BenchAligned re(n), im(n), outRe(n), outIm(n), table(zoscFftTwiddleCount(n));
  zoscFftBuildTwiddles(table.data, n);
  for (uint32_t i = 0; i < n; ++i) {
    re.data[i] = std::sin(0.1f * static_cast<float>(i));
    im.data[i] = 0.0f;
  }
  for (auto _ : state) {
    zoscFft(re.data, im.data, table.data, n, 1);
    zoscFftReorder(outRe.data, re.data, m);
    zoscFftReorder(outIm.data, im.data, m);
    benchmark::DoNotOptimize(outRe.data[1]);
    // Keep the input bounded across iterations.
    const float scale = 1.0f / static_cast<float>(n);
    for (uint32_t i = 0; i < n; ++i) {
      re.data[i] = outRe.data[i] * scale;
      im.data[i] = outIm.data[i] * scale;
    }
  }
}
BENCHMARK(BM_ZoscFft)->Arg(512)->Arg(8192);

// The textbook recursive radix-2 transform the radix-4 one is compared with.
void BenchRadix2(std::complex<float>* x, size_t n, std::complex<float>* scratch) {
  if (n == 1) return;
  const size_t half = n / 2;
  for (size_t i = 0; i < half; ++i) {
    scratch[i] = x[2 * i];
    scratch[i + half] = x[2 * i + 1];
  }
  std::memcpy(static_cast<void*>(x), scratch, n * sizeof(*x));
  BenchRadix2(x, half, scratch);
  BenchRadix2(x + half, half, scratch);
  for (size_t k = 0; k < half; ++k) {
    const std::complex<float> t =
        std::polar(1.0f, -6.2831855f * static_cast<float>(k) / static_cast<float>(n)) * x[k + half];
    const std::complex<float> e = x[k];
    x[k] = e + t;
    x[k + half] = e - t;
  }
}

void BM_RecursiveRadix2Fft(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<std::complex<float>> x(n), scratch(n);
  for (size_t i = 0; i < n; ++i) x[i] = {std::sin(0.1f * static_cast<float>(i)), 0.0f};
  for (auto _ : state) {
    BenchRadix2(x.data(), n, scratch.data());
    benchmark::DoNotOptimize(x[1]);
    for (auto& v : x) v /= static_cast<float>(n);
  }
}
BENCHMARK(BM_RecursiveRadix2Fft)->Arg(512)->Arg(8192);

}  // namespace
