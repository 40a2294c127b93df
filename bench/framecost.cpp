// What a frame of the running game costs on the OpenGL device (Mesa's
// llvmpipe) at 1280 x 720: the game started as the executable starts it, in a
// fresh folder holding the generated data folder and the build's shaders, its
// frames of the boot logo scene and of the auto-save caution measured in
// process CPU time (every thread: the game's, the render thread's and the
// software renderer's), against frames that only clear and present a back
// buffer of the same size on the same kind of device. The counters give the
// ratios, and the main thread's CPU time while it waited for the render
// thread as a share of the wait's wall time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/rxwindow.h"
#include "device/rxdevice.h"
#include "gpu/gpu.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxtask.h"
#include "memory/zokxmemory.h"
#include "os/os.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxdrawstate.h"
#include "sys/kxgamemain.h"
#include "sys/scene/kxsceneautosavecaution.h"
#include "sys/scene/kxscenebootlogo.h"
#include "testtempdir.h"
#include "window/window.h"

namespace fs = std::filesystem;
namespace win = platform::window;

namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720;
// Frames of a scene left alone first (shader variants are compiled on first
// use), then the frames measured.
constexpr int kWarmFrames = 20;
constexpr int kMeasuredFrames = 30;

struct SceneCost {
  int32_t sceneId = 0;
  int frames = 0;    // frames seen in the scene
  int measured = 0;  // frames measured
  uint64_t cpuStart = 0, cpu = 0;
  uint64_t wallStart = 0, wall = 0;
};

struct FrameCostRun {
  SceneCost logo{kxSceneBootLogo::kSceneId};
  SceneCost caution{kxSceneAutoSaveCaution::kSceneId};
  zorxFlipWaitInfo waitStart, waitEnd;
  bool waitStarted = false;
  bool quit = false;
};
FrameCostRun* g_run = nullptr;
kxTask* g_watchTask = nullptr;

// One frame of the scene when it is the current one.
void Measure(SceneCost& s, int32_t current) {
  if (current != s.sceneId || s.measured >= kMeasuredFrames) return;
  ++s.frames;
  if (s.frames == kWarmFrames) {
    s.cpuStart = os::ProcessCpuMicroseconds();
    s.wallStart = os::NowMicroseconds();
  } else if (s.frames > kWarmFrames) {
    ++s.measured;
    s.cpu = os::ProcessCpuMicroseconds() - s.cpuStart;
    s.wall = os::NowMicroseconds() - s.wallStart;
  }
}

// Priority 0, once a frame: the measures, and the quit once the caution has
// been measured (or has gone).
void FrameCostWatch() {
  FrameCostRun& run = *g_run;
  kxFramework& fw = kxFramework::Get();
  if (fw.sceneManager == nullptr || run.quit) return;
  const int32_t current = fw.sceneManager->GetCurrentSceneId();
  if (current == run.logo.sceneId && run.logo.frames == kWarmFrames - 1 && !run.waitStarted) {
    zorxGetFlipWaitInfo(&run.waitStart);
    run.waitStarted = true;
  }
  Measure(run.logo, current);
  Measure(run.caution, current);
  const bool cautionDone =
      run.caution.measured >= kMeasuredFrames || (run.caution.frames > 0 && current != run.caution.sceneId);
  if (cautionDone) {
    zorxGetFlipWaitInfo(&run.waitEnd);
    run.quit = true;
    kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
  }
}

void FrameCostStarted(void*) {
  g_watchTask = ZOKX_NEW kxCallbackTask("FrameCostWatch", 0, 0, ZOKX_NEW kxTaskFunctionCallback(&FrameCostWatch));
}
void FrameCostStopped(void*) {
  zokxDestroy(g_watchTask);
  g_watchTask = nullptr;
}

std::unique_ptr<win::Window> MakeFrameCostWindow(const win::WindowDesc& desc) {
  win::WindowDesc sized = desc;
  sized.width = kWidth;
  sized.height = kHeight;
  return win::MakeScriptedWindow(sized);
}

// The generated data folder, the build's shader packs and compiled shaders
// (linked), a 1280 x 720 config.ini and presses of start that end the logos.
bool PrepareGameFolder(const fs::path& dir) {
  const std::string command = std::string(QEL_BUILD_ROOT) + "/tools/qel_gamedata '" + dir.string() + "' >/dev/null";
  if (std::system(command.c_str()) != 0) return false;
  const fs::path build = fs::path(QEL_BUILD_ROOT) / "data";
  std::error_code error;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(build, error)) {
    if (!entry.is_regular_file()) continue;
    const fs::path target = dir / "data" / fs::relative(entry.path(), build);
    if (fs::exists(target)) continue;
    fs::create_directories(target.parent_path());
    fs::create_symlink(entry.path(), target);
  }
  FILE* ini = std::fopen((dir / "config.ini").c_str(), "w");
  if (ini == nullptr) return false;
  std::fprintf(ini, "[screenSetting]\nwidth=%u\nheight=%u\n", kWidth, kHeight);
  std::fclose(ini);
  FILE* pad = std::fopen((dir / "framecost.pad").c_str(), "w");
  if (pad == nullptr) return false;
  for (int frame = 80; frame <= 170; frame += 30) std::fprintf(pad, "%d 0 start\n%d 0 -\n", frame, frame + 3);
  std::fclose(pad);
  return true;
}

