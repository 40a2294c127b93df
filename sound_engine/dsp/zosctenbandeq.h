// A fixed ten-band equaliser of allpass-based shelving and peak filters:
// each band is x + (H0/2)(x +/- A(x)) with A a first-order (shelves) or
// second-order (peaks) allpass, H0 = 10^(G/20) - 1. Bands at 0 dB cost
// nothing. The owner serialises gain changes and processing.
#pragma once

#include <cstdint>

struct zoscTenBandEqBand {
  float gain;  // dB
  float half;  // (V0 - 1) / 2
  float t;     // tan(pi fb / fs), or the shelf's tan(pi f / fs)
  float d;     // -cos(2 pi fc / fs) for the peaks
  float c;
  float e;  // (1 - c) d for the peaks
  uint8_t changed;
  float s;  // shelf state
  float x1, x2, y1, y2;
};

struct zoscTenBandEq {
  zoscTenBandEqBand bands[10];

  void Prepare(float sampleRate);
  // Flags every band whose gain differs (a NaN is no change); true when any
  // band changed.
  bool SetGains(const float gains[10]);
  // Recomputes the flagged bands; a band back at 0 dB loses its state.
  void Update();
  float Process(float x);
};
