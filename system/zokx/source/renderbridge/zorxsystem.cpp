#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "app/rxwindow.h"
#include "os/os.h"
#include "base/rxclock.h"
#include "base/rxthread.h"
#include "command/rxpasstimes.h"
#include "draw/rxbridgecommands.h"
#include "device/rxdevice.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxpassstats.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxpolygon.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxskinning.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderer/rxrenderer.h"

namespace {

// ---- the render engine --------------------------------------------------------

rxDeviceD3D11* g_defaultDevice = nullptr;
rxRenderer* g_defaultRenderer = nullptr;

rxResult DefaultInitialize(const rxWindowParams& p) {
  auto* device = new rxDeviceD3D11();
  rxResult r = device->Create(nullptr, p);
  if (rxSucceeded(r)) r = rxStartDeviceServices(device);
  if (rxSucceeded(r)) r = device->Initialize();
  if (rxFailed(r)) {
    rxStopDeviceServices(device);
    delete device;
    return r;
  }
  g_defaultDevice = device;
  g_defaultRenderer = new rxRenderer(device);
  return g_defaultRenderer->Start();
}

void DefaultShutdown() {
  delete g_defaultRenderer;
  g_defaultRenderer = nullptr;
  rxStopDeviceServices(g_defaultDevice);
  if (g_defaultDevice) g_defaultDevice->ReleaseAll();
  delete g_defaultDevice;
  g_defaultDevice = nullptr;
}

// The render engine's window pumps its messages; without one nothing quits.
bool DefaultPump() {
  rxWindow* w = rxWindow::GetCurrent();
  return w ? w->PumpMessages() : true;
}

const zorxRenderEngineHooks kDefaultHooks{&DefaultInitialize, &DefaultShutdown, &DefaultPump};
std::atomic<const zorxRenderEngineHooks*> g_hooks{&kDefaultHooks};

const zorxRenderEngineHooks& Hooks() { return *g_hooks.load(); }

// ---- parts of other subsystems, at their place in start-up, flip and shutdown --
// Each is filled by the subsystem that owns the object.

void CreateDynamicBuffers() { zorxCreateDynamicBuffers(); }
void CreatePolygonRenderers() { zorxCreatePolygonRenderers(); }
void StartSkinning() { zorxCreateSkinning(); }
void CreateTextureManager() { zorxCreateTextureManager(); }
void CreateRenderTargetManager() { zorxCreateRenderTargetManager(); }
void InitSpriteRenderer() { zorxInitSpriteRenderer(); }  // without its data, no sprites draw
void CpuRingBeginWrite() {
  if (zorxDynamicBuffer* cpu = zorxGetCpuRing()) cpu->BeginWrite(0);
}
// Every job of the frame has written its vertices before the rings finish.
void SkinningWaitIdle() {
  if (zorxSkinning* s = zorxGetSkinning()) s->WaitIdle();
}
void CpuRingEndWrite() {
  if (zorxDynamicBuffer* cpu = zorxGetCpuRing()) cpu->EndWrite();
}
void RenderModelMaintenance() { zorxModelManagerMaintenance(); }
void RingsNextFrame() {
  if (zorxDynamicBuffer* cpu = zorxGetCpuRing()) {
    cpu->NextFrame();
    cpu->BeginWrite(0);
  }
  if (zorxDynamicBuffer* gpu = zorxGetGpuRing()) gpu->NextFrame();
}
void ReleaseSpriteRenderer() { zorxReleaseSpriteRenderer(); }
// Line and polygon renderers, skinning (Stop), render targets, then textures.
// The shader manager goes once no frame can use its shaders any more and
// while the device is still there to release them.
void ReleaseManagers() {
  zorxDestroySkinning();
  zorxDestroyModelManager();
  zorxDestroyRenderTargetManager();
  zorxReleasePolygonRenderers();
  zorxDestroyShaderManager();
  zorxDestroyTextureManager();
}
void ReleaseDynamicBuffers() { zorxReleaseDynamicBuffers(); }

// ---- function bodies run on the render thread -----------------------------------

alignas(16) float g_renderThreadStack[32 * 16];
std::atomic<uint32_t> g_frameIntervalIndex{0};

void InitRenderThreadState(rxDevice*, gpu::Device*, void*) {
  zorxInitThreadDrawState(0);
  zorxSetMatrixStack(g_renderThreadStack, 32);
}

void ReleaseRenderThreadState(rxDevice*, gpu::Device*, void*) { zorxReleaseThreadDrawState(); }

void UpdateFrameInterval(rxDevice* device, gpu::Device*, void* argument) {
  const uint32_t divisor = static_cast<zorxDrawContext*>(argument)->frameDivisor.load();
  const uint32_t index = divisor == 1 ? 0 : divisor == 2 ? 1 : 2;
  g_frameIntervalIndex.store(index);
  if (device != nullptr) device->SetPresentInterval(index);
}

// ---- the bridge's threads ----------------------------------------------------------

uint32_t VSyncThreadMain(void* argument) {
  zorxVSyncThread& v = *static_cast<zorxVSyncThread*>(argument);
  // The device layer has no vertical-blank wait of its own: the first tick
  // starts at once.
  uint64_t t = rxGetMicroseconds();
  while (v.running.load()) {
    {
      std::lock_guard<std::recursive_mutex> call(v.callLock);
      if (auto callback = v.callback.load()) callback(v.argument.load());
    }
    // Sleep the rest of the period and advance the tick by exactly one
    // period, so the calls keep a 60 Hz rate instead of drifting.
    uint64_t now = rxGetMicroseconds();
    while (now - t < kZorxVSyncPeriod) {
      const uint64_t rest = kZorxVSyncPeriod - (now - t);
      zorxSleep(static_cast<uint32_t>((rest + 999) / 1000));
      now = rxGetMicroseconds();
    }
    t += kZorxVSyncPeriod;
    // More than a period behind (a stalled thread): start again from now
    // rather than calling back in a burst.
    if (now - t >= kZorxVSyncPeriod) t = now;
  }
  return 0;
}

uint32_t FrameStartThreadMain(void* argument) {
  zorxFrameStartWorker& w = *static_cast<zorxFrameStartWorker*>(argument);
  while (!w.stop.load()) {
    if (zorxFrameJob* job = w.job.load()) {
      w.result.store(job->Run());
      delete job;
      w.job.store(nullptr);
    }
    zorxSleep(1);
  }
  return 0;
}

}  // namespace

