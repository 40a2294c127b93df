// Draw commands per second on the render thread: each frame 4 recording
// threads put 25,000 trivial commands each into their own lists; the frame
// is swapped, sorted and kicked, and the time the render thread takes to
// merge and execute it is measured (kick to the next successful swap).
#include "device/rxdevice.h"
#include "renderer/rxrenderer.h"

#include <benchmark/benchmark.h>

#include <barrier>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 4;
constexpr int kCommandsPerFrame = 100000;

uint64_t g_executed = 0;  // render thread only

struct Trivial final : rxDrawCommand {
  const char* GetClassName() const override { return "rxDrawCommand_Trivial"; }
  const char* GetName() const override { return "Trivial"; }
  void Execute() override { ++g_executed; }
};

void BM_DrawCommands(benchmark::State& state) {
  rxDeviceD3D11 device;
  rxSetDeviceBackend(gpu::Backend::Null);
  rxWindowParams p;
  p.width = 64;
  p.height = 64;
  if (device.Create(nullptr, p) != kRxOk) {
    state.SkipWithError("device");
    return;
  }
  device.Initialize();
  rxRenderer renderer(&device);
  renderer.Start();
  while (!renderer.TrySwap()) {
  }

  const int keysPerRun = state.range(0);  // consecutive commands sharing a key
  rxCommandList* lists[kThreads];
  bool stop = false;
  std::barrier sync(kThreads + 1);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (;;) {
        sync.arrive_and_wait();  // lists handed out
        if (stop) return;
        rxCommandList* l = lists[t];
        for (int i = 0; i < kCommandsPerFrame / kThreads; ++i) {
          // Sequence numbers interleave across the threads, as draw
          // contexts of one frame do.
          uint64_t seq = uint64_t(i / keysPerRun) * kThreads + uint64_t(t);
          l->New<Trivial>(seq << 35);
        }
        sync.arrive_and_wait();  // recorded
      }
    });

  for (auto _ : state) {
    for (int t = 0; t < kThreads; ++t) lists[t] = renderer.AcquireList();
    sync.arrive_and_wait();
    sync.arrive_and_wait();
    while (!renderer.TrySwap()) {
    }
    for (rxCommandList* l : lists) l->SortByKey();
    auto begin = std::chrono::steady_clock::now();
    renderer.Kick(true);
    while (!renderer.TrySwap()) {
    }
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
  stop = true;
  sync.arrive_and_wait();
  for (auto& w : workers) w.join();
  renderer.Stop();
  state.counters["commands_per_second"] =
      benchmark::Counter(double(kCommandsPerFrame), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["executed"] = double(g_executed);
}

// Argument: commands per key run (1: every command its own run).
BENCHMARK(BM_DrawCommands)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
