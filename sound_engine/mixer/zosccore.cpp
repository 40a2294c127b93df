#include "mixer/zosccore.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>

#include "memory/zoscheap.h"
#include "memory/zoscmemory.h"
#include "mixer/zosccommandring.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscoutput.h"
#include "os/os.h"

namespace {

struct CoreState {
  zoscSystem system{};
  zoscCoreBus* master = nullptr;
  zoscCommandRing* ring = nullptr;
  std::optional<os::CriticalSection> memoryMutex;
  zoscHeap* pool = nullptr;
  zoscCoreAllocFn allocate = nullptr;
  zoscCoreAllocAlignedFn allocateAligned = nullptr;
  zoscCoreFreeFn release = nullptr;
  bool initialised = false;
  bool terminated = false;
  bool refusalReported = false;
  // C is written by the committing thread, P and the misses by the mixer
  // thread; with an update thread other than the mixer both are read across.
  std::atomic<uint32_t> commits{0};
  std::atomic<uint32_t> periods{0};
  std::atomic<uint32_t> misses{0};
  zoscCoreHookFn periodBegin = nullptr;
  zoscCoreHookFn periodEnd = nullptr;
  zoscCoreTaps taps;
  zoscOutputStats published{};
  zoscCoreMaxima maxima{};
  uint32_t statsPeriods = 0;
  const zoscCoreRecordOps* previousOps = nullptr;
  uint64_t clockOrigin = 0;
};

// Stands for "no operations were installed" so the stop puts that back.
const zoscCoreRecordOps kCoreNoRecordOps{};

CoreState& Core() {
  static CoreState state;
  return state;
}

}  // namespace

zoscResult zoscCoreStartSteps(const zoscCoreSettings* settings, const zoscOutputSettings* output);

zoscSystem& zoscCoreSystem() { return Core().system; }
zoscCoreBus* zoscCoreMasterBus() { return Core().master; }
bool zoscCoreIsRunning() { return Core().initialised; }

void zoscCoreSetAllocator(zoscCoreAllocFn allocate, zoscCoreAllocAlignedFn allocateAligned, zoscCoreFreeFn release) {
  CoreState& core = Core();
  core.allocate = allocate;
  core.allocateAligned = allocateAligned;
  core.release = release;
}

void zoscCoreUseEngineAllocator() { Core().allocate = zoscAlloc; }
void zoscCoreUseEngineAlignedAllocator() { Core().allocateAligned = zoscAllocAligned; }
void zoscCoreUseEngineFree() { Core().release = zoscFree; }

void* zoscPoolAlloc(size_t size) {
  CoreState& core = Core();
  if (core.allocate != nullptr) return core.allocate(size);
  if (core.pool == nullptr || !core.memoryMutex) return nullptr;
  core.memoryMutex->Lock();
  void* block = zoscHeapAllocate(core.pool, size);
  core.memoryMutex->Unlock();
  return block;
}

void zoscPoolFree(void* block) {
  if (block == nullptr) return;
  CoreState& core = Core();
  if (core.release != nullptr) {
    core.release(block);
    return;
  }
  if (core.pool == nullptr || !core.memoryMutex) return;
  core.memoryMutex->Lock();
  zoscHeapRelease(core.pool, block);
  core.memoryMutex->Unlock();
}

uint32_t zoscCorePoolFreeBytes() {
  CoreState& core = Core();
  if (core.allocate != nullptr || core.pool == nullptr || !core.memoryMutex) return 0;
  core.memoryMutex->Lock();
  uint32_t bytes = 0;
  zoscHeapGetFreeBytes(core.pool, &bytes);
  core.memoryMutex->Unlock();
  return bytes;
}

zoscResult zoscClockInit() {
  CoreState& core = Core();
  if (core.clockOrigin == 0) core.clockOrigin = os::NowMicroseconds() + 1;
  return kZoscOk;
}

zoscResult zoscClockMicroseconds(uint64_t* out) {
  if (out == nullptr) return kZoscCoreNull;
  *out = os::NowMicroseconds();
  return kZoscOk;
}

float zoscGainToDecibel(float gain) { return 20.0f * std::log10(gain); }
float zoscDecibelToGain(float decibel) { return std::pow(10.0f, decibel * 0.05f); }

namespace {

zoscPluginLink* CoreMakeHead(uint32_t magic) {
  auto* head = static_cast<zoscPluginLink*>(zoscPoolAlloc(sizeof(zoscPluginLink)));
  if (head != nullptr) *head = zoscPluginLink{magic, 0, nullptr, nullptr};
  return head;
}

}  // namespace