void zorxSetRenderEngineHooks(const zorxRenderEngineHooks* hooks) { g_hooks.store(hooks ? hooks : &kDefaultHooks); }
bool zorxHasRenderEngineHooks() { return g_hooks.load() != &kDefaultHooks; }

rxWindowParams zorxMakeRendererConfig(int width, int height, uint32_t flags, uint32_t divisor) {
  rxWindowParams c;
  c.width = static_cast<uint16_t>(width);
  c.height = static_cast<uint16_t>(height);
  c.vsync = (flags & 0x80) ? 0 : 1;
  c.rendererFlag = (flags >> 19) & 1;
  c.frameRate = 60 / std::max<uint32_t>(divisor, 1);
  c.depthStencilFormat = 15;
  c.fullScreen = (flags >> 13) & 1;
  return c;
}

int zorxMapStartResult(rxResult r) {
  if (rxSucceeded(r)) return 0;
  switch (r) {
    case 0x80000000u: return 1;
    case 0x80010010u: return 256;
    case 0x80010011u: return 257;
    case 0x80010012u: return 512;
    default: return 4096;
  }
}

void zorxStartVSyncThread() {
  zorxDrawContext& dc = *zorxCreateDrawContext();
  if (dc.vsync.thread.started) return;
  dc.vsync.running.store(1);
  zorxCreateThread(&dc.vsync.thread, &VSyncThreadMain, &dc.vsync, 0, 0, 0, "zorx VSyncCallbackThread", -1);
}

