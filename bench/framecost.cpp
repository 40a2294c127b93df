// What a frame of the running game costs on the OpenGL device (Mesa's
// llvmpipe) at 1280 x 720: the game started as the executable starts it, in a
// fresh folder holding the generated data folder and the build's shaders, its
// frames of the boot logo scene, of the auto-save caution and of the first
// battle's round (the generated stage, two fighters, the default quality of
// "config.ini") measured in process CPU time (every thread: the game's, the render thread's and the
// software renderer's), against the floor: frames that draw one textured
// full-screen quad and read one pixel back, on a device of the same kind and
// size. The counters give each scene's frame in floor frames, and the main
// thread's CPU time while it waited for the render
// thread as a share of the wait's wall time; the render thread's CPU time
// of each pass in the battle's measured frames (pass_<n>_us, the bridge's
// pass statistics) and the GPU's, from the device's timestamps
// (gpu_pass_<n>_us).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "app/kxgamemain.h"
#include "boot/kxsceneautosavecaution.h"
#include "boot/kxscenebootlogo.h"
#include "battle/scene/kxscenebattleroundmain.h"
#include "renderbridge/zorxpassstats.h"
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
  SceneCost battle{kxSceneBattleRoundMain::kSceneId};
  // The pass statistics as the battle's and the logo's measured frames
  // begin and end.
  zorxPassStats passesStart, passesEnd;
  bool passesStarted = false;
  zorxPassStats logoPassesStart, logoPassesEnd;
  bool logoPassesStarted = false, logoPassesEnded = false;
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

// Priority 0, once a frame: the measures, and the quit once the battle's
// round has been measured (or has gone).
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
  if (run.logo.frames == kWarmFrames && !run.logoPassesStarted) {
    zorxGetPassStats(&run.logoPassesStart);
    run.logoPassesStarted = true;
  }
  if (run.logoPassesStarted && !run.logoPassesEnded &&
      (run.logo.measured >= kMeasuredFrames || current != run.logo.sceneId)) {
    zorxGetPassStats(&run.logoPassesEnd);
    run.logoPassesEnded = true;
  }
  Measure(run.caution, current);
  Measure(run.battle, current);
  if (run.battle.frames == kWarmFrames && !run.passesStarted) {
    zorxGetPassStats(&run.passesStart);
    run.passesStarted = true;
  }
  const bool battleDone =
      run.battle.measured >= kMeasuredFrames || (run.battle.frames > 0 && current != run.battle.sceneId);
  if (battleDone) {
    zorxGetPassStats(&run.passesEnd);
    zorxGetFlipWaitInfo(&run.waitEnd);
    run.quit = true;
    kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
  }
}

void FrameCostStarted(void*) {
  zorxSetPassTiming(true);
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
// (linked), a 1280 x 720 config.ini, presses of start that end the logos and
// the title's way into the first battle it offers (the CPU fights side 1,
// side 0 stands).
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
  std::fprintf(pad, "@scene 97\n10 0 start+b every 10\n@scene 3\n10 0 b every 10\n@scene 14\n70 0 b every 10\n");
  std::fprintf(pad, "@scene %d\n5000 0 -\n", kxSceneBattleRoundMain::kSceneId);
  std::fclose(pad);
  // "b" decides, as the script expects.
  FILE* service = std::fopen((dir / "gameservice.ini").c_str(), "w");
  if (service == nullptr) return false;
  std::fprintf(service, "[user]\ncountry=JP\n");
  std::fclose(service);
  return true;
}

// Runs the game to the battle's measured frames; false when it could not
// start.
bool RunGame(FrameCostRun* run) {
  testsupport::TestTempDir dir;
  if (!PrepareGameFolder(dir.path())) return false;
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr || chdir(dir.path().c_str()) != 0) return false;
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  setenv("QEL_GAMESERVICE_SETTINGS", (dir / "gameservice.ini").c_str(), 1);
  setenv("QEL_HEADLESS_FRAMES", "6000", 1);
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

