#include "object/zoscengine.h"

#include <cstring>

#include "memory/zoscmemory.h"
#include "object/zosctaps.h"

namespace {

// Every record is at least this large, and a fence is exactly this large:
// ordinary commands leave room for one fence so that a full queue can still
// be committed and drained.
constexpr uint32_t kFenceRecordBytes = kZoscCommandRecordHead;
constexpr uint32_t kDuckingMinimumMs = 10;
constexpr uint32_t kInfiniteHoldAboveMs = 10800000;

std::atomic<int32_t> gNextVoiceId{1};
std::atomic<int32_t> gNextPlayerId{1};

bool EngineListIndexValid(int list) { return list >= 0 && list < kZoscListCount; }

zoscResult EnginePush(zoscObject* target, uint32_t code, const void* value, uint32_t valueSize, uint32_t reserve) {
  zoscEngineState& engine = zoscEngine();
  if (engine.queue == nullptr) return kZoscQueueFull;
  uint8_t record[kZoscCommandRecordHead + 64] = {};
  if (valueSize > sizeof(record) - kZoscCommandRecordHead) return kZoscOutOfRange;
  std::memcpy(record, &code, 4);
  std::memcpy(record + 4, &valueSize, 4);
  const uint64_t targetBits = reinterpret_cast<uintptr_t>(target);
  std::memcpy(record + 8, &targetBits, 8);
  if (valueSize != 0) std::memcpy(record + kZoscCommandRecordHead, value, valueSize);
  engine.queueLock->Lock();
  const zoscResult pushed =
      zoscCommandRingPushReserving(engine.queue, record, kZoscCommandRecordHead + valueSize, reserve);
  if (pushed == kZoscOk && target != nullptr) target->AddPending();
  engine.queueLock->Unlock();
  return pushed == kZoscOk ? kZoscOk : kZoscQueueFull;
}

void EngineRunEngineCommand(zoscEngineState& engine, uint32_t code, const uint8_t* value, uint32_t valueSize) {
  if (code == zoscFourCC("sipu") || code == zoscFourCC("sipf")) {
    if (valueSize < 8) return;
    uint32_t words[2] = {};
    std::memcpy(words, value, 8);
    zoscSetCommonInt(words[0], words[1]);
    return;
  }
  if (code == zoscFourCC("rvin")) {
    zoscRevertCommonSettings();
    return;
  }
  if (zoscRunTapCommand(code, value, valueSize)) return;
  if (code == zoscFourCC("fenc")) {
    engine.fences.fetch_sub(1, std::memory_order_acq_rel);
    if (engine.periodsSinceFence != 0 && engine.loadPeriodSum != 0) {
      engine.stats.loadRatio =
          static_cast<float>(static_cast<double>(engine.loadProcessingSum) / static_cast<double>(engine.loadPeriodSum));
    }
    engine.loadProcessingSum = 0;
    engine.loadPeriodSum = 0;
    engine.periodsSinceFence = 0;
  }
  // Any other code is ignored.
}

void EngineCommandStep(zoscEngineState& engine) {
  engine.queueLock->Lock();
  while (engine.fences.load(std::memory_order_acquire) > 0) {
    const uint8_t* packet = nullptr;
    uint32_t size = 0;
    if (zoscCommandRingPeek(engine.queue, &packet, &size) != kZoscOk) break;
    if (size >= kZoscCommandRecordHead) {
      uint32_t code = 0;
      uint32_t valueSize = 0;
      uint64_t targetBits = 0;
      std::memcpy(&code, packet, 4);
      std::memcpy(&valueSize, packet + 4, 4);
      std::memcpy(&targetBits, packet + 8, 8);
      if (valueSize > size - kZoscCommandRecordHead) valueSize = size - kZoscCommandRecordHead;
      auto* target = reinterpret_cast<zoscObject*>(static_cast<uintptr_t>(targetBits));
      if (target != nullptr) {
        target->OnCommand(code, packet + kZoscCommandRecordHead, valueSize);
        target->DropPending();
      } else {
        EngineRunEngineCommand(engine, code, packet + kZoscCommandRecordHead, valueSize);
      }
    }
    zoscCommandRingPop(engine.queue, &packet, &size);
  }
  engine.queueLock->Unlock();
}

// Step 4: updates every list and moves finished objects aside. Answers the
// number of objects walked.
uint32_t EngineUpdateStep(zoscEngineState& engine, bool flushing) {
  const bool changed = engine.globalsChanged.load(std::memory_order_acquire);
  uint32_t walked[kZoscListCount] = {};
  uint32_t total = 0;
  for (int list = 0; list < kZoscListCount; ++list) {
    zoscObject* head = engine.lists[list];
    engine.listLock->Lock();
    for (zoscObject* object = head->FirstChild(); object != nullptr;) {
      zoscObject* next = object->Next();
      ++walked[list];
      if (changed) object->SetDirty(true);
      if (flushing && !object->IsFinished()) object->Release();
      object->Update();
      if (object->IsFinished()) {
        object->Unlink();
        engine.finished->AppendChild(object);
      }
      object = next;
    }
    engine.listLock->Unlock();
    total += walked[list];
  }
  engine.stats.buses = walked[kZoscListBuses];
  engine.stats.players = walked[kZoscListPlayers];
  engine.stats.groups = walked[kZoscListGroups];
  engine.stats.voices = walked[9] + walked[10] + walked[11] + walked[12] + walked[13];
  engine.stats.banks = walked[kZoscListBanks];
  return total;
}

void EngineCollect(zoscEngineState& engine, bool everything) {
  for (zoscObject* object = engine.finished->FirstChild(); object != nullptr;) {
    zoscObject* next = object->Next();
    if (everything || object->References() + object->PendingCommands() == 0) {
      object->Unlink();
      zoscDestroyObject(object);
    }
    object = next;
  }
}

void EngineMax(uint64_t& maximum, uint64_t value) {
  if (value > maximum) maximum = value;
}

void EngineStatsStep(zoscEngineState& engine) {
  engine.loadProcessingSum += engine.stats.outputStepMicroseconds;
  engine.loadPeriodSum += engine.periodMicroseconds;
  ++engine.periodsSinceFence;
  zoscEngineStats& maxima = engine.maxima;
  maxima.voices = std::max(maxima.voices, engine.stats.voices);
  maxima.buses = std::max(maxima.buses, engine.stats.buses);
  maxima.players = std::max(maxima.players, engine.stats.players);
  maxima.groups = std::max(maxima.groups, engine.stats.groups);
  maxima.banks = std::max(maxima.banks, engine.stats.banks);
  EngineMax(maxima.commandStepMicroseconds, engine.stats.commandStepMicroseconds);
  EngineMax(maxima.updateStepMicroseconds, engine.stats.updateStepMicroseconds);
  EngineMax(maxima.outputStepMicroseconds, engine.stats.outputStepMicroseconds);
  maxima.loadRatio = std::max(maxima.loadRatio, engine.stats.loadRatio);
  // About every quarter of a second the maxima restart.
  if (engine.periodMicroseconds != 0 && ++engine.periodsSinceRestart >= 250000 / engine.periodMicroseconds) {
    engine.periodsSinceRestart = 0;
    maxima = engine.statsTemplate;
  }
}

}  // namespace

