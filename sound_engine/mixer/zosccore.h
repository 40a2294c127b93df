// The mixer core: plain functions over plain records below the object
// layer. One system record holds the mixing format and the heads of the
// codec, effect, voice and bus lists; the output driver calls into the core
// at the start and at the end of every mix period, and the update side talks
// to it only through the core command ring and one commit per update.
//
// Commit handshake: C counts commits, P completed periods (both wrap). A
// commit is taken when C = P + 1 at a period begin; the batch of commands
// queued before it is executed in that one period, and a second commit
// before the period ends is refused instead of merged.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/zoscresult.h"
#include "mixer/zoscplugin.h"

struct zoscCoreBus;
struct zoscOutputSettings;

// Results of the core (beside the engine's table).
constexpr zoscResult kZoscCoreFailed = 0x80000000;
constexpr zoscResult kZoscCoreStartNoOutput = 0x80000006;
constexpr zoscResult kZoscCoreNoAllocator = 0x80000007;
constexpr zoscResult kZoscCoreRingInitFailed = 0x80000008;
constexpr zoscResult kZoscCoreRingFull = 0x8000000b;
constexpr zoscResult kZoscCoreNull = 0x80000015;
constexpr zoscResult kZoscCoreNoCommit = 0x80000016;
constexpr zoscResult kZoscCoreCommitPending = 0x80000017;
constexpr zoscResult kZoscCoreBadVoice = 0x8000001a;
constexpr zoscResult kZoscCoreBadBus = 0x8000001b;

constexpr uint32_t kZoscCoreRingBytes = 32768;
constexpr uint32_t kZoscMaxMixChannels = 10;
constexpr uint32_t kZoscVoiceListMagic = zoscFourCC("ZSVO");
constexpr uint32_t kZoscBusListMagic = zoscFourCC("ZSBU");

struct zoscSystem {
  uint32_t sampleRate;
  uint32_t periodFrames;
  uint32_t periodMicroseconds;
  uint32_t channels;  // at most 10
  uint32_t ringSlots;
  uint32_t deviceChannels;
  zoscPluginLink* codecs;
  zoscPluginLink* effects;
  zoscPluginLink* voices;
  zoscPluginLink* buses;
};

struct zoscCoreSettings {
  void* memory = nullptr;  // a block for the core's own pool, or null
  uint32_t memorySize = 0;
  const uint8_t* streamKey = nullptr;  // 24 bytes for the enciphered codecs
};

zoscSystem& zoscCoreSystem();

zoscResult zoscCoreStart(const zoscCoreSettings* settings, const zoscOutputSettings* output);
zoscResult zoscCoreStop();
zoscResult zoscCoreCommit();
zoscResult zoscCorePeriodBegin();
zoscResult zoscCorePeriodEnd(uint32_t* voicesWalked, uint32_t* busesWalked);
bool zoscCoreIsRunning();

zoscResult zoscCoreGetSampleRate(uint32_t* out);
zoscResult zoscCoreGetPeriodFrames(uint32_t* out);
zoscResult zoscCoreGetPeriodMicroseconds(uint32_t* out);
zoscResult zoscCoreGetChannelCount(uint32_t* out);
zoscResult zoscCoreGetDeviceChannelCount(uint32_t* out);
zoscResult zoscCoreGetMasterBus(zoscCoreBus** out);
zoscCoreBus* zoscCoreMasterBus();

// Handshake counters (tests and statistics).
struct zoscCoreCounters {
  uint32_t commits;
  uint32_t periods;
  uint32_t misses;
};
zoscCoreCounters zoscCoreGetCounters();

// Hooks. The period-begin hook runs at every period begin after the
// statistics step; the period-end hook at the end of the period-end step.
using zoscCoreHookFn = void (*)();
zoscCoreHookFn zoscCoreSetPeriodBeginCallback(zoscCoreHookFn hook);
zoscCoreHookFn zoscCoreSetPeriodEndCallback(zoscCoreHookFn hook);

// The output taps: (user, sample rate, channels, frames, buffer) -> result.
using zoscMixTapFn = int32_t (*)(void* user, uint32_t sampleRate, uint32_t channels, uint32_t frames, void* buffer);
struct zoscCoreTaps {
  zoscMixTapFn feed = nullptr;
  zoscMixTapFn process = nullptr;
  zoscMixTapFn capture = nullptr;
  void* feedUser = nullptr;
  void* processUser = nullptr;
  void* captureUser = nullptr;
  int16_t* shortBuffer = nullptr;  // feed and capture, channels x frames
  float* floatBuffer = nullptr;    // process
};
// Installing allocates the tap's buffer once (0x80000005 without memory,
// and before the core start, when the buffer's size is not known yet) and
// clears its user value; null keeps the buffers.
zoscResult zoscCoreSetMixFeedCallback(zoscMixTapFn feed);
zoscResult zoscCoreSetMixCaptureCallback(zoscMixTapFn capture);
zoscResult zoscCoreSetMixProcessCallback(zoscMixTapFn process);
zoscCoreTaps& zoscCoreMixTaps();

// Published statistics: the output's record of the last period with the
// pool's free bytes, and the running maxima that clear every quarter second.
struct zoscOutputStats;
const zoscOutputStats& zoscCorePublishedStats();
struct zoscCoreMaxima {
  uint32_t voices;
  uint32_t buses;
  uint32_t stepTime;
  uint32_t mixTime;
  float peak[kZoscMaxMixChannels];
};
const zoscCoreMaxima& zoscCoreGetMaxima();

// Memory routing: every core allocation goes to the client function when
// one is installed, else to the core pool under the memory mutex.
using zoscCoreAllocFn = void* (*)(size_t size);
using zoscCoreAllocAlignedFn = void* (*)(size_t alignment, size_t size);
using zoscCoreFreeFn = void (*)(void* block);
void zoscCoreSetAllocator(zoscCoreAllocFn allocate, zoscCoreAllocAlignedFn allocateAligned, zoscCoreFreeFn release);
void zoscCoreUseEngineAllocator();
void zoscCoreUseEngineAlignedAllocator();
void zoscCoreUseEngineFree();
void* zoscPoolAlloc(size_t size);
void zoscPoolFree(void* block);
uint32_t zoscCorePoolFreeBytes();

// Clock over the os layer's microsecond clock.
zoscResult zoscClockInit();
zoscResult zoscClockMicroseconds(uint64_t* out);

// Threads of the core: the name goes to the system (15 bytes shown) and the
// thread is created suspended; priority is an os::ThreadPriority index.
namespace os {
class Thread;
}
using zoscCoreThreadFn = uint32_t (*)(void* user);
os::Thread* zoscCoreCreateThread(zoscCoreThreadFn entry, void* user, const char* name, int priority);
zoscResult zoscCoreResumeThread(os::Thread* thread);
zoscResult zoscCoreWaitThread(os::Thread* thread);
zoscResult zoscCoreCloseThread(os::Thread* thread);

float zoscGainToDecibel(float gain);
float zoscDecibelToGain(float decibel);
