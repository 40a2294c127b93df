#include "api/zoscapi.h"

#include <algorithm>

#include "mixer/zoscfile.h"
#include "config/zoscbank.h"
#include "object/zoscengine.h"

namespace {

constexpr uint32_t kApiStreamChunkMinimum = 65536;
constexpr uint32_t kApiStreamBuffersMinimum = 2;

// The checks every engine function makes first.
zoscResult ApiRunState() {
  const zoscEngineState& engine = zoscEngine();
  if (engine.shutDown) return kZoscShutDown;
  if (!engine.initialised) return kZoscNotInitialized;
  return kZoscOk;
}

zoscResult ApiBind(zoscHandle* out, zoscObject* object) {
  if (object == nullptr) return kZoscNotFound;
  return out->Assign(object);
}

// Runs engine ticks on the calling thread until the condition holds.
template <typename Done>
void ApiRunPeriodsUntil(Done done) {
  while (!done()) zoscEngineTick();
}

zoscResult ApiCoreStart(const zoscSettings& settings) {
  zoscEngineState& engine = zoscEngine();
  engine.generation.fetch_add(1, std::memory_order_acq_rel);
  engine.coreRunning.store(true, std::memory_order_release);
  const zoscResult memory = zoscMemoryStart(settings.memory, settings.memorySize, settings.allocator);
  if (memory != kZoscOk) return memory;
  engine.streamChunkSize = std::max(kApiStreamChunkMinimum, settings.streamChunkSize);
  engine.streamBufferCount = std::max(kApiStreamBuffersMinimum, settings.streamBufferCount);
  engine.streamRequestValue = settings.streamRequestValue;
  const zoscResult objects = zoscObjectsStart();
  if (objects != kZoscOk) return objects;
  engine.preloadTones = settings.preloadTones != 0;
  // The file layer: the table, the client's operations, the worker.
  zoscFileTableInit();
  zoscSetFileOps(settings.fileOps);
  zoscSetFileThreadPriority(settings.fileThreadPriority);
  return zoscFileRequestStart();
}

void ApiCoreShutdown() {
  zoscEngineState& engine = zoscEngine();
  if (engine.queue != nullptr && engine.finished != nullptr) {
    // Every voice stops at the next period.
    // No output thread drives the tick in this engine yet: the shutdown runs
    // the remaining periods itself.
    zoscPostFence();
    zoscObject* master = zoscFindByName(kZoscListGroups, "System_MasterGroup");
    if (master != nullptr) zoscPostTwo(master, zoscFourCC("stop"), 0, 0);
    zoscPostFence();
    // The master group's stop ends every voice; without it only the flush
    // below ends them.
    const uint64_t start = engine.periods;
    ApiRunPeriodsUntil([&] { return (master == nullptr || engine.stats.voices == 0) && engine.periods - start >= 2; });
    zoscRequestFinalFlush();
    ApiRunPeriodsUntil([] { return zoscFinalFlushDone(); });
  }
  if (zoscFileRequestRunning()) zoscFileRequestStop();
  zoscFileTableTerm();
  zoscSetFileOps(nullptr);
  engine.generation.fetch_add(1, std::memory_order_acq_rel);
  engine.coreRunning.store(false, std::memory_order_release);
  zoscObjectsStop();
  zoscMemoryStop();
}

}  // namespace

zoscResult zoscInitialize(const zoscSettings* settings, const zoscOutputSettings* output) {
  (void)output;  // handed to the output driver when it opens
  zoscEngineState& engine = zoscEngine();
  if (engine.initialised) return kZoscAlreadyInitialized;
  if (settings == nullptr) return kZoscNullPointer;
  const zoscResult started = ApiCoreStart(*settings);
  if (started != kZoscOk) return started;
  engine.initialised = true;
  engine.shutDown = false;
  return kZoscOk;
}

zoscResult zoscShutdown() {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  ApiCoreShutdown();
  zoscEngineState& engine = zoscEngine();
  engine.initialised = false;
  engine.shutDown = true;
  return kZoscOk;
}

zoscResult zoscUpdate() {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  return zoscPostFence();
}

zoscResult zoscGetMasterBus(zoscHandle* out) {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  if (out == nullptr) return kZoscNullPointer;
  return ApiBind(out, zoscFindByName(kZoscListBuses, "System_MasterBus"));
}

zoscResult zoscGetGroup(const char* name, zoscHandle* out) {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  zoscObject* group = zoscFindByName(kZoscListGroups, name);
  if (group == nullptr) return kZoscNotFound;
  if (out == nullptr) return kZoscOk;
  return out->Assign(group);
}

zoscResult zoscLoadBank(const void* image, uint32_t size, zoscHandle* out) {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  if (out == nullptr) return kZoscNullPointer;
  out->Reset();
  if (image == nullptr) return kZoscNullPointer;
  zoscBank* bank = nullptr;
  if (const zoscResult made = zoscMakeBank(image, size, &bank); made != kZoscOk) return made;
  return out->Adopt(bank);
}

bool zoscIsBankLoaded(const char* name) {
  if (ApiRunState() != kZoscOk) return false;
  return zoscFindByName(kZoscListBanks, name) != nullptr;
}

zoscResult zoscGetListener(zoscHandle* out) {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  if (out == nullptr) return kZoscNullPointer;
  zoscEngineState& engine = zoscEngine();
  engine.listLock->Lock();
  zoscObject* listener = engine.lists[kZoscListListener]->FirstChild();
  engine.listLock->Unlock();
  return ApiBind(out, listener);
}

zoscResult zoscSetPause(bool pause) {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  zoscObject* group = zoscEngine().pauseGroup;
  if (group == nullptr) return kZoscNotFound;
  return zoscPostInt(group, zoscFourCC("paus"), pause ? 1 : 0);
}

zoscResult zoscGetChannelCount(uint32_t* out) {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  if (out == nullptr) return kZoscNullPointer;
  *out = zoscEngine().channels;
  return kZoscOk;
}

zoscResult zoscSetSpeakerMode(uint32_t mode) {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  if (mode > 3) return kZoscOutOfRange;
  zoscEngineSetSpeakerMode(mode);
  return kZoscOk;
}

zoscResult zoscSetCoordinateSystem(uint32_t mode) {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  if (mode > 1) return kZoscOutOfRange;
  zoscEngineSetCoordinateSystem(mode);
  return kZoscOk;
}
