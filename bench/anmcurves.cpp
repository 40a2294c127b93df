// One frame of animation curves: 100 sampled vector curves (keys every 100
// units) and 100 vector curves with keys at explicit frames (a terminating
// key after the last), each of 60 keys, evaluated at a frame that moves
// through the curve. The "per_curve" counter is the time of one curve.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "animation/zokxanmkey.h"
#include "math/zokxvector.h"
#include "memory/zokxmemory.h"

namespace {

constexpr uint32_t kCurves = 100;
constexpr uint32_t kKeys = 60;
constexpr uint32_t kStep = 100;
constexpr uint32_t kLength = (kKeys - 1) * kStep;

void Put(std::vector<uint8_t>& out, const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  out.insert(out.end(), b, b + n);
}

// Kind 21: the step word, then 60 keys of three floats.
std::vector<uint8_t> SampledCurve(uint32_t seed) {
  std::vector<uint8_t> data;
  Put(data, &kStep, 4);
  for (uint32_t k = 0; k < kKeys; ++k) {
    const float v[3] = {float(k + seed), float(k) * 0.5f, float(seed) - float(k)};
    Put(data, v, 12);
  }
  return data;
}

// Kind 6: 60 keys {frame, x, y, z} every 100 units, then the terminator.
std::vector<uint8_t> ExplicitCurve(uint32_t seed) {
  std::vector<uint8_t> data;
  for (uint32_t k = 0; k <= kKeys; ++k) {
    const uint32_t frame = k < kKeys ? k * kStep : 0xFFFFFFFFu;
    const float v[3] = {float(k + seed), float(k) * 0.5f, float(seed) - float(k)};
    Put(data, &frame, 4);
    Put(data, v, 12);
  }
  return data;
}

struct Curves {
  std::vector<std::vector<uint8_t>> data;
  std::vector<zokxAnmKey*> keys;
  ~Curves() {
    for (zokxAnmKey* k : keys) zokxDestroy(k);
  }
};

void MakeCurves(Curves& c, bool sampled) {
  for (uint32_t i = 0; i < kCurves; ++i) {
    c.data.push_back(sampled ? SampledCurve(i) : ExplicitCurve(i));
    const zokxAnmCurveRef ref{sampled ? 21 : 6, c.data.back().data(),
                              static_cast<uint16_t>(sampled ? kKeys : kKeys + 1)};
    c.keys.push_back(zokxAnmKey::Create(ref));
  }
}

void EvaluateFrame(benchmark::State& state, bool sampled) {
  Curves curves;
  MakeCurves(curves, sampled);
  uint32_t frame = 0;
  for (auto _ : state) {
    zokxVector3 sum(0, 0, 0);
    for (zokxAnmKey* key : curves.keys) {
      zokxVector3 v;
      key->GetVector3(v, frame);
      sum.x += v.x;
    }
    benchmark::DoNotOptimize(sum);
    // 50 units a display frame at 60 frames a second, plus a little so the
    // frames fall between keys.
    frame = (frame + 53) % kLength;
  }
  state.counters["per_curve"] =
      benchmark::Counter(kCurves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SampledCurvesFrame(benchmark::State& state) { EvaluateFrame(state, true); }
void BM_ExplicitCurvesFrame(benchmark::State& state) { EvaluateFrame(state, false); }
BENCHMARK(BM_SampledCurvesFrame);
BENCHMARK(BM_ExplicitCurvesFrame);

}  // namespace