// Process CPU time of the floor frame: what the cheapest frame that draws
// the whole screen costs on a device of the same back end and size. One
// full-screen quad sampling a texture of the screen's size into a target of
// that size, one pixel of it read back (a one-pixel draw into a one-pixel
// target, so the read waits for the quad's pixels), and a present; averaged
// over the frames.
double FloorFrameCpuMicroseconds(double* wallOut) {
  gpu::DeviceDesc desc;
  desc.backend = gpu::Backend::GL;
  desc.width = kWidth;
  desc.height = kHeight;
  std::unique_ptr<gpu::Device> device = gpu::Device::create(desc);
  if (!device) return -1.0;
  gpu::ShaderDesc vs;
  vs.stage = gpu::Stage::Vertex;
  vs.glsl = R"(#version 450
out gl_PerVertex { vec4 gl_Position; };
void main() { gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.5, 1.0); })";
  gpu::ShaderDesc ps;
  ps.stage = gpu::Stage::Pixel;
  ps.glsl = R"(#version 450
layout(binding = 16) uniform sampler2D tex;
layout(location = 0) out vec4 colour;
void main() { colour = texelFetch(tex, ivec2(gl_FragCoord.xy), 0); })";
  std::string log;
  const gpu::ShaderHandle vertex = device->createShader(vs, &log);
  const gpu::ShaderHandle pixel = device->createShader(ps, &log);
  if (!vertex || !pixel) return -1.0;
  std::vector<uint8_t> texels(size_t(kWidth) * kHeight * 4);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint8_t(i * 7 + i / 4099);
  gpu::TextureDesc td;
  td.width = kWidth;
  td.height = kHeight;
  gpu::SubresourceData sd{texels.data(), kWidth * 4, kWidth * 4 * kHeight};
  const gpu::TextureHandle source = device->createTexture(td, &sd);
  td.bind = gpu::BindRenderTarget | gpu::BindShaderResource;
  const gpu::TextureHandle screen = device->createTexture(td);
  td.width = td.height = 1;
  const gpu::TextureHandle probe = device->createTexture(td);
  if (!source || !screen || !probe) return -1.0;
  gpu::ViewDesc view;
  view.texture = source;
  const gpu::ViewHandle sourceView = device->createView(view);
  view.texture = screen;
  const gpu::ViewHandle screenView = device->createView(view);
  view.kind = gpu::ViewKind::RenderTarget;
  const gpu::ViewHandle screenTarget = device->createView(view);
  view.texture = probe;
  const gpu::ViewHandle probeTarget = device->createView(view);
  gpu::DepthStencilDesc dd;
  dd.depthEnable = false;
  gpu::RasterizerDesc rd;
  rd.cull = gpu::Cull::None;
  device->setDepthStencilState(device->createDepthStencilState(dd), 0);
  device->setRasterizerState(device->createRasterizerState(rd));
  device->setShader(gpu::Stage::Vertex, vertex);
  device->setShader(gpu::Stage::Pixel, pixel);
  device->setTopology(gpu::Topology::TriangleList);
  const gpu::Viewport full{0, 0, float(kWidth), float(kHeight), 0, 1};
  const gpu::Viewport one{0, 0, 1, 1, 0, 1};
  uint64_t cpuStart = 0, wallStart = 0;
  gpu::Image img;
  for (int frame = 0; frame < kWarmFrames + kMeasuredFrames; ++frame) {
    if (frame == kWarmFrames) {
      device->finish();
      cpuStart = os::ProcessCpuMicroseconds();
      wallStart = os::NowMicroseconds();
    }
    device->setRenderTargets(1, &screenTarget, {});
    device->setViewports(1, &full);
    device->setShaderResource(gpu::Stage::Pixel, 0, sourceView);
    device->draw(3, 0);
    device->setRenderTargets(1, &probeTarget, {});
    device->setViewports(1, &one);
    device->setShaderResource(gpu::Stage::Pixel, 0, screenView);
    device->draw(3, 0);
    device->setShaderResource(gpu::Stage::Pixel, 0, {});
    if (!device->readTexture(probe, 0, img)) return -1.0;
    device->present(0);
  }
  device->finish();
  *wallOut = static_cast<double>(os::NowMicroseconds() - wallStart) / kMeasuredFrames;
  return static_cast<double>(os::ProcessCpuMicroseconds() - cpuStart) / kMeasuredFrames;
}

