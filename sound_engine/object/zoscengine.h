// The engine-wide state of the object layer: the run flags and generation,
// the command-queue and object-list locks, the 20 object lists and the list
// of finished objects, the command queue with its fences, the per-period
// update (the engine tick), the statistics, the id counters and the record
// rules the object classes share.
//
// Lock order: a client thread holds at most one engine lock at a time; only
// the output thread nests them (command queue, then memory during the
// command step; one object list, then memory and command queue during the
// update step).
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "core/zoscresult.h"
#include "mixer/zosccommandring.h"
#include "object/zoscobject.h"
#include "os/os.h"

constexpr int kZoscListCount = 20;
constexpr int kZoscListBuses = 0;
constexpr int kZoscListEffectSlots = 1;
constexpr int kZoscListListener = 2;
constexpr int kZoscListPlayers = 3;
constexpr int kZoscListGraphs = 4;
constexpr int kZoscListSpeakerSets = 5;
constexpr int kZoscListRandomizers = 6;
constexpr int kZoscListDuckings = 7;
constexpr int kZoscListGroups = 8;
constexpr int kZoscListVoices = 9;  // priorities 0-4 in lists 9-13
constexpr int kZoscListBanks = 14;
constexpr int kZoscListChannelMaps = 15;
constexpr int kZoscListRmicTables = 16;
constexpr int kZoscListGraphsType8 = 17;
constexpr int kZoscListTpcGraphs = 18;
constexpr int kZoscListParameterSets = 19;

constexpr uint32_t kZoscCommandQueueBytes = 131072;
// A command record: code, value size, target, a reserved word, the value.
constexpr uint32_t kZoscCommandRecordHead = 24;

// Diagnostics the engine tick refreshes every period.
struct zoscEngineStats {
  uint32_t voices = 0;  // lists 9-13
  uint32_t buses = 0;
  uint32_t players = 0;
  uint32_t groups = 0;
  uint32_t banks = 0;
  uint64_t commandStepMicroseconds = 0;
  uint64_t updateStepMicroseconds = 0;
  uint64_t outputStepMicroseconds = 0;  // the mixer's processing time of the previous period
  float loadRatio = 0;                  // stored by the last fence
  // The output format, written into the template at core start.
  uint32_t channels = 0;
  uint32_t periodMicroseconds = 0;
  uint32_t sampleRate = 0;
  uint32_t periodFrames = 0;
  // The two values of the configuration's information record.
  uint32_t configFirst = 0;
  uint32_t configSecond = 0;
};

// The common settings the objects read (level floor and the rest).
struct zoscCommonSettings {
  float levelOffsetDb = 0.0f;
  float floorDb = -90.0f;
  float kneePosition = 0.1f;
  float kneeLevelDb = -45.0f;
  float secondFloorDb = -90.0f;
  float distanceScale = 1.0f;
  float speedOfSound = 315.0f;
  float dopplerLimit = 3.0f;
  float factor3d = 1.0f;
  uint32_t coordinateMode = 0;
  uint32_t useMatrix = 0;
  float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  uint32_t engineValue = 32;
};

struct zoscEngineState {
  // Client interface flags.
  bool initialised = false;
  bool shutDown = false;
  // Set when the core start begins, cleared during shutdown; the generation
  // advances at both points.
  std::atomic<bool> coreRunning{false};
  std::atomic<uint32_t> generation{0};

  std::optional<os::CriticalSection> queueLock;
  std::optional<os::CriticalSection> listLock;
  zoscCommandRing* queue = nullptr;
  std::atomic<uint32_t> fences{0};

  zoscObject* lists[kZoscListCount] = {};
  zoscObject* finished = nullptr;

  // Final flush of shutdown: 0 none, 1 requested, 2 running, 3 done.
  std::atomic<int> flush{0};
  std::atomic<bool> globalsChanged{false};
  // Engine ticks run; written by the output thread, watched by shutdown.
  std::atomic<uint64_t> periods{0};
  // How long a shutdown wait waits for a period before it stops waiting
  // for the output and drives the remaining ticks itself.
  uint32_t shutdownStallMs = 2000;

  // Output format taken over at core start.
  uint32_t channels = 0;
  uint32_t periodMicroseconds = 0;
  uint32_t sampleRate = 0;
  uint32_t periodFrames = 0;
  uint32_t speakerMode = 0;
  zoscCommonSettings common;
  // Copy of the common settings taken at the first run-time change.
  zoscCommonSettings* savedCommon = nullptr;

  // Stream settings of the run.
  uint32_t streamChunkSize = 65536;
  uint32_t streamBufferCount = 2;
  uint64_t streamRequestValue = 0;
  bool preloadTones = false;