zoscEngineState& zoscEngine() {
  static zoscEngineState state;
  return state;
}

zoscResult zoscObjectsStart() {
  zoscEngineState& engine = zoscEngine();
  engine.queueLock.emplace();
  engine.listLock.emplace();
  engine.fences.store(0);
  engine.flush.store(0);
  engine.periods = 0;
  engine.globalsChanged.store(false);
  // No output format until the output opens.
  engine.channels = 0;
  engine.periodMicroseconds = 0;
  engine.sampleRate = 0;
  engine.periodFrames = 0;
  engine.statsTemplate = zoscEngineStats{};
  engine.periodsSinceRestart = 0;
  engine.loadProcessingSum = 0;
  engine.loadPeriodSum = 0;
  engine.periodsSinceFence = 0;
  engine.bankMemory = 0;
  uint32_t bytes = 0;
  zoscCommandRingSize(kZoscCommandQueueBytes, &bytes);
  engine.queue = static_cast<zoscCommandRing*>(zoscAlloc(bytes));
  if (engine.queue == nullptr) return kZoscOutOfMemory;
  zoscCommandRingInit(engine.queue, kZoscCommandQueueBytes);
  for (zoscObject*& head : engine.lists) {
    head = zoscNew<zoscObject>();
    if (head == nullptr) return kZoscOutOfMemory;
  }
  engine.finished = zoscNew<zoscObject>();
  if (engine.finished == nullptr) return kZoscOutOfMemory;
  engine.stats = engine.statsTemplate;
  engine.maxima = engine.statsTemplate;
  return kZoscOk;
}

void zoscObjectsStop() {
  zoscEngineState& engine = zoscEngine();
  zoscDestroyObject(engine.finished);
  engine.finished = nullptr;
  for (zoscObject*& head : engine.lists) {
    zoscDestroyObject(head);
    head = nullptr;
  }
  zoscTapsStop();
  zoscFree(engine.savedCommon);
  engine.savedCommon = nullptr;
  zoscFree(engine.queue);
  engine.queue = nullptr;
  engine.pauseGroup = nullptr;
  engine.musicMuteGroup = nullptr;
  engine.hasControllerBus = false;
  engine.queueLock.reset();
  engine.listLock.reset();
}