// One counter a pass, "<prefix>NN_us": the microseconds a frame between two
// readings of the pass statistics.
void PassCounters(benchmark::State& state, const char* prefix, const std::vector<uint64_t>& before,
                  const std::vector<uint64_t>& after, uint64_t frames) {
  for (size_t i = 0; frames > 0 && i < after.size(); ++i) {
    const uint64_t start = i < before.size() ? before[i] : 0;
    char name[48];
    std::snprintf(name, sizeof name, "%s%02zu_us", prefix, i);
    state.counters[name] = static_cast<double>(after[i] - start) / static_cast<double>(frames);
  }
}

void BM_FrameCostAgainstTheFloor(benchmark::State& state) {
  for (auto _ : state) {
    FrameCostRun run;
    if (!RunGame(&run)) {
      state.SkipWithError("the game did not run to its end");
      return;
    }
    if (run.logo.measured == 0 || run.caution.measured == 0 || run.battle.measured == 0) {
      state.SkipWithError("the boot logo, the caution or the battle was not measured");
      return;
    }
    double floorWall = 0.0;
    const double floor = FloorFrameCpuMicroseconds(&floorWall);
    if (floor <= 0.0) {
      state.SkipWithError("no OpenGL device");
      return;
    }
    const double logo = static_cast<double>(run.logo.cpu) / run.logo.measured;
    const double caution = static_cast<double>(run.caution.cpu) / run.caution.measured;
    state.counters["logo_cpu_us"] = logo;
    state.counters["caution_cpu_us"] = caution;
    state.counters["floor_cpu_us"] = floor;
    state.counters["logo_floor_frames"] = logo / floor;
    state.counters["caution_floor_frames"] = caution / floor;
    state.counters["logo_wall_us"] = static_cast<double>(run.logo.wall) / run.logo.measured;
    state.counters["caution_wall_us"] = static_cast<double>(run.caution.wall) / run.caution.measured;
    state.counters["floor_wall_us"] = floorWall;
    state.counters["caution_frames"] = run.caution.measured;
    const double battle = static_cast<double>(run.battle.cpu) / run.battle.measured;
    state.counters["battle_cpu_us"] = battle;
    state.counters["battle_floor_frames"] = battle / floor;
    state.counters["battle_wall_us"] = static_cast<double>(run.battle.wall) / run.battle.measured;
    // The render thread's and the GPU's time per pass over the battle's
    // measured frames; the logo's GPU time per pass.
    PassCounters(state, "pass_", run.passesStart.totalMicroseconds, run.passesEnd.totalMicroseconds,
                 run.passesEnd.frames - run.passesStart.frames);
    PassCounters(state, "gpu_pass_", run.passesStart.totalGpuMicroseconds, run.passesEnd.totalGpuMicroseconds,
                 run.passesEnd.gpuFrames - run.passesStart.gpuFrames);
    PassCounters(state, "logo_gpu_pass_", run.logoPassesStart.totalGpuMicroseconds,
                 run.logoPassesEnd.totalGpuMicroseconds, run.logoPassesEnd.gpuFrames - run.logoPassesStart.gpuFrames);
    const double waited = static_cast<double>(run.waitEnd.totalMicroseconds - run.waitStart.totalMicroseconds);
    const double waitCpu = static_cast<double>(run.waitEnd.totalCpuMicroseconds - run.waitStart.totalCpuMicroseconds);
    state.counters["flip_wait_us_per_frame"] =
        run.waitEnd.frames > run.waitStart.frames
            ? waited / static_cast<double>(run.waitEnd.frames - run.waitStart.frames)
            : 0.0;
    state.counters["flip_wait_cpu_share"] = waited > 0.0 ? waitCpu / waited : 0.0;
  }
}
BENCHMARK(BM_FrameCostAgainstTheFloor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
