#include <benchmark/benchmark.h>

#include "math/zokxmatrix.h"
#include "math/zokxquaternion.h"

namespace {

zokxMatrix44 SampleMatrix(float a) {
  zokxMatrix44 m;
  zokxMatrix44::RotationXYZ(m, a, 0.5f * a, -0.3f * a);
  return m.SetTranslation(1.0f, -2.0f, 3.0f);
}

void BM_Matrix44Multiply(benchmark::State& state) {
  const zokxMatrix44 b = SampleMatrix(0.7f);
  zokxMatrix44 acc = SampleMatrix(0.2f);
  for (auto _ : state) {
    zokxMatrix44::Multiply(acc, acc, b);
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_Matrix44Multiply);

void BM_Matrix44Invert(benchmark::State& state) {
  zokxMatrix44 m = SampleMatrix(0.4f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.InvertInPlace());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Matrix44Invert);

void BM_Matrix33Invert(benchmark::State& state) {
  zokxMatrix33 m;
  SampleMatrix(0.4f).GetRotation(m);
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.Invert());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Matrix33Invert);

// Arg 0: dot 0.7 (spherical branch); arg 1: dot 0.99 (linear branch).
void BM_QuaternionSlerp(benchmark::State& state) {
  zokxQuaternion a, b, out;
  zokxQuaternion::FromAxisAngle(a, zokxVector3(0.0f, 0.6f, 0.8f), 0.3f);
  zokxQuaternion::FromAxisAngle(b, zokxVector3(0.0f, 0.6f, 0.8f), state.range(0) ? 0.4f : 1.8f);
  float t = 0.0f;
  for (auto _ : state) {
    zokxQuaternion::Slerp(a, out, b, t);
    benchmark::DoNotOptimize(out);
    t = t < 1.0f ? t + 0.001f : 0.0f;
  }
}
BENCHMARK(BM_QuaternionSlerp)->Arg(0)->Arg(1);

}  // namespace
