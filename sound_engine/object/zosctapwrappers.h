// The engine's side of the mixer's per-period calls: the tick hook that runs
// the engine tick before a period and grants the mixer that period's
// commands, and the wrappers around the client's three output taps, which
// fold a six-channel buffer down to stereo when the speaker mode asks for it.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"
#include "object/zosctaps.h"

struct zoscCoreSettings;
struct zoscOutputSettings;
struct zoscOutputStats;

// The output format the mixer runs with.
struct zoscMixerFormat {
  uint32_t channels = 0;
  uint32_t periodMicroseconds = 0;
  uint32_t sampleRate = 0;
  uint32_t periodFrames = 0;
  uint32_t deviceChannels = 0;
};

void zoscTickHook();
int32_t zoscProcessTapWrapper(void* user, uint32_t sampleRate, uint32_t channels, uint32_t frames, void* buffer);
int32_t zoscFeedTapWrapper(void* user, uint32_t sampleRate, uint32_t channels, uint32_t frames, void* buffer);
int32_t zoscCaptureTapWrapper(void* user, uint32_t sampleRate, uint32_t channels, uint32_t frames, void* buffer);

// Store the client's pair and install (or, without a callback, remove) the
// wrapper in the running mixer.
void zoscInstallProcessTap(zoscTapCallback callback, void* user);
void zoscInstallFeedTap(zoscTapCallback callback, void* user);
void zoscInstallCaptureTap(zoscTapCallback callback, void* user);

// The speaker mode the wrappers read (1: six channels fold down to two).
void zoscSetFoldDownMode(uint32_t mode);
uint32_t zoscFoldDownMode();
// Folds every six-channel frame down in place (16-bit scale).
void zoscFoldDownShorts(int16_t* samples, uint32_t frames);
void zoscFoldDownFloats(float* samples, uint32_t frames);

// Starts the mixer core for the engine: its memory goes to the engine's
// allocator, the output format goes to the engine and to `outFormat`, and
// the tick hook runs before every period. 0x8000000d on any failure or when
// the mixer runs already.
zoscResult zoscStartMixer(const zoscCoreSettings* settings, const zoscOutputSettings* output,
                          zoscMixerFormat* outFormat);
void zoscStopMixer();
bool zoscMixerRunning();
// Tells the tick hook the mixer is stopping: it stops granting periods.
void zoscRequestMixerStop();
bool zoscMixerStopAcknowledged();

void zoscCopyOutputStats(zoscOutputStats* out);
