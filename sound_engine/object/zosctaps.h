// The client's output taps and the one-shot capture of the output.
//
// The mixer calls the three taps after it mixes a period, each with (user
// value, sample rate, channels, frames, buffer): the process tap on a float
// buffer, the capture and feed taps on one shared buffer of 16-bit samples,
// each buffer channels x period frames samples, allocated at the first
// installation and reused afterwards. Installing a tap over another first
// calls the old callback once with (its user value, 0, 0, 0, null) as notice.
//
// A capture records whole periods of the mix from the first period with
// sound and calls its callback once with (user, sample rate, channels,
// frames, samples) when enough periods were recorded; it runs as the capture
// tap while it lasts.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

constexpr zoscResult kZoscNoCaptureMemory = 0x80000013;

using zoscTapCallback = int32_t (*)(void* user, uint32_t sampleRate, uint32_t channels, uint32_t frames, void* buffer);

struct zoscOutputTap {
  zoscTapCallback callback = nullptr;
  void* user = nullptr;
  void* buffer = nullptr;
  // Set while the mixer should call the tap.
  bool enabled = false;
};

void zoscSetProcessTap(zoscTapCallback callback, void* user);
void zoscSetCaptureTap(zoscTapCallback callback, void* user);
void zoscSetFeedTap(zoscTapCallback callback, void* user);
const zoscOutputTap& zoscProcessTap();
const zoscOutputTap& zoscCaptureTap();
const zoscOutputTap& zoscFeedTap();

// Starts recording `milliseconds` of the output. 0x80000021 while a capture
// runs (its callback is notified once), 0x80000013 when the capture buffer
// cannot be made (the new callback is notified once).
zoscResult zoscStartCapture(zoscTapCallback callback, void* user, uint32_t milliseconds);
bool zoscCaptureRunning();
uint32_t zoscCapturePeriodsRecorded();

// Executes the engine commands "oacb", "pacb", "afcb" ({callback, user}) and
// "expw" ({callback, user, milliseconds}); false for any other code.
bool zoscRunTapCommand(uint32_t code, const uint8_t* value, uint32_t valueSize);
// Shutdown: forgets every tap and the capture and frees their buffers, which
// belong to the run's memory.
void zoscTapsStop();
