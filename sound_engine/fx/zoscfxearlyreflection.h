// The "EarlyReflection" effect plugin: twelve discrete reflections per
// channel after one of two room patterns, band-limited and blended with
// the dry signal by an equal-power crossfade. Each period is rendered
// twice, half a period apart, and the renders are joined by Hann windows
// so that a parameter change glides over one period.
#pragma once

#include <atomic>
#include <cstdint>

#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

constexpr uint32_t kZoscReflectionCount = 12;
// What SetParams answers when it had to correct the pattern or a delay.
constexpr zoscResult kZoscReflectionCorrected = 0x80000005;

struct zoscEarlyReflectionParams {
  uint32_t pattern;  // 0 or 1
  float gainDb;
  float longestMs;   // 0-200
  float shortestMs;  // 0 to the longest
  float mix;         // 0 dry only, 1 reflections only
  float lowPassHz;
  float highPassHz;
  uint32_t unused;
};
static_assert(sizeof(zoscEarlyReflectionParams) == 32);

struct zoscEarlyReflectionTap {
  float position;  // 0 the shortest delay, 1 the longest
  float gain;
};
extern const zoscEarlyReflectionTap kZoscReflectionPatterns[2][kZoscReflectionCount];

// The fields; the ring (channels x ring length floats) and the overlap
// buffer (channels x period floats) follow, each rounded up to 16 bytes.
struct zoscEarlyReflectionState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscEarlyReflectionParams set;
  zoscEarlyReflectionParams used;
  float* ring;
  float* overlap;
  uint32_t ringLength;  // frames
  uint32_t channels;
  uint32_t sampleRate;
  uint32_t periodFrames;
  uint32_t write;  // frame index of the next input block
  uint32_t reserved;
};

// Frames of the ring: half a period, a period and the longest reflection.
uint32_t zoscEarlyReflectionRingLength(uint32_t periodFrames, uint32_t rate);
const zoscEarlyReflectionParams& zoscEarlyReflectionDefaults();