namespace {

// Gives back everything a start made, in reverse order; what was not made
// is null and skipped.
void CoreReleaseAll() {
  CoreState& core = Core();
  zoscOutputClose();
  zoscStopPluginLists();
  core.system.codecs = nullptr;
  core.system.effects = nullptr;
  if (core.master != nullptr) {
    zoscCoreListUnlink(&core.master->link);
    zoscDestroyBus(core.master);
    core.master = nullptr;
  }
  zoscPoolFree(core.system.voices);
  zoscPoolFree(core.system.buses);
  core.system.voices = nullptr;
  core.system.buses = nullptr;
  zoscCoreSetCommandRing(nullptr);
  if (core.previousOps != nullptr) {
    zoscCoreSetRecordOps(core.previousOps == &kCoreNoRecordOps ? nullptr : core.previousOps);
  }
  core.previousOps = nullptr;
  zoscPoolFree(core.ring);
  core.ring = nullptr;
  zoscPoolFree(core.taps.shortBuffer);
  zoscPoolFree(core.taps.floatBuffer);
  core.taps = zoscCoreTaps{};
}

}  // namespace

zoscResult zoscCoreStart(const zoscCoreSettings* settings, const zoscOutputSettings* output) {
  // A second start would open the output twice; it is refused before it
  // touches the running core.
  if (settings != nullptr && Core().initialised) return kZoscCoreStartNoOutput;
  const zoscResult result = zoscCoreStartSteps(settings, output);
  // A start that fails gives back what it made: a core that never started
  // refuses the stop that would release it.
  if (result != kZoscOk && settings != nullptr) CoreReleaseAll();
  return result;
}

zoscResult zoscCoreStartSteps(const zoscCoreSettings* settings, const zoscOutputSettings* output) {
  if (settings == nullptr) return kZoscCoreNull;
  CoreState& core = Core();
  zoscClockInit();
  core.system = zoscSystem{};
  core.master = nullptr;
  core.memoryMutex.emplace();
  core.pool = nullptr;
  if (settings->memory != nullptr && settings->memorySize != 0) {
    core.pool = static_cast<zoscHeap*>(settings->memory);
    zoscHeapInit(settings->memory, settings->memorySize);
    core.allocate = nullptr;
    core.allocateAligned = nullptr;
    core.release = nullptr;
  } else if (core.allocate == nullptr || core.allocateAligned == nullptr || core.release == nullptr) {
    return kZoscCoreNoAllocator;
  }
  uint32_t ringBytes = 0;
  zoscCommandRingSize(kZoscCoreRingBytes, &ringBytes);
  core.ring = static_cast<zoscCommandRing*>(zoscPoolAlloc(ringBytes));
  if (core.ring == nullptr) return kZoscNullPointer;
  new (core.ring) zoscCommandRing{};
  if (zoscCommandRingInit(core.ring, kZoscCoreRingBytes) != kZoscOk) return kZoscCoreRingInitFailed;
  zoscCoreSetCommandRing(core.ring);
  core.previousOps = zoscCoreSetRecordOps(zoscCoreVoiceRecordOps());
  if (core.previousOps == nullptr) core.previousOps = &kCoreNoRecordOps;

  core.system.voices = CoreMakeHead(kZoscVoiceListMagic);
  core.system.buses = CoreMakeHead(kZoscBusListMagic);
  if (core.system.voices == nullptr || core.system.buses == nullptr) return kZoscNullPointer;

  // The output fixes the format; its thread may mix from here on, so the
  // plugin lists and the master bus go in before it starts.
  if (zoscOutputOpen(output, &core.system) != kZoscOk) return kZoscCoreStartNoOutput;
  if (zoscStartPluginLists(core.system.sampleRate, core.system.periodFrames) != kZoscOk) return kZoscNullPointer;
  core.system.codecs = zoscPlugins().codecs;
  core.system.effects = zoscPlugins().effects;
  zoscCoreBus* master = nullptr;
  if (const zoscResult result = zoscCreateMasterBus(&master); result != kZoscOk) return result;
  zoscCoreListInsertAfter(core.system.buses, &master->link);
  core.master = master;
  if (zoscRegisterBuiltinPlugins(&settings->streamKey) != kZoscOk) return kZoscCoreStartNoOutput;
  core.initialised = true;
  core.terminated = false;
  core.refusalReported = false;
  // The output starts mixing only now: the bus list and the plugin lists
  // are complete before its thread or callback first walks them.
  if (zoscOutputStart() != kZoscOk) {
    core.initialised = false;
    return kZoscCoreStartNoOutput;
  }
  return kZoscOk;
}

