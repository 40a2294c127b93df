// The "Ambisonic" effect plugin: a projection decoder from a first-order
// (two channel conventions) or second-order sound field on the bus to up
// to eight loudspeakers at given directions, the spherical harmonics
// sampled at each speaker's direction as a rotation matrix turns it.
#pragma once

#include <atomic>
#include <cstdint>

#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

constexpr uint32_t kZoscAmbisonicSpeakers = 8;

struct zoscAmbisonicSpeaker {
  uint32_t enabled;
  float azimuth;    // degrees
  float elevation;  // degrees
};

struct zoscAmbisonicParams {
  uint32_t mode;  // 0 first order (W, X, Y, Z), 1 first order (W, Y, Z, X), 2 second order
  zoscAmbisonicSpeaker speakers[kZoscAmbisonicSpeakers];
  float matrix[4][4];  // turns the speaker directions
};
static_assert(sizeof(zoscAmbisonicParams) == 164);

struct zoscAmbisonicState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscAmbisonicParams set;
  zoscAmbisonicParams used;
  uint32_t outputs;  // the channels, at most eight
  uint32_t channels;
};

const zoscAmbisonicParams& zoscAmbisonicDefaults();
// The decoding elevation and azimuth (radians) of a speaker direction
// (degrees) under the matrix.
void zoscAmbisonicDirection(const float matrix[4][4], float azimuth, float elevation, float* outElevation,
                            float* outAzimuth);
