// Loads a 50 MB container of many small binary chunks, and 500 small
// containers, through a load channel, its read thread and ring, and reports
// the rate.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "memory/zokxmemory.h"
#include "os/os.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"

namespace {

// The 50 MB container: 1000-byte binary chunks in pages of 4096 records.
// Built once for every case that uses it.
const std::vector<uint8_t>& BigFile(uint32_t* chunks) {
  static uint32_t count = 0;
  static const std::vector<uint8_t> file = [] {
    testsupport::TgbinWriter w;
    const std::vector<uint8_t> payload(1000, 0x5A);
    uint32_t i = 0;
    while (i * (payload.size() + 16 + 12 + 4 + 8) < (50u << 20)) {
      w.AddBinaryChunk("chunk" + std::to_string(i++), payload);
      if (i % 4096 == 0) w.EndPage();
    }
    count = i;
    return w.Write();
  }();
  if (chunks) *chunks = count;
  return file;
}

void BM_TgbinLoad50MB(benchmark::State& state) {
  testsupport::TgbinLoadSystem sys(1, 64u << 20);
  uint32_t i = 0;
  const std::vector<uint8_t>& file = BigFile(&i);
  sys.Write("data/bench/big.tgbin", file);
  zokxTgbinDocManager& m = zokxTgbinDocManager::Get();
  for (auto _ : state) {
    m.RequestLoad("data/bench/big");
    // Polled once a millisecond, as a frame loop would, so that the poll
    // does not compete with the load for the record's lock.
    uint32_t s;
    while ((s = m.GetLoadState("data/bench/big")) < 2) os::Sleep(1);
    if (s != 2) state.SkipWithError("load failed");
    state.PauseTiming();
    m.Release("data/bench/big");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
  state.counters["chunks"] = i;
  state.counters["file_MB"] = static_cast<double>(file.size()) / (1 << 20);
}
BENCHMARK(BM_TgbinLoad50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loads 500 small containers (4 KiB each) queued at once on one channel: the
// cost of each load's set-up, read thread and hand-over rather than of the
// bytes.
void BM_TgbinLoad500Small(benchmark::State& state) {
  constexpr int kFiles = 500;
  testsupport::TgbinLoadSystem sys(1, 1u << 20);
  testsupport::TgbinWriter w;
  w.AddBinaryChunk("small", std::vector<uint8_t>(4096 - 128, 0x5A));
  const std::vector<uint8_t> file = w.Write();
  std::vector<std::string> paths;
  for (int i = 0; i < kFiles; ++i) {
    paths.push_back("data/bench/small" + std::to_string(i));
    sys.Write(paths.back() + ".tgbin", file);
  }
  zokxTgbinDocManager& m = zokxTgbinDocManager::Get();
  for (auto _ : state) {
    for (const std::string& p : paths) m.RequestLoad(p.c_str());
    // Polled once a millisecond, as in the large case.
    for (const std::string& p : paths) {
      uint32_t s;
      while ((s = m.GetLoadState(p.c_str())) < 2) os::Sleep(1);
      if (s != 2) state.SkipWithError("load failed");
    }
    state.PauseTiming();
    for (const std::string& p : paths) m.Release(p.c_str());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(file.size()));
  state.counters["file_KiB"] = static_cast<double>(file.size()) / 1024;
}
BENCHMARK(BM_TgbinLoad500Small)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline of the load: the same container's bytes read from the page
// cache into one buffer (allocated once) with plain reads. Loading reaches a
// fraction of this rate; the ratio of the two is the figure to watch.
void BM_RawRead50MB(benchmark::State& state) {
  testsupport::TgbinLoadSystem sys(1, 64u << 20);
  const std::vector<uint8_t>& file = BigFile(nullptr);
  sys.Write("data/bench/big.tgbin", file);
  const std::string path = sys.Dir() / "data/bench/big.tgbin";
  std::vector<uint8_t> buffer(file.size());
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    size_t got = 0;
    while (fd >= 0 && got < buffer.size()) {
      const ssize_t n = read(fd, buffer.data() + got, buffer.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (fd >= 0) close(fd);
    if (got != file.size()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
  state.counters["file_MB"] = static_cast<double>(file.size()) / (1 << 20);
}
BENCHMARK(BM_RawRead50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parse alone: the same container from memory on the calling thread,
// without the read thread, the ring or the file system. The load's time
// less this one is what the hand-over of the bytes costs.
void BM_TgbinParse50MBFromMemory(benchmark::State& state) {
  testsupport::TgbinLoadSystem sys(1, 1u << 20);
  const std::vector<uint8_t>& file = BigFile(nullptr);
  for (auto _ : state) {
    zokxBinStreamMemory source(file.data(), static_cast<uint32_t>(file.size()));
    zokxTgbinDocument* document = nullptr;
    {
      zokxTgbinParser parser;
      document = parser.Parse(&source);
    }
    if (!document) state.SkipWithError("parse failed");
    state.PauseTiming();
    zokxDestroy(document);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_TgbinParse50MBFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
