#include "api/zoscapi.h"

#include <algorithm>
#include <cstring>

#include "config/zoscbank.h"
#include "config/zoscconfig.h"
#include "mixer/zosccore.h"
#include "mixer/zoscfile.h"
#include "object/zoscbus.h"
#include "object/zoscchannelmap.h"
#include "object/zoscengine.h"
#include "object/zoscengineobjects.h"
#include "object/zoscgroup.h"
#include "object/zosclistener.h"
#include "object/zoscplayer.h"
#include "object/zoscspeakerset.h"
#include "object/zosctapwrappers.h"
#include "os/os.h"

namespace {

constexpr uint32_t kApiStreamChunkMinimum = 65536;
constexpr uint32_t kApiStreamBuffersMinimum = 2;
constexpr uint32_t kApiPollMs = 10;
// Ticks a shutdown wait runs on the client thread at most: an object that
// does not end on its stop is flushed instead of waited for forever.
constexpr uint32_t kApiDrivenTicksLimit = 200;
constexpr int32_t kApiBuiltInId = static_cast<int32_t>(0x80000000u);

// The run's configuration: the object, its kind (2 for a version-2 file, 1
// for version 3) and the switch and TPC item-list records it carries.
struct ApiRunConfig {
  zoscConfig* object = nullptr;
  uint32_t kind = 0;
  void** switches = nullptr;
  uint32_t switchCount = 0;
  void** tpcLists = nullptr;
  uint32_t tpcListCount = 0;
};

ApiRunConfig& ApiConfig() {
  static ApiRunConfig config;
  return config;
}

// What a start has made so far, so that a failed start gives it back.
struct ApiStartMade {
  bool memory = false;
  bool objects = false;
  bool files = false;
  bool mixer = false;
};

// The records the built-in objects are made from.
zoscBusDesc gApiMasterBusDesc = [] {
  zoscBusDesc desc;
  desc.header.name = kZoscMasterBusName;
  desc.header.index = 0x80000000u;
  return desc;
}();
const zoscSpeaker kApiSurroundSpeakers[6] = {
    {0, 0, -30.0f},  {1, 1, 30.0f},  {2, kZoscRoleCentre, 0.0f}, {3, kZoscRoleLowFrequency, 0.0f},
    {4, 4, -110.0f}, {5, 5, 110.0f},
};
const zoscSpeakerSetDesc kApiSurroundDesc = [] {
  zoscSpeakerSetDesc desc;
  desc.header.name = "System_SurroundSpeakerset";
  desc.header.index = 0x80000000u;
  desc.speakerCount = 6;
  desc.speakers = kApiSurroundSpeakers;
  return desc;
}();
const zoscChannelMapDesc kApiChannelMapDesc = [] {
  zoscChannelMapDesc desc;
  desc.header.name = "System_MasterChannelmap";
  desc.header.index = 0x80000000u;
  return desc;
}();
const zoscGroupDesc kApiMasterGroupDesc = [] {
  zoscGroupDesc desc;
  desc.header.name = "System_MasterGroup";
  desc.header.index = 0x80000000u;
  return desc;
}();
const zoscPlayerDesc kApiDefaultPlayerDesc = [] {
  zoscPlayerDesc desc;
  desc.header.name = "DefaultPlayer";
  desc.header.index = 0x80000000u;
  return desc;
}();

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

// Appends an object made here to its list with its permanent reference.
template <typename T>
zoscResult ApiKeep(T* object, int list) {
  if (object == nullptr) return kZoscOutOfMemory;
  object->AddReference();
  zoscAppendToList(list, object);
  return kZoscOk;
}

template <typename T, typename Desc>
zoscResult ApiMakeBuiltIn(const Desc* desc, int list) {
  auto* object = zoscNew<T>();
  if (object == nullptr) return kZoscOutOfMemory;
  if (object->Bind(desc) != kZoscOk) {
    zoscDestroyObject(object);
    return kZoscOutOfMemory;
  }
  return ApiKeep(object, list);
}

zoscResult ApiMakeBuiltIns() {
  zoscBus* master = nullptr;
  if (zoscMakeBus(&gApiMasterBusDesc, &master) != kZoscOk) return kZoscOutOfMemory;
  master->AddReference();
  auto* listener = zoscNew<zoscListener>();
  if (listener == nullptr) return kZoscOutOfMemory;
  listener->Bind("MasterListener", kApiBuiltInId, nullptr, 0);
  if (const zoscResult kept = ApiKeep(listener, kZoscListListener); kept != kZoscOk) return kept;
  if (const zoscResult made = ApiMakeBuiltIn<zoscSpeakerSet>(&kApiSurroundDesc, kZoscListSpeakerSets);
      made != kZoscOk) {
    return made;
  }
  if (const zoscResult made = ApiMakeBuiltIn<zoscChannelMap>(&kApiChannelMapDesc, kZoscListChannelMaps);
      made != kZoscOk) {
    return made;
  }
  return ApiMakeBuiltIn<zoscGroup>(&kApiMasterGroupDesc, kZoscListGroups);
}

void ApiDestroyListed() {
  zoscEngineState& engine = zoscEngine();
  auto destroyChildren = [](zoscObject* head) {
    if (head == nullptr) return;
    while (zoscObject* child = head->FirstChild()) {
      child->Unlink();
      zoscDestroyObject(child);
    }
  };
  for (zoscObject* head : engine.lists) destroyChildren(head);
  destroyChildren(engine.finished);
}

void ApiFreeConfig() {
  ApiRunConfig& config = ApiConfig();
  if (config.object != nullptr) {
    config.object->Release();
    zoscDestroyObject(config.object);
  }
  zoscFree(config.switches);
  zoscFree(config.tpcLists);
  config = ApiRunConfig{};
  zoscSetConfigObject(nullptr);
}

// Gives back what a start made, in reverse order, so that nothing of it
// outlives the failed start.
void ApiUndoStart(const ApiStartMade& made) {
  zoscEngineState& engine = zoscEngine();
  if (made.mixer) zoscStopMixer();
  if (made.objects) ApiDestroyListed();
  if (made.files) {
    if (zoscFileRequestRunning()) zoscFileRequestStop();
    zoscFileTableTerm();
    zoscSetFileOps(nullptr);
  }
  if (made.objects) zoscObjectsStop();
  if (made.memory) zoscMemoryStop();
  engine.generation.fetch_add(1, std::memory_order_acq_rel);
  engine.coreRunning.store(false, std::memory_order_release);
}

zoscResult ApiCoreStart(const zoscSettings& settings, const zoscOutputSettings* output, ApiStartMade& made) {
  zoscEngineState& engine = zoscEngine();
  engine.generation.fetch_add(1, std::memory_order_acq_rel);
  zoscSetDefaultPlayerRecord(&kApiDefaultPlayerDesc);
  zoscTapsStop();
  // A new run starts in speaker mode 0; a stereo output sets 1 below.
  engine.speakerMode = 0;
  engine.coreRunning.store(true, std::memory_order_release);
  const zoscResult memory = zoscMemoryStart(settings.memory, settings.memorySize, settings.allocator);
  if (memory != kZoscOk) return memory;
  made.memory = true;
  // The locks, the command queue and the list heads.
  made.objects = true;
  const zoscResult objects = zoscObjectsStart();
  if (objects != kZoscOk) return objects;
  engine.streamChunkSize = std::max(kApiStreamChunkMinimum, settings.streamChunkSize);
  engine.streamBufferCount = std::max(kApiStreamBuffersMinimum, settings.streamBufferCount);
  engine.streamRequestValue = settings.streamRequestValue;
  // The file layer: the table, the client's operations, the worker.
  made.files = true;
  zoscFileTableInit();
  zoscSetFileOps(settings.fileOps);
  zoscSetFileThreadPriority(settings.fileThreadPriority);
  if (const zoscResult files = zoscFileRequestStart(); files != kZoscOk) return files;
  // The mixer opens the output, takes the format over and runs the tick
  // hook before every period.
  zoscCoreSettings core;
  core.streamKey = settings.streamKey;
  if (zoscStartMixer(&core, output, nullptr) != kZoscOk) return kZoscOutputFailed;
  made.mixer = true;
  engine.preloadTones = settings.preloadTones != 0;
  return ApiMakeBuiltIns();
}

// Waits for the output thread's periods until `done` holds. When no period
// comes for the stall time, the output mixes no more: the tick hook is taken
// away and the remaining ticks run here.
template <typename Done>
void ApiAwaitPeriods(Done done, bool& drivenHere) {
  zoscEngineState& engine = zoscEngine();
  uint64_t seen = engine.periods.load(std::memory_order_acquire);
  uint64_t since = os::NowMicroseconds();
  uint32_t driven = 0;
  while (!done()) {
    if (drivenHere) {
      if (++driven > kApiDrivenTicksLimit) return;
      zoscEngineTick();
      continue;
    }
    const uint64_t periods = engine.periods.load(std::memory_order_acquire);
    const uint64_t now = os::NowMicroseconds();
    if (periods != seen) {
      seen = periods;
      since = now;
    } else if (now - since >= uint64_t{engine.shutdownStallMs} * 1000) {
      zoscCoreSetPeriodBeginCallback(nullptr);
      drivenHere = true;
      continue;
    }
    os::Sleep(kApiPollMs);
  }
}

void ApiCoreShutdown() {
  zoscEngineState& engine = zoscEngine();
  bool drivenHere = false;
  // Every voice stops at the next period.
  zoscPostFence();
  zoscObject* master = zoscFindByName(kZoscListGroups, "System_MasterGroup");
  if (master != nullptr) zoscPostTwo(master, zoscFourCC("stop"), 0, 0);
  zoscPostFence();
  const uint64_t start = engine.periods.load(std::memory_order_acquire);
  ApiAwaitPeriods(
      [&] { return engine.stats.voices == 0 && engine.periods.load(std::memory_order_acquire) - start >= 2; },
      drivenHere);
  zoscRequestFinalFlush();
  ApiAwaitPeriods([] { return zoscFinalFlushDone(); }, drivenHere);
  // What a flush run here could not end (voices wait for periods that no
  // longer come) is destroyed now, while the mixer it points into stands.
  if (drivenHere) ApiDestroyListed();
  engine.generation.fetch_add(1, std::memory_order_acq_rel);
  engine.coreRunning.store(false, std::memory_order_release);
  ApiFreeConfig();
  zoscStopMixer();
  if (zoscFileRequestRunning()) zoscFileRequestStop();
  zoscFileTableTerm();
  zoscSetFileOps(nullptr);
  zoscObjectsStop();
  zoscMemoryStop();
}

// The configuration's records become engine objects, kind by kind.
zoscResult ApiLoadConfigRecords(zoscConfig* config) {
  zoscEngineState& engine = zoscEngine();
  config->GetCommon(&engine.common);
  engine.globalsChanged.store(true, std::memory_order_release);
  for (uint32_t i = 0; i < config->GetBusCount(); ++i) {
    zoscBus* bus = nullptr;
    if (config->CreateBus(i, &bus) == kZoscOk && bus != nullptr) {
      bus->AddReference();
      zoscRecordControllerBus(bus->Name(), bus->Id());
    }
  }
  for (uint32_t i = 0; i < config->GetGroupCount(); ++i) {
    zoscGroup* group = nullptr;
    if (config->CreateGroup(i, &group) != kZoscOk || group == nullptr) continue;
    group->AddReference();
    for (const char* name : {"Pause", "System_TitlePause", "zos3_TitlePause", "zos3_GamePause"}) {
      if (group->HasName(name)) engine.pauseGroup = group;
    }
    for (const char* name : {"HUD_Mute", "System_BgmMute", "zos3_BgmMute"}) {
      if (group->HasName(name)) engine.musicMuteGroup = group;
    }
  }
  for (uint32_t i = 0; i < config->GetDuckingCount(); ++i) config->CreateDucking(i, nullptr);
  for (uint32_t i = 0; i < config->GetAttnGraphCount(); ++i) config->CreateAttnGraph(i, nullptr);
  for (uint32_t i = 0; i < config->GetFxCurveCount(); ++i) config->CreateFxCurve(i, nullptr);
  for (uint32_t i = 0; i < config->GetTpcGraphCount(); ++i) config->CreateTpcGraph(i, nullptr);
  for (uint32_t i = 0; i < config->GetRandomizerCount(); ++i) config->CreateRandomizer(i, nullptr);
  for (uint32_t i = 0; i < config->GetChannelMapCount(); ++i) config->CreateChannelMap(i, nullptr);
  for (uint32_t i = 0; i < config->GetRmicCount(); ++i) config->CreateRmic(i, nullptr);
  for (uint32_t i = 0; i < config->GetSpeakerSetCount(); ++i) config->CreateSpeakerSet(i, nullptr);
  ApiRunConfig& run = ApiConfig();
  auto collect = [config](uint32_t kind, void*** array, uint32_t* count) {
    *count = config->GetCount(kind);
    if (*count == 0) return kZoscOk;
    *array = static_cast<void**>(zoscAlloc(sizeof(void*) * *count));
    if (*array == nullptr) return kZoscOutOfMemory;
    for (uint32_t i = 0; i < *count; ++i) {
      (*array)[i] = nullptr;
      config->GetItem(kind, i, &(*array)[i]);
    }
    return kZoscOk;
  };
  if (collect(kZoscKindSwitch, &run.switches, &run.switchCount) != kZoscOk) return kZoscOutOfMemory;
  if (collect(kZoscKindTpcList, &run.tpcLists, &run.tpcListCount) != kZoscOk) return kZoscOutOfMemory;
  for (uint32_t i = 0; i < config->GetTpcVarCount(); ++i) config->CreateTpcVar(i, nullptr);
  zoscConfigProperties properties;
  if (config->GetProperties(&properties) == kZoscOk) {
    engine.statsTemplate.configFirst = properties.firstNumber;
    engine.statsTemplate.configSecond = properties.secondNumber;
  }
  return kZoscOk;
}

}  // namespace