void zorxStopVSyncThread() {
  zorxDrawContext* dc = zorxGetDrawContext();
  if (!dc) return;
  dc->vsync.running.store(0);
  if (dc->vsync.thread.started) zorxJoinThread(&dc->vsync.thread);
  zorxInitThread(&dc->vsync.thread);
}

void zorxStartFrameStartWorker() {
  zorxDrawContext& dc = *zorxCreateDrawContext();
  if (dc.frameStart.thread.started) return;
  dc.frameStart.stop.store(0);
  zorxCreateThread(&dc.frameStart.thread, &FrameStartThreadMain, &dc.frameStart, 0, 0, 0, "zorx FrameStartThread", 1);
}

void zorxStopFrameStartWorker() {
  zorxDrawContext* dc = zorxGetDrawContext();
  if (!dc) return;
  if (!dc->frameStart.stop.exchange(1) && dc->frameStart.thread.started) zorxJoinThread(&dc->frameStart.thread);
  zorxInitThread(&dc->frameStart.thread);
}

// ---- per-pass times -----------------------------------------------------------------

namespace {

std::mutex g_passStatsLock;
zorxPassStats g_passStats;
uint64_t g_passFramesTaken = 0;  // the render engine's timed-frame count last taken in
bool g_printPassStats = false;
uint64_t g_passPrintStart = 0;
zorxPassStats g_passPrintBase;

// Takes the render thread's last timed frame into the statistics once, and
// prints the mean per pass of the last second when asked to.
void TakePassTimes() {
  if (!rxPassTimingEnabled()) return;
  std::vector<uint32_t> times, gpuTimes;
  const uint64_t timed = rxGetLastPassTimes(&times, &gpuTimes);
  std::lock_guard<std::mutex> l(g_passStatsLock);
  if (timed == 0 || timed == g_passFramesTaken) return;
  g_passFramesTaken = timed;
  zorxPassStats& s = g_passStats;
  if (s.totalMicroseconds.size() < times.size()) s.totalMicroseconds.resize(times.size(), 0);
  for (size_t i = 0; i < times.size(); ++i) s.totalMicroseconds[i] += times[i];
  s.lastMicroseconds.swap(times);
  if (!gpuTimes.empty()) {
    if (s.totalGpuMicroseconds.size() < gpuTimes.size()) s.totalGpuMicroseconds.resize(gpuTimes.size(), 0);
    for (size_t i = 0; i < gpuTimes.size(); ++i) s.totalGpuMicroseconds[i] += gpuTimes[i];
    ++s.gpuFrames;
  }
  s.lastGpuMicroseconds.swap(gpuTimes);
  ++s.frames;
  if (!g_printPassStats) return;
  const uint64_t now = rxGetMicroseconds();
  if (g_passPrintStart == 0) {
    g_passPrintStart = now;
    g_passPrintBase = s;
    return;
  }
  if (now - g_passPrintStart < 1000000) return;
  const uint64_t frames = s.frames - g_passPrintBase.frames;
  std::string line = "frame stats: " + std::to_string(frames) + " frames, render thread CPU us per pass:";
  uint64_t sum = 0;
  for (size_t i = 0; i < s.totalMicroseconds.size(); ++i) {
    const uint64_t before = i < g_passPrintBase.totalMicroseconds.size() ? g_passPrintBase.totalMicroseconds[i] : 0;
    const uint64_t mean = frames != 0 ? (s.totalMicroseconds[i] - before) / frames : 0;
    sum += mean;
    line += " " + std::to_string(mean);
  }
  line += " (total " + std::to_string(sum) + ")";
  const uint64_t gpuFrames = s.gpuFrames - g_passPrintBase.gpuFrames;
  if (gpuFrames != 0) {
    line += "; GPU us per pass:";
    uint64_t gpuSum = 0;
    for (size_t i = 0; i < s.totalGpuMicroseconds.size(); ++i) {
      const uint64_t before =
          i < g_passPrintBase.totalGpuMicroseconds.size() ? g_passPrintBase.totalGpuMicroseconds[i] : 0;
      const uint64_t mean = (s.totalGpuMicroseconds[i] - before) / gpuFrames;
      gpuSum += mean;
      line += " " + std::to_string(mean);
    }
    line += " (total " + std::to_string(gpuSum) + ")";
  }
  line += "\n";
  std::fputs(line.c_str(), stderr);
  g_passPrintStart = now;
  g_passPrintBase = s;
}

}  // namespace

