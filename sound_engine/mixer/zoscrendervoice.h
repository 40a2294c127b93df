// The voice renderer: one linked core voice for one mix period on the mixer
// thread. It decodes the frames the period needs at the voice's playback
// rate, resamples them linearly, applies the volume ramp with its fade, the
// channel gains, the ramping gain matrix and the low-pass / high-pass pair,
// hands the signal to the voice's hooks and inserts, and adds it into the
// buses of its sends. It allocates nothing and takes no lock.
//
// The kernels below keep no state of their own; frames are interleaved and
// a stride is the number of float slots per frame.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

struct zoscSystem;
struct zoscCoreVoice;

// The scratch block of a period: the 16-bit decode area below
// W = 128 x frames (plus half of any surplus) bytes, the float work buffer
// above. Always answers 0.
zoscResult zoscRenderVoice(zoscSystem* system, zoscCoreVoice* voice, void* scratch, uint32_t scratchSize);

// Source side of the resampler: per-channel 16-bit buffers whose index 0 is
// the oldest sample, the start phase in 1/denominator of a source sample and
// the step per output frame.
struct zoscResampleSource {
  const int16_t* const* channels;
  uint32_t count;  // source channels CH (at most 16)
  uint32_t phase;
  uint32_t step;
  uint32_t denominator;  // D
};

// Volume ramp, channel gains, ramping gain matrix and the filter pair of one
// period. The matrix rows are source channels of `matrixColumns` entries;
// only the first `columns` of them reach an output slot.
struct zoscVoiceRamp {
  uint32_t frames;  // N, the length of both ramps
  float startVolume;
  float targetVolume;
  const float* channelGains;  // [CH]
  const float* matrixCurrent;
  const float* matrixTarget;
  uint32_t matrixColumns;  // K
  uint32_t columns;        // min(K, output slots)
  float b, c, d, e;        // y1 = b x - c y1', y2 = d y1 - e y2', out y1 - y2
  float* state1;           // [K]
  float* state2;           // [K]
};

// Writes source channel c (c below min(CH, slots)) to slot c of frames of
// `slots` floats, value / (32768 x D), other slots 0; answers the phase
// after the last frame.
uint32_t zoscResampleLinear(const zoscResampleSource& source, uint32_t frames, float* out, uint32_t slots);
// The resampler followed by the ramping gain matrix into `ramp.columns`
// slots (no volume, no channel gains, no filter); the rest of each frame 0.
uint32_t zoscResamplePan(const zoscResampleSource& source, const zoscVoiceRamp& ramp, uint32_t frames, float* out,
                         uint32_t slots);
// Resampler, volume ramp, channel gains, gain matrix and filter pair in one
// pass into frames of `slots` floats; filter states written back.
uint32_t zoscRenderVoiceDirect(const zoscResampleSource& source, const zoscVoiceRamp& ramp, uint32_t frames, float* out,
                               uint32_t slots);
// Volume ramp, channel gains, gain matrix and filter pair in place on frames
// of `slots` floats whose first `sourceSlots` hold the source channels.
void zoscVoiceFinalStage(const zoscVoiceRamp& ramp, uint32_t frames, float* work, uint32_t slots, uint32_t sourceSlots);
// Per-channel two-stage filter on the first `channels` slots of frames of
// `slots` floats: y1 = a x - b y1', y2 = c y1 - d y2', out y1 - y2;
// channels with the identity (1, 0, 0, 0) are left alone.
void zoscOutputChannelFilter(float* work, uint32_t frames, uint32_t slots, uint32_t channels, const float* a,
                             const float* b, const float* c, const float* d, float* state1, float* state2);
// bus[i][o] += gain x source[i][o] for o below min(sourceSlots, busSlots).
void zoscAccumulateSend(const float* source, uint32_t frames, uint32_t sourceSlots, float gain, float* bus,
                        uint32_t busSlots);
// target[i][o] += gains[o] x source[i][o] for o below min(sourceSlots,
// targetSlots); the whole source is zeroed.
void zoscMixDownAndClear(float* source, uint32_t frames, uint32_t sourceSlots, const float* gains, float* target,
                         uint32_t targetSlots);
// Per channel of interleaved samples: the largest absolute value and the
// root of the mean square; both arrays are cleared first.
void zoscMeasureLevels(const float* samples, uint32_t frames, uint32_t channels, float* peak, float* rms);
// Copies `count` floats, each clamped to [-1, 1]; in place is allowed.
void zoscClampCopy(const float* in, float* out, uint32_t count);

// The channel test: a square wave (-1 for the first half of the period, +1
// for the rest) in one channel, moving to the next channel about once a
// second.
struct zoscTestSignalState {
  uint32_t periods = 0;
  uint32_t channel = 0;
};
void zoscTestSignal(zoscTestSignalState* state, uint32_t frames, uint32_t channels, uint32_t periodMicroseconds,
                    float* out);