zoscResult zoscInitialize(const zoscSettings* settings, const zoscOutputSettings* output) {
  zoscEngineState& engine = zoscEngine();
  if (engine.initialised) return kZoscAlreadyInitialized;
  if (settings == nullptr) return kZoscNullPointer;
  ApiStartMade made;
  const zoscResult started = ApiCoreStart(*settings, output, made);
  if (started != kZoscOk) {
    ApiUndoStart(made);
    return started;
  }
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

zoscResult zoscLoadConfig(const void* image, uint32_t size, zoscHandle* out) {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  if (out != nullptr) out->Reset();
  if (image == nullptr) return kZoscNullPointer;
  ApiRunConfig& run = ApiConfig();
  if (run.object != nullptr) return kZoscAlreadyPresent;
  zoscConfig* config = nullptr;
  if (const zoscResult made = zoscMakeConfig(image, size, &config); made != kZoscOk) return made;
  const auto* bytes = static_cast<const uint8_t*>(image);
  run.kind = size >= 4 && std::memcmp(bytes, "zosc", 4) == 0 ? 2 : 1;
  run.object = config;
  zoscSetConfigObject(config);
  if (const zoscResult records = ApiLoadConfigRecords(config); records != kZoscOk) return records;
  if (out != nullptr) return out->Assign(config);
  return kZoscOk;
}

uint32_t zoscGetConfigKind() { return ApiConfig().kind; }

const void* zoscGetTpcList(uint32_t index) {
  const ApiRunConfig& run = ApiConfig();
  return index < run.tpcListCount ? run.tpcLists[index] : nullptr;
}

zoscResult zoscCreatePlayer(zoscHandle* out) {
  if (const zoscResult state = ApiRunState(); state != kZoscOk) return state;
  if (out == nullptr) return kZoscNullPointer;
  zoscPlayer* player = nullptr;
  if (const zoscResult made = zoscMakePlayer(zoscGetDefaultPlayerRecord(), &player); made != kZoscOk) return made;
  return out->Assign(player);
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
