// The full-band transform decoder: one 20 ms channel frame of 48 kHz sound
// (80 to 320 bytes) into 960 16-bit samples. Transient flag, norms with an
// optional prefix code, weighted bit allocation, lattice indices, noise
// filling and spectral folding, the inverse transform (one long block or
// four short ones), the long window and overlap-add. The bit reader stops at
// the frame's end (bits beyond it read 0). Temporaries come from the work
// area the caller lends.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

struct zoscG719State {
  float overlap[960];               // second half of the last windowed block
  float previousCoefficients[960];  // the last frame's spectrum
  uint16_t frameBits;               // B = 8 x frame bytes
  uint16_t stationaryBudget;        // B - 3
  uint16_t transientBudget;         // B - 1
  uint16_t previousTransient;
};
static_assert(sizeof(zoscG719State) == 7688);

// A stack of blocks in a lent byte area: each block is followed by a word
// holding its size with that word, so a pop needs no argument. A push of n
// succeeds while top + n + 4 stays below the capacity (at most 65,535).
struct zoscScratchStack {
  uint8_t* base = nullptr;
  uint32_t top = 0;
  uint16_t capacity = 0;

  void Reset(void* area, uint32_t size);
  void* Push(uint32_t bytes);  // 16-byte aligned, or null
  void Pop();
};

// The work area the decoder needs at most.
constexpr uint32_t kZoscG719WorkBytes = 32768;

void zoscG719InitState(zoscG719State* state, uint32_t frameBits);
// Decodes frameBits / 8 bytes at `frame` into 960 samples; answers 0. With a
// work area too small the frame decodes to silence.
zoscResult zoscG719DecodeFrame(const uint8_t* frame, int16_t* out, zoscG719State* state, void* workArea,
                               uint32_t workSize);
