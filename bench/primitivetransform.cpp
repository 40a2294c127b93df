// One CPU transform of a primitive batch: 256 primitives of 16 vertices
// each, depth-sorted under a sort matrix and written moved and tinted, in
// the layout with normals (64-byte vertices) and without (48-byte).
// Time per batch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "memory/zokxmemory.h"
#include "model/zokxprimitivesource.h"
#include "model/zokxprimitivetransform.h"

namespace {

constexpr uint32_t kPrimitives = 256;
constexpr uint32_t kVertices = 16;

// Primitives scattered over a grid with a small rotation each, as grass
// blades of a stage would be.
struct Blades : zokxPrimitiveSource {
  explicit Blades(uint32_t layoutCode) : layout(layoutCode), stride(layoutCode == 0 ? 64 : 48) {
    uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return float(seed >> 8) / float(1u << 24);
    };
    matrices.resize(kPrimitives);
    colours.resize(kPrimitives * 4, 1.0f);
    counts.assign(kPrimitives, kVertices);
    vertices.resize(kPrimitives * kVertices * stride / 4);
    for (uint32_t i = 0; i < kPrimitives; ++i) {
      zokxMatrix44::RotationZ(matrices[i], next() * 6.28f);
      matrices[i].m[0][3] = float(i % 16) + next();
      matrices[i].m[1][3] = float(i / 16) + next();
      matrices[i].m[2][3] = next() * 10.0f;
      colours[i * 4 + 3] = next();
    }
    for (float& f : vertices) f = next();
  }
  uint32_t GetPrimitiveKind() const override { return 1; }
  uint32_t GetLayout() const override { return layout; }
  uint32_t GetStride() const override { return stride; }
  uint32_t GetPrimitiveCount() const override { return kPrimitives; }
  const uint32_t* GetVertexCount(uint32_t i) const override { return &counts[i]; }
  const zokxMatrix44* GetMatrix(uint32_t i) const override { return &matrices[i]; }
  const float* GetColour(uint32_t i) const override { return &colours[i * 4]; }
  const uint8_t* GetVertexData(uint32_t i) const override {
    return reinterpret_cast<const uint8_t*>(vertices.data()) + uint64_t(i) * kVertices * stride;
  }

  uint32_t layout, stride;
  std::vector<zokxMatrix44> matrices;
  std::vector<float> colours;
  std::vector<uint32_t> counts;
  std::vector<float> vertices;
};

void Transform(benchmark::State& state, uint32_t layout, bool descending) {
  Blades blades(layout);
  zokxPrimitiveTransform* t = zokxPrimitiveTransform::Create(layout);
  std::vector<float> out(blades.vertices.size() + 4);
  zokxMatrix44 sort;
  zokxMatrix44::RotationX(sort, 0.3f);
  for (auto _ : state) {
    t->Transform(out.data(), &blades, sort, descending);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPrimitives * kVertices);
  zokxDestroy(t);
}

void BM_TransformP32N32C1UV1(benchmark::State& state) { Transform(state, 0, state.range(0) != 0); }
void BM_TransformP32C1UV1(benchmark::State& state) { Transform(state, 2, state.range(0) != 0); }
BENCHMARK(BM_TransformP32N32C1UV1)->Arg(0)->Arg(1)->ArgName("descending")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransformP32C1UV1)->Arg(0)->Arg(1)->ArgName("descending")->Unit(benchmark::kMicrosecond);

}  // namespace