void zorxSetPassTiming(bool on) {
  {
    std::lock_guard<std::mutex> l(g_passStatsLock);
    g_passStats = zorxPassStats{};
    g_passPrintBase = zorxPassStats{};
    g_passPrintStart = 0;
    g_passFramesTaken = rxGetLastPassTimes(nullptr);
  }
  rxSetPassTiming(on, kZorxSequenceShift);
}

bool zorxGetPassStats(zorxPassStats* out) {
  std::lock_guard<std::mutex> l(g_passStatsLock);
  if (out != nullptr) *out = g_passStats;
  return g_passStats.frames != 0;
}

int zorxInitialize(int width, int height, int /*unused*/, uint32_t flags, uint32_t divisor) {
  if (divisor == 0) divisor = 1;
  const rxResult r = Hooks().initialize(zorxMakeRendererConfig(width, height, flags, divisor));
  if (rxFailed(r) || !rxRenderer::Get()) return zorxMapStartResult(rxFailed(r) ? r : kRxFail);
  zorxDrawContext& dc = *zorxCreateDrawContext();
  CreateDynamicBuffers();
  zorxCreateViewState();
  CreatePolygonRenderers();
  StartSkinning();
  CreateTextureManager();
  CreateRenderTargetManager();
  InitSpriteRenderer();
  if (!zorxHasThreadDrawState()) zorxInitThreadDrawState(1);
  zorxRegisterThreadContext(zorxGetThreadDrawContext());
  zorxStartVSyncThread();
  zorxStartFrameStartWorker();
  zorxRecursiveLock(&dc.lock);
  dc.sequenceCounter.store(0);
  zorxGetThreadDrawContext()->sequence = 0;
  zorxRecursiveUnlock(&dc.lock);
  // The render engine's start already runs the first, empty frame.
  CpuRingBeginWrite();
  zorxRecordFunction(0, 33, &InitRenderThreadState, nullptr);
  zorxSetFrameInterval(0, 0, 0, 0, divisor);
  for (zorxBlendOverride& b : dc.blendOverrides) b = zorxBlendOverride{};
  const char* frameStats = std::getenv("QEL_FRAME_STATS");
  g_printPassStats = frameStats != nullptr && std::strcmp(frameStats, "1") == 0;
  if (g_printPassStats) zorxSetPassTiming(true);
  return 0;
}

void zorxFlip() {
  zorxDrawContext* dc = zorxGetDrawContext();
  rxRenderer* r = rxRenderer::Get();
  if (!dc || !r) return;
  while (dc->frameStart.job.load()) zorxSleep(1);
  r->NotifyFlip();
  SkinningWaitIdle();
  CpuRingEndWrite();
  RenderModelMaintenance();
  // While the render thread still executes the previous frame the main
  // thread sleeps on its idle event; the time waited goes into the bridge's
  // statistics.
  const uint64_t waitStart = rxGetMicroseconds();
  const uint64_t cpuStart = os::ThreadCpuMicroseconds();
  while (!r->TrySwap()) r->WaitIdle();
  const uint64_t waited = rxGetMicroseconds() - waitStart;
  dc->flipWait.totalCpuMicroseconds += os::ThreadCpuMicroseconds() - cpuStart;
  dc->flipWait.lastMicroseconds = waited;
  dc->flipWait.totalMicroseconds += waited;
  ++dc->flipWait.frames;
  // The render thread is idle here: its last frame's pass times are final.
  TakePassTimes();
  zorxRecursiveLock(&dc->lock);
  for (zorxThreadDrawContext* c : dc->contexts)
    if (c->commandList) c->commandList->SortByKey();
  dc->sequenceCounter.store(0);
  if (zorxThreadDrawContext* self = zorxGetThreadDrawContext()) self->sequence = 0;
  uint64_t used = 0, reserved = 0;
  for (zorxThreadDrawContext* c : dc->contexts) {
    if (c->commandList) {
      const rxCommandAllocator* a = c->commandList->Allocator();
      used += a->BytesHandedOut();
      reserved += a->BytesReserved();
    }
    c->commandList = r->AcquireList();
  }
  dc->commandMemoryUsed = used;
  dc->commandMemoryReserved = reserved;
  zorxRecursiveUnlock(&dc->lock);
  RingsNextFrame();
  if (Hooks().pumpMessages()) r->Kick(true);
}