void zoscEngineTakeOutputFormat(uint32_t channels, uint32_t periodMicroseconds, uint32_t sampleRate,
                                uint32_t periodFrames) {
  zoscEngineState& engine = zoscEngine();
  engine.channels = channels;
  engine.periodMicroseconds = periodMicroseconds;
  engine.sampleRate = sampleRate;
  engine.periodFrames = periodFrames;
  if (channels == 2) {
    engine.speakerMode = 1;
    engine.globalsChanged.store(true);
  }
  engine.statsTemplate = zoscEngineStats{};
  engine.statsTemplate.channels = channels;
  engine.statsTemplate.periodMicroseconds = periodMicroseconds;
  engine.statsTemplate.sampleRate = sampleRate;
  engine.statsTemplate.periodFrames = periodFrames;
  engine.stats = engine.statsTemplate;
  engine.maxima = engine.statsTemplate;
}

void zoscEnginePublishOutputStep(uint64_t microseconds) { zoscEngine().stats.outputStepMicroseconds = microseconds; }

zoscObject* zoscFindByName(int list, const char* name) {
  zoscEngineState& engine = zoscEngine();
  if (!EngineListIndexValid(list) || engine.lists[list] == nullptr || name == nullptr) return nullptr;
  engine.listLock->Lock();
  zoscObject* found = nullptr;
  for (zoscObject* object = engine.lists[list]->FirstChild(); object != nullptr; object = object->Next()) {
    if (object->HasName(name)) {
      found = object;
      break;
    }
  }
  engine.listLock->Unlock();
  return found;
}

zoscObject* zoscFindById(int list, int32_t id) {
  zoscEngineState& engine = zoscEngine();
  if (!EngineListIndexValid(list) || engine.lists[list] == nullptr) return nullptr;
  engine.listLock->Lock();
  zoscObject* found = zoscFindByIdUnlocked(list, id);
  engine.listLock->Unlock();
  return found;
}

zoscObject* zoscFindByIdUnlocked(int list, int32_t id) {
  zoscEngineState& engine = zoscEngine();
  if (!EngineListIndexValid(list) || engine.lists[list] == nullptr) return nullptr;
  for (zoscObject* object = engine.lists[list]->FirstChild(); object != nullptr; object = object->Next()) {
    if (object->Id() == id) return object;
  }
  return nullptr;
}

void zoscAppendToList(int list, zoscObject* object) {
  zoscEngineState& engine = zoscEngine();
  if (!EngineListIndexValid(list) || engine.lists[list] == nullptr || object == nullptr) return;
  engine.listLock->Lock();
  engine.lists[list]->AppendChild(object);
  engine.listLock->Unlock();
}

zoscResult zoscLinkLater(int list, zoscObject* object) {
  zoscEngineState& engine = zoscEngine();
  if (!EngineListIndexValid(list) || engine.lists[list] == nullptr) return kZoscOutOfRange;
  return zoscPostPointer(engine.lists[list], zoscFourCC("lnko"), object, false);
}

int zoscVoiceListFor(int priority) { return priority >= 0 && priority <= 4 ? kZoscListVoices + priority : 11; }

zoscResult zoscPostCommand(zoscObject* target, uint32_t code, const void* value, uint32_t valueSize) {
  return EnginePush(target, code, value, valueSize, kFenceRecordBytes);
}

zoscResult zoscPostInt(zoscObject* target, uint32_t code, uint32_t value) {
  const uint32_t words[2] = {value, 0};
  return zoscPostCommand(target, code, words, sizeof(words));
}

zoscResult zoscPostFloat(zoscObject* target, uint32_t code, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return zoscPostInt(target, code, bits);
}

zoscResult zoscPostTwo(zoscObject* target, uint32_t code, uint32_t first, uint32_t second) {
  const uint32_t words[2] = {first, second};
  return zoscPostCommand(target, code, words, sizeof(words));
}

zoscResult zoscPostVector(zoscObject* target, uint32_t code, float x, float y, float z) {
  const float words[4] = {x, y, z, 0.0f};
  return zoscPostCommand(target, code, words, sizeof(words));
}

zoscResult zoscPostPointer(zoscObject* target, uint32_t code, const void* pointer, bool padded) {
  uint64_t words[2] = {reinterpret_cast<uintptr_t>(pointer), 0};
  return zoscPostCommand(target, code, words, padded ? 16 : 8);
}

