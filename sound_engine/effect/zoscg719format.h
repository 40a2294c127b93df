// The format constants of the full-band transform frames, shared by the
// decoder and the stream builders: the band layout, the norm table, the
// prefix codes of the norm differences and of the 2- to 5-bit lattice
// indices, the 256-entry first-rate codebook, the short window of transient
// frames and the band order of transient frames, and the bit allocation.
#pragma once

#include <cstdint>

constexpr uint32_t kZoscG719Bands = 44;
constexpr uint32_t kZoscG719BandsShort = 36;  // band-count flag 0
constexpr uint32_t kZoscG719Coded = 800;
constexpr uint32_t kZoscG719Frame = 960;
constexpr uint32_t kZoscG719Norms = 40;
constexpr uint32_t kZoscG719MaxBits = 9;  // bits per coefficient of one band
constexpr uint32_t kZoscG719MaxCode = 16;

struct zoscG719Code {
  uint16_t bits;  // the code, most significant bit first
  uint8_t length;
};

struct zoscG719Tables {
  uint16_t bandStart[kZoscG719Bands + 1];  // band b covers [start[b], start[b + 1])
  uint8_t bandWidth[kZoscG719Bands];
  float norm[kZoscG719Norms];              // 2^17 down by steps of 2^-1/2
  zoscG719Code normCode[32];               // symbol = norm difference + 15
  zoscG719Code indexCode[4][32];           // R = 2..5 bits, row R - 2
  int8_t codebook[256][8];                 // the first-rate codebook
  float shortWindow[480];                  // the four transient blocks
  uint8_t transientOrder[kZoscG719Bands];  // band order of transient frames
  float longWindow[2 * kZoscG719Frame];    // sin(pi (n + 1/2) / 1920) in 1/32768
};

// Built on first use, read-only afterwards.
const zoscG719Tables& zoscG719FormatTables();

// The bit allocation of one frame: the norm indices, the coded band count,
// the transient flag and the bits available for the indices; fills the bits
// per coefficient of every band and the bands sorted by weight (largest
// first).
void zoscG719Allocate(const uint8_t* norms, uint32_t bandCount, uint32_t transient, int32_t budget, uint8_t* bits,
                      uint8_t* sorted);