zoscResult zoscCoreStop() {
  CoreState& core = Core();
  if (core.terminated) return kZoscShutDown;
  if (!core.initialised) return kZoscNotInitialized;
  CoreReleaseAll();
  core.commits = 0;
  core.periods = 0;
  core.misses = 0;
  core.statsPeriods = 0;
  core.maxima = zoscCoreMaxima{};
  core.published = zoscOutputStats{};
  core.initialised = false;
  core.refusalReported = false;
  core.terminated = true;
  core.pool = nullptr;
  core.memoryMutex.reset();
  return kZoscOk;
}

zoscResult zoscCoreCommit() {
  CoreState& core = Core();
  if (!core.initialised) {
    if (core.terminated || core.refusalReported) return kZoscShutDown;
    core.refusalReported = true;
    return kZoscNotInitialized;
  }
  const uint32_t commits = core.commits.load(std::memory_order_relaxed);
  if (commits == core.periods.load(std::memory_order_acquire) + 1) return kZoscCoreCommitPending;
  // Release: the commands posted before the commit are complete.
  core.commits.store(commits + 1, std::memory_order_release);
  return kZoscOk;
}

zoscResult zoscCorePeriodBegin() {
  CoreState& core = Core();
  // Statistics of the period before.
  core.published = zoscOutputGetStats();
  core.published.freeMemory = zoscCorePoolFreeBytes();
  zoscCoreMaxima& maxima = core.maxima;
  maxima.voices = std::max(maxima.voices, core.published.voices);
  maxima.buses = std::max(maxima.buses, core.published.buses);
  maxima.stepTime = std::max(maxima.stepTime, core.published.stepTime);
  maxima.mixTime = std::max(maxima.mixTime, core.published.mixTime);
  for (uint32_t c = 0; c < std::min(core.system.channels, kZoscMaxMixChannels); ++c) {
    maxima.peak[c] = std::max(maxima.peak[c], core.published.peak[c]);
  }
  const uint32_t clearEvery = core.system.periodMicroseconds == 0 ? 0 : 250000 / core.system.periodMicroseconds;
  if (++core.statsPeriods >= clearEvery) {
    maxima = zoscCoreMaxima{};
    core.statsPeriods = 0;
  }
  if (core.periodBegin != nullptr) core.periodBegin();

  if (core.commits.load(std::memory_order_acquire) != core.periods.load(std::memory_order_relaxed) + 1) {
    core.misses.fetch_add(1, std::memory_order_relaxed);
    return kZoscCoreNoCommit;
  }
  core.misses.store(0, std::memory_order_relaxed);
  if (core.ring != nullptr) {
    const uint8_t* payload = nullptr;
    uint32_t size = 0;
    while (zoscCommandRingPop(core.ring, &payload, &size) == kZoscOk) zoscCoreExecute(payload, size);
  }
  return kZoscOk;
}

zoscResult zoscCorePeriodEnd(uint32_t* voicesWalked, uint32_t* busesWalked) {
  CoreState& core = Core();
  uint32_t voices = 0;
  uint32_t buses = 0;
  if (core.system.voices != nullptr) {
    for (zoscPluginLink* link = core.system.voices->next; link != nullptr;) {
      zoscPluginLink* next = link->next;
      ++voices;
      auto* voice = reinterpret_cast<zoscCoreVoice*>(link);
      if (voice->finished != 0 && zoscCodecStreamIsFinished(voice->stream)) zoscCoreListUnlink(link);
      link = next;
    }
  }
  if (core.system.buses != nullptr) {
    for (zoscPluginLink* link = core.system.buses->next; link != nullptr;) {
      zoscPluginLink* next = link->next;
      ++buses;
      if (reinterpret_cast<zoscCoreBus*>(link)->removal != 0) zoscCoreListUnlink(link);
      link = next;
    }
  }
  if (voicesWalked != nullptr) *voicesWalked = voices;
  if (busesWalked != nullptr) *busesWalked = buses;
  if (core.periodEnd != nullptr) core.periodEnd();
  if (core.misses.load(std::memory_order_relaxed) != 0) return 0xFFFFFFFFu;
  core.periods.fetch_add(1, std::memory_order_release);
  return kZoscOk;
}

namespace {

zoscResult CoreGet(uint32_t* out, uint32_t value) {
  if (out == nullptr) return kZoscCoreNull;
  *out = value;
  return kZoscOk;
}

}  // namespace