// Runs the game to the caution's end; false when it could not start.
bool RunGame(FrameCostRun* run) {
  testsupport::TestTempDir dir;
  if (!PrepareGameFolder(dir.path())) return false;
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr || chdir(dir.path().c_str()) != 0) return false;
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  setenv("QEL_GAMESERVICE_SETTINGS", (dir / "gameservice.ini").c_str(), 1);
  setenv("QEL_HEADLESS_FRAMES", "3000", 1);
  setenv("QEL_PAD_SCRIPT", (dir / "framecost.pad").c_str(), 1);
  rxSetDeviceBackend(gpu::Backend::GL);
  rxSetPlatformWindowFactory(&MakeFrameCostWindow);
  g_run = run;
  kxStartupObserver observer;
  observer.started = &FrameCostStarted;
  observer.stopped = &FrameCostStopped;
  char name[] = "qel";
  char* argv[] = {name, nullptr};
  const int code = WinMain(1, argv, &observer);
  g_run = nullptr;
  rxSetPlatformWindowFactory(nullptr);
  unsetenv("QEL_HEADLESS_FRAMES");
  unsetenv("QEL_PAD_SCRIPT");
  return chdir(cwd) == 0 && code == 0;
}

// Process CPU time of one frame that clears the back buffer and presents it,
// on a device of the same back end and size (averaged over the frames).
double ClearPresentCpuMicroseconds(double* wallOut) {
  gpu::DeviceDesc desc;
  desc.backend = gpu::Backend::GL;
  desc.width = kWidth;
  desc.height = kHeight;
  std::unique_ptr<gpu::Device> device = gpu::Device::create(desc);
  if (!device) return -1.0;
  gpu::ViewDesc view;
  view.kind = gpu::ViewKind::RenderTarget;
  view.texture = device->backBuffer();
  const gpu::ViewHandle rtv = device->createView(view);
  const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  uint64_t cpuStart = 0, wallStart = 0;
  for (int frame = 0; frame < kWarmFrames + kMeasuredFrames; ++frame) {
    if (frame == kWarmFrames) {
      device->finish();
      cpuStart = os::ProcessCpuMicroseconds();
      wallStart = os::NowMicroseconds();
    }
    device->clearRenderTarget(rtv, black);
    device->present(0);
  }
  device->finish();
  *wallOut = static_cast<double>(os::NowMicroseconds() - wallStart) / kMeasuredFrames;
  return static_cast<double>(os::ProcessCpuMicroseconds() - cpuStart) / kMeasuredFrames;
}

void BM_FrameCostAgainstClearAndPresent(benchmark::State& state) {
  for (auto _ : state) {
    FrameCostRun run;
    if (!RunGame(&run)) {
      state.SkipWithError("the game did not run to its end");
      return;
    }
    if (run.logo.measured == 0 || run.caution.measured == 0) {
      state.SkipWithError("the boot logo or the caution was not measured");
      return;
    }
    double clearWall = 0.0;
    const double clear = ClearPresentCpuMicroseconds(&clearWall);
    if (clear <= 0.0) {
      state.SkipWithError("no OpenGL device");
      return;
    }
    const double logo = static_cast<double>(run.logo.cpu) / run.logo.measured;
    const double caution = static_cast<double>(run.caution.cpu) / run.caution.measured;
    state.counters["logo_cpu_us"] = logo;
    state.counters["caution_cpu_us"] = caution;
    state.counters["clear_present_cpu_us"] = clear;
    state.counters["logo_ratio"] = logo / clear;
    state.counters["caution_ratio"] = caution / clear;
    state.counters["logo_wall_us"] = static_cast<double>(run.logo.wall) / run.logo.measured;
    state.counters["caution_wall_us"] = static_cast<double>(run.caution.wall) / run.caution.measured;
    state.counters["clear_present_wall_us"] = clearWall;
    state.counters["caution_frames"] = run.caution.measured;
    const double waited = static_cast<double>(run.waitEnd.totalMicroseconds - run.waitStart.totalMicroseconds);
    const double waitCpu = static_cast<double>(run.waitEnd.totalCpuMicroseconds - run.waitStart.totalCpuMicroseconds);
    state.counters["flip_wait_us_per_frame"] =
        run.waitEnd.frames > run.waitStart.frames
            ? waited / static_cast<double>(run.waitEnd.frames - run.waitStart.frames)
            : 0.0;
    state.counters["flip_wait_cpu_share"] = waited > 0.0 ? waitCpu / waited : 0.0;
  }
}
BENCHMARK(BM_FrameCostAgainstClearAndPresent)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
