// The brick-wall limiter at the end of the down-mix chain: it delays the
// signal by 5 ms, ramps its gain down before a peak over 0.995 leaves the
// delay, holds the gain for 100 ms and releases it over 1.5 s linearly in
// decibels. The 5.1 form gives the low-frequency channel (3) a gain of its
// own. The owner supplies the delay memory.
#pragma once

#include <cstdint>

constexpr float kZoscLimiterCeiling = 0.995f;

struct zoscPeakLimiterGain {
  int32_t phase;  // 0 idle, 1 attack, 2 hold, 3 release
  float gain;
  float target;
  float step;    // gain per frame in attack, dB per frame in release
  float gainDb;  // during release
  uint32_t hold;
};

// Frames and bytes of the delay memory for a sample rate (32 bytes a frame).
uint32_t zoscPeakLimiterFrames(uint32_t rate);
uint32_t zoscPeakLimiterBytes(uint32_t rate);

struct zoscPeakLimiter {
  uint32_t lookAhead;      // L
  uint32_t holdLength;     // H
  uint32_t releaseLength;  // T
  float* delay;            // L frames of 8 floats
  uint32_t position;
  zoscPeakLimiterGain main;
  zoscPeakLimiterGain lowFrequency;  // channel 3 of the 5.1 form

  void Init(uint32_t rate, void* buffer);
  void Reset();
  // One frame; returns the phase.
  int32_t ProcessStereo(float* outL, float* outR, float inL, float inR);
  // One frame of six channels; out may be in.
  void Process51(float out[6], const float in[6]);
};