void zorxTerminate() {
  zorxDrawContext* dc = zorxGetDrawContext();
  rxRenderer* r = rxRenderer::Get();
  if (!dc || !r) return;
  zorxRecordFunction(kZorxLastKey, 33, &ReleaseRenderThreadState, nullptr);
  zorxFlip();  // hands the final frame over
  zorxFlip();  // waits for it
  r->NotifyFlip();
  zorxStopFrameStartWorker();
  zorxStopVSyncThread();
  if (zorxThreadDrawContext* self = zorxGetThreadDrawContext()) {
    zorxUnregisterThreadContext(self);
    self->commandList = nullptr;
  }
  ReleaseSpriteRenderer();
  ReleaseManagers();
  zorxDestroyViewState();
  ReleaseDynamicBuffers();
  Hooks().shutdown();
}

void zorxSetFrameInterval(int, int, int, int, uint32_t divisor) {
  zorxDrawContext& dc = *zorxCreateDrawContext();
  dc.frameDivisor.store(divisor ? divisor : 1);
  zorxRecordFunction(0, 33, &UpdateFrameInterval, &dc);
}

float zorxGetFrameRate() {
  const zorxDrawContext* dc = zorxGetDrawContext();
  return 59.94f / static_cast<float>(dc ? dc->frameDivisor.load() : 1);
}

float zorxGetFrameTime() { return 1000000.0f / zorxGetFrameRate(); }

uint32_t zorxGetFrameIntervalIndex() { return g_frameIntervalIndex.load(); }

int zorxGetCommandMemoryInfo(zorxCommandMemoryInfo* out) {
  const zorxDrawContext* dc = zorxGetDrawContext();
  const uint64_t used = dc ? dc->commandMemoryUsed : 0, reserved = dc ? dc->commandMemoryReserved : 0;
  out->reserved = static_cast<uint32_t>(reserved);
  out->free = static_cast<uint32_t>(reserved - used);
  return 1;
}

int zorxGetFlipWaitInfo(zorxFlipWaitInfo* out) {
  const zorxDrawContext* dc = zorxGetDrawContext();
  *out = dc ? dc->flipWait : zorxFlipWaitInfo{};
  return dc ? 1 : 0;
}

int zorxGetEmptyMemoryInfo(uint64_t* out) {
  *out = 0;
  return 1;
}

uint32_t zorxGetRenderTime() {
  const rxRenderer* r = rxRenderer::Get();
  return static_cast<uint32_t>(std::min<uint64_t>(r ? r->GpuTimePrevious() : 0, 100000000));
}

bool zorxHasVSyncCallback() {
  const zorxDrawContext* dc = zorxGetDrawContext();
  return dc != nullptr && dc->vsync.callback.load() != nullptr;
}

void zorxSetVSyncCallback(void (*callback)(void*), void* argument) {
  zorxDrawContext& dc = *zorxCreateDrawContext();
  // Waits for a call in progress (unless made from inside that call), so the
  // caller may release what the old callback uses as soon as this returns.
  std::lock_guard<std::recursive_mutex> call(dc.vsync.callLock);
  dc.vsync.argument.store(argument);
  dc.vsync.callback.store(callback);
}