zoscResult zoscPostFence() {
  const zoscResult posted = EnginePush(nullptr, zoscFourCC("fenc"), nullptr, 0, 0);
  if (posted == kZoscOk) zoscEngine().fences.fetch_add(1, std::memory_order_acq_rel);
  return posted;
}

void zoscEngineTick() {
  zoscEngineState& engine = zoscEngine();
  if (engine.queue == nullptr || engine.finished == nullptr) return;
  int expected = 1;
  engine.flush.compare_exchange_strong(expected, 2);
  const bool flushing = engine.flush.load() == 2;

  EngineStatsStep(engine);

  const uint64_t commandStart = os::NowMicroseconds();
  EngineCommandStep(engine);
  const uint64_t updateStart = os::NowMicroseconds();
  engine.stats.commandStepMicroseconds = updateStart - commandStart;
  const uint32_t walked = EngineUpdateStep(engine, flushing);
  engine.stats.updateStepMicroseconds = os::NowMicroseconds() - updateStart;

  engine.globalsChanged.store(false, std::memory_order_release);
  EngineCollect(engine, false);
  if (flushing && walked == 0) {
    EngineCollect(engine, true);
    engine.flush.store(3, std::memory_order_release);
  }
  ++engine.periods;
}

void zoscRequestFinalFlush() { zoscEngine().flush.store(1, std::memory_order_release); }

bool zoscFinalFlushDone() { return zoscEngine().flush.load(std::memory_order_acquire) == 3; }

void zoscSetCommonInt(uint32_t offset, uint32_t value) {
  zoscEngineState& engine = zoscEngine();
  if (uint64_t{offset} + 4 > sizeof(zoscCommonSettings)) return;
  if (engine.savedCommon == nullptr) {
    engine.savedCommon = zoscNew<zoscCommonSettings>(engine.common);
    if (engine.savedCommon == nullptr) return;
  }
  std::memcpy(reinterpret_cast<uint8_t*>(&engine.common) + offset, &value, 4);
  engine.globalsChanged.store(true, std::memory_order_release);
}

void zoscSetCommonFloat(uint32_t offset, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  zoscSetCommonInt(offset, bits);
}

void zoscRevertCommonSettings() {
  zoscEngineState& engine = zoscEngine();
  if (engine.savedCommon != nullptr) {
    engine.common = *engine.savedCommon;
    zoscFree(engine.savedCommon);
    engine.savedCommon = nullptr;
  }
  engine.globalsChanged.store(true, std::memory_order_release);
}

int32_t zoscMsToPeriods(int64_t milliseconds) {
  const uint32_t period = zoscEngine().periodMicroseconds;
  if (period == 0) return 0;
  return static_cast<int32_t>(milliseconds * 1000 / period);
}

zoscDuckingPeriods zoscConvertDuckingTimes(uint32_t delayMs, uint32_t attackMs, uint32_t holdMs, uint32_t releaseMs) {
  zoscDuckingPeriods periods;
  periods.delay = zoscMsToPeriods(delayMs);
  periods.attack = zoscMsToPeriods(std::max(attackMs, kDuckingMinimumMs));
  periods.release = zoscMsToPeriods(std::max(releaseMs, kDuckingMinimumMs));
  periods.infiniteHold = holdMs > kInfiniteHoldAboveMs;
  periods.hold = periods.infiniteHold ? 0 : zoscMsToPeriods(holdMs);
  return periods;
}

zoscResult zoscCheckDuckingTarget(int32_t targetGroupId) { return targetGroupId == -1 ? kZoscBadRecord : kZoscOk; }

zoscResult zoscCheckChannelMapEntry(uint32_t type, uint32_t value) {
  return type == 0 && value > 7 ? kZoscBadRecord : kZoscOk;
}

void zoscRecordControllerBus(const char* name, int32_t id) {
  if (name == nullptr || std::strncmp(name, "System_ControllerBus", zoscObject::kNameLength) != 0) return;
  zoscEngine().hasControllerBus = true;
  zoscEngine().controllerBusId = id;
}

int32_t zoscResolveBusId(int32_t busId, uint32_t controller) {
  const zoscEngineState& engine = zoscEngine();
  if (!engine.hasControllerBus || busId != engine.controllerBusId || controller == 0) return busId;
  return static_cast<int32_t>(controller + 0x80000001u);
}

int32_t zoscNextVoiceId() { return gNextVoiceId.fetch_add(1, std::memory_order_relaxed); }
int32_t zoscNextPlayerId() { return gNextPlayerId.fetch_add(1, std::memory_order_relaxed); }
