// One Ctrl of the staff roll's credits over 2,000 credit lines in 400
// blocks, half-way through the roll: the scroll, the visibility test of
// every line and the draw positions of the lines on the screen. Measuring
// and drawing go to a stand-in of fixed 30-unit glyph rows, so the figure is
// the credits' own work per frame without the text element's glyph layout.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "staffroll/kxuistaffroll.h"

namespace {

class BenchStaffRoll : public kxUiStaffRoll {
 public:
  int64_t drawn = 0;

 protected:
  zokxVector2 MeasureLine(const char* text) override {
    return zokxVector2(12.0f * static_cast<float>(std::strlen(text)), 30.0f);
  }
  float MeasureLaidOutWidth(const char* text) override { return 12.0f * static_cast<float>(std::strlen(text)); }
  float MeasureLaidOutHeight(const char*) override { return 30.0f; }
  void ApplyTextScale(float) override {}
  void DrawLine(const kxStaffRollLine&, float x, float y) override {
    benchmark::DoNotOptimize(x + y);
    ++drawn;
  }
};

std::vector<uint8_t> BenchStaffRollPayload(int32_t lines) {
  std::vector<uint8_t> out;
  const auto put = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const uint32_t kinds[5] = {105, 6, 7, 8, 11};
  for (int32_t i = 0; i < lines; ++i) {
    const std::string text = "CREDIT LINE " + std::to_string(i);
    put(kinds[i % 5]);
    put(static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
  }
  return out;
}

void BM_StaffRollCtrl2000Lines(benchmark::State& state) {
  const std::vector<uint8_t> payload = BenchStaffRollPayload(2000);
  BenchStaffRoll roll;
  roll.Parse(payload.data(), payload.size());
  roll.Start(60);
  // Half-way through: 9,000 of the 18,000 frames at 60 frames a second.
  for (int32_t i = 0; i < 9000; ++i) roll.Ctrl();
  roll.SetRunning(0);
  for (auto _ : state) {
    roll.Ctrl();
    benchmark::ClobberMemory();
  }
  state.counters["lines"] = static_cast<double>(roll.GetLines().size());
}
BENCHMARK(BM_StaffRollCtrl2000Lines);

}  // namespace