zoscResult zoscCoreGetSampleRate(uint32_t* out) { return CoreGet(out, Core().system.sampleRate); }
zoscResult zoscCoreGetPeriodFrames(uint32_t* out) { return CoreGet(out, Core().system.periodFrames); }
zoscResult zoscCoreGetPeriodMicroseconds(uint32_t* out) { return CoreGet(out, Core().system.periodMicroseconds); }
zoscResult zoscCoreGetChannelCount(uint32_t* out) { return CoreGet(out, Core().system.channels); }
zoscResult zoscCoreGetDeviceChannelCount(uint32_t* out) { return CoreGet(out, Core().system.deviceChannels); }

zoscResult zoscCoreGetMasterBus(zoscCoreBus** out) {
  if (out == nullptr) return kZoscCoreNull;
  *out = Core().master;
  return kZoscOk;
}

zoscCoreCounters zoscCoreGetCounters() {
  const CoreState& core = Core();
  return {core.commits.load(), core.periods.load(), core.misses.load()};
}

zoscCoreHookFn zoscCoreSetPeriodBeginCallback(zoscCoreHookFn hook) {
  zoscCoreHookFn previous = Core().periodBegin;
  Core().periodBegin = hook;
  return previous;
}

zoscCoreHookFn zoscCoreSetPeriodEndCallback(zoscCoreHookFn hook) {
  zoscCoreHookFn previous = Core().periodEnd;
  Core().periodEnd = hook;
  return previous;
}

namespace {

size_t CoreTapSamples() {
  const zoscSystem& system = Core().system;
  return size_t{system.channels} * system.periodFrames;
}

bool CoreEnsureShortTapBuffer() {
  zoscCoreTaps& taps = Core().taps;
  if (taps.shortBuffer == nullptr) {
    taps.shortBuffer = static_cast<int16_t*>(zoscPoolAlloc(std::max<size_t>(CoreTapSamples(), 1) * 2));
    if (taps.shortBuffer != nullptr) std::memset(taps.shortBuffer, 0, CoreTapSamples() * 2);
  }
  return taps.shortBuffer != nullptr;
}

}  // namespace

zoscResult zoscCoreSetMixFeedCallback(zoscMixTapFn feed) {
  zoscCoreTaps& taps = Core().taps;
  if (!Core().initialised) return kZoscNullPointer;
  if (feed != nullptr && !CoreEnsureShortTapBuffer()) return kZoscNullPointer;
  taps.feed = feed;
  taps.feedUser = nullptr;
  return kZoscOk;
}

zoscResult zoscCoreSetMixCaptureCallback(zoscMixTapFn capture) {
  zoscCoreTaps& taps = Core().taps;
  if (!Core().initialised) return kZoscNullPointer;
  if (capture != nullptr && !CoreEnsureShortTapBuffer()) return kZoscNullPointer;
  taps.capture = capture;
  taps.captureUser = nullptr;
  return kZoscOk;
}

zoscResult zoscCoreSetMixProcessCallback(zoscMixTapFn process) {
  zoscCoreTaps& taps = Core().taps;
  if (!Core().initialised) return kZoscNullPointer;
  if (process != nullptr && taps.floatBuffer == nullptr) {
    taps.floatBuffer = static_cast<float*>(zoscPoolAlloc(std::max<size_t>(CoreTapSamples(), 1) * 4));
    if (taps.floatBuffer == nullptr) return kZoscNullPointer;
    std::memset(taps.floatBuffer, 0, CoreTapSamples() * 4);
  }
  taps.process = process;
  taps.processUser = nullptr;
  return kZoscOk;
}

zoscCoreTaps& zoscCoreMixTaps() { return Core().taps; }
const zoscOutputStats& zoscCorePublishedStats() { return Core().published; }
const zoscCoreMaxima& zoscCoreGetMaxima() { return Core().maxima; }

os::Thread* zoscCoreCreateThread(zoscCoreThreadFn entry, void* user, const char* name, int priority) {
  os::ThreadParams params;
  params.name = name;
  params.priority = priority;
  return os::CreateThread(entry, user, params);
}

zoscResult zoscCoreResumeThread(os::Thread* thread) {
  if (thread == nullptr) return kZoscShutDown;
  os::ResumeThread(thread);
  return kZoscOk;
}

zoscResult zoscCoreWaitThread(os::Thread* thread) {
  if (thread == nullptr) return kZoscShutDown;
  os::JoinThread(thread);
  return kZoscOk;
}

zoscResult zoscCoreCloseThread(os::Thread* thread) {
  if (thread == nullptr) return kZoscShutDown;
  os::DestroyThread(thread);
  return kZoscOk;
}