  zoscObject* pauseGroup = nullptr;
  zoscObject* musicMuteGroup = nullptr;
  bool hasControllerBus = false;
  int32_t controllerBusId = 0;
  uint64_t bankMemory = 0;

  zoscEngineStats stats;
  zoscEngineStats maxima;
  zoscEngineStats statsTemplate;
  uint32_t periodsSinceRestart = 0;
  uint64_t loadProcessingSum = 0;
  uint64_t loadPeriodSum = 0;
  uint32_t periodsSinceFence = 0;
};

zoscEngineState& zoscEngine();

// Whether a handle bound with `generation` belongs to the current run.
inline bool zoscIsCurrentRun(uint32_t generation) {
  const zoscEngineState& engine = zoscEngine();
  return engine.coreRunning.load(std::memory_order_acquire) &&
         engine.generation.load(std::memory_order_acquire) == generation;
}

// Core start and shutdown of the object layer: the two locks, the command
// queue, the 20 list heads and the finished list. 0x80000004 without memory.
zoscResult zoscObjectsStart();
void zoscObjectsStop();
// Takes over the output format: with exactly two channels the speaker mode
// becomes stereo fold-down. Restarts the statistics from the format.
void zoscEngineTakeOutputFormat(uint32_t channels, uint32_t periodMicroseconds, uint32_t sampleRate,
                                uint32_t periodFrames);
// The mixer's processing time of the period just mixed, read by the next tick.
void zoscEnginePublishOutputStep(uint64_t microseconds);

// Lookups under the object-list lock (first match; names in 31 characters).
zoscObject* zoscFindByName(int list, const char* name);
zoscObject* zoscFindById(int list, int32_t id);
// For the output thread during its update: lists 0, 4, 5, 6, 8, 15-19 only.
zoscObject* zoscFindByIdUnlocked(int list, int32_t id);
// Appends at once under the lock.
void zoscAppendToList(int list, zoscObject* object);
// Links the object at the next committed update ("lnko").
zoscResult zoscLinkLater(int list, zoscObject* object);
// The voice list of a priority (0-4; any other: list 11).
int zoscVoiceListFor(int priority);

// Posting (command-queue lock): the record goes into the queue and the
// target's pending count rises; a null target makes an engine command.
// 0x80000007 when the queue has no room; nothing is written then.
zoscResult zoscPostCommand(zoscObject* target, uint32_t code, const void* value, uint32_t valueSize);
zoscResult zoscPostInt(zoscObject* target, uint32_t code, uint32_t value);
zoscResult zoscPostFloat(zoscObject* target, uint32_t code, float value);
zoscResult zoscPostTwo(zoscObject* target, uint32_t code, uint32_t first, uint32_t second);
zoscResult zoscPostVector(zoscObject* target, uint32_t code, float x, float y, float z);
zoscResult zoscPostPointer(zoscObject* target, uint32_t code, const void* pointer, bool padded);
// Commits every command posted so far for the next period.
zoscResult zoscPostFence();

// The engine tick: run once at the start of every mix period while the core
// runs. Executes the committed commands, updates every object and collects
// the finished ones.
void zoscEngineTick();
void zoscRequestFinalFlush();
bool zoscFinalFlushDone();

// Run-time changes of the common settings: a 32-bit value at a byte offset
// (offsets beyond the record are ignored). The first change saves the
// settings; the revert puts the saved copy back. Each marks the global
// parameters changed. The engine commands "sipu", "sipf" and "rvin" do the
// same on the output thread.
void zoscSetCommonInt(uint32_t offset, uint32_t value);
void zoscSetCommonFloat(uint32_t offset, float value);
void zoscRevertCommonSettings();

// Record rules shared by the object classes.
int32_t zoscMsToPeriods(int64_t milliseconds);
struct zoscDuckingPeriods {
  int32_t delay = 0;
  int32_t attack = 0;
  int32_t hold = 0;
  int32_t release = 0;
  bool infiniteHold = false;
};
zoscDuckingPeriods zoscConvertDuckingTimes(uint32_t delayMs, uint32_t attackMs, uint32_t holdMs, uint32_t releaseMs);
// 0x80000016 for a ducking whose target group id is -1.
zoscResult zoscCheckDuckingTarget(int32_t targetGroupId);
// 0x80000016 for a channel-map entry of type 0 whose value is above 7.
zoscResult zoscCheckChannelMapEntry(uint32_t type, uint32_t value);
// Records the controller bus when the name is "System_ControllerBus".
void zoscRecordControllerBus(const char* name, int32_t id);
// A controller number n other than 0 on the controller bus goes to bus
// n + 0x80000001; any other bus id is kept.
int32_t zoscResolveBusId(int32_t busId, uint32_t controller);

// Engine-wide id counters, from 1, never reset.
int32_t zoscNextVoiceId();
int32_t zoscNextPlayerId();
