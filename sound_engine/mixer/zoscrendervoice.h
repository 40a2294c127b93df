// The voice renderer: one linked core voice for one mix period on the mixer
// thread. It decodes the frames the period needs at the voice's playback
// rate, resamples them linearly, applies the volume ramp with its fade, the
// channel gains, the ramping pan matrix and the low-pass / high-pass pair,
// hands the signal to the voice's taps and inserts, and adds it into the
// buses of its sends. It allocates nothing and takes no lock.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

struct zoscSystem;
struct zoscCoreVoice;

// The scratch block of a period: 16-bit decode buffers below 128 x period
// frames bytes, the float work buffer above.
zoscResult zoscRenderVoice(zoscSystem* system, zoscCoreVoice* voice, void* scratch, uint32_t scratchSize);

// Per channel of interleaved samples: the largest absolute value and the
// root of the mean square; both arrays are cleared first.
void zoscMeasureLevels(const float* samples, uint32_t frames, uint32_t channels, float* peak, float* rms);
