// One frame of the animation player: Step and Apply of a looping animation
// over a clump of 60 coords in a chain, one coord controller per coord with
// a translation and a rotation curve of 11 keys each (a terminating key
// after the last), then the clump's matrices. The container is parsed as a
// file would be; the time of an iteration is one frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "anmchunkwriter.h"
#include "animation/zokxanm.h"
#include "animation/zokxchunkanm.h"
#include "animation/zokxchunkanmctrl.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "scenechunkwriter.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbinwriter.h"

namespace {

constexpr uint32_t kCoords = 60;
constexpr uint32_t kKeys = 11;
constexpr uint32_t kEndFrame = 1000;

std::vector<uint8_t> BuildFile() {
  testsupport::TgbinWriter w;
  testsupport::ClumpPayload clump;
  std::vector<uint32_t> coords;
  for (uint32_t i = 0; i < kCoords; ++i) {
    testsupport::CoordPayload c;
    c.translation[1] = 0.1f;
    coords.push_back(w.AddChunk("zokxChunkCoord", "c" + std::to_string(i), c.Bytes(103), 103));
    clump.coords.push_back(w.LocalIndex(coords.back()));
    clump.parents.push_back(i == 0 ? 0xFFFF : static_cast<uint16_t>(i - 1));
  }
  const uint32_t body = w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115);

  testsupport::AnmPayload anm;
  anm.endFrame = kEndFrame;
  anm.flags = 1;  // loop
  testsupport::AnmPayload::ClumpEntry entry;
  entry.clump = w.LocalIndex(body);
  for (uint32_t i = 0; i < kCoords; ++i) {
    entry.objects.push_back(w.AddExtraReference("r" + std::to_string(i), coords[i]));
    std::vector<std::pair<uint32_t, std::vector<float>>> move, turn;
    for (uint32_t k = 0; k <= kKeys; ++k) {
      const uint32_t frame = k < kKeys ? k * (kEndFrame / (kKeys - 1)) : 0xFFFFFFFFu;
      const float a = 0.05f * float(k + i);
      move.push_back({frame, {0.0f, 0.1f + 0.01f * float(k), 0.0f}});
      turn.push_back({frame, {0.0f, 0.0f, std::sin(a), std::cos(a)}});
    }
    anm.records.push_back({0,
                           static_cast<uint16_t>(i),
                           kZokxAnmCtrlCoord,
                           {testsupport::AnmFrameCurve(0, 6, move), testsupport::AnmFrameCurve(1, 10, turn)}});
  }
  anm.clumps.push_back(entry);
  w.AddChunk("zokxChunkAnm", "anm", anm.Bytes(103), 103);
  return w.Write();
}

void BM_AnmStepAndApply(benchmark::State& state) {
  zokxChunkTypeManager::Create();
  zokxChunkTypeManager::Get()->RegisterEngineTypes();
  const std::vector<uint8_t> file = BuildFile();
  zokxBinStreamMemory source(file.data(), static_cast<uint32_t>(file.size()));
  zokxTgbinParser parser;
  zokxTgbinDocument* doc = parser.Parse(&source);
  auto* chunk = doc != nullptr ? static_cast<zokxChunkAnm*>(doc->FindChunk(&zokxChunkTypeAnm, "anm")) : nullptr;
  if (chunk == nullptr) {
    state.SkipWithError("the animation did not load");
    return;
  }
  {
    zokxAnm player(chunk);
    if (player.GetEntryCount() != 1 || player.GetCoordCount() != kCoords) state.SkipWithError("the clump did not bind");
    for (auto _ : state) {
      player.Step(50);
      player.Apply();
      benchmark::DoNotOptimize(player.GetCoord(kCoords - 1)->GetWorldMatrix());
    }
  }
  zokxDestroy(doc);
  zokxChunkTypeManager::Destroy();
}
BENCHMARK(BM_AnmStepAndApply)->Unit(benchmark::kMicrosecond);

}  // namespace
