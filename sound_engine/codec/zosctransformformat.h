// The format constants of the wideband transform frames (640 samples of
// 32 kHz sound a frame, 28 regions of 20 coefficients), shared by the frame
// decoder and the frame encoder: the region power codes, the vector codes of
// the seven coded categories with their centroids, the standard deviations,
// the expected bits of the categorisation, the noise factors, the synthesis
// window and the fixed-point transform's rotations and kernel.
//
// The windows, rotations and standard deviations follow from their
// definitions. The prefix codes are this engine's own: canonical codes built
// once from fixed integer weights (a peaked distribution of power
// differences, a Laplacian-like distribution of quantised magnitudes), so
// encoder and decoder always agree. Frames of other encoders do not decode.
#pragma once

#include <cstdint>

constexpr uint32_t kZoscTransformFrame = 640;
constexpr uint32_t kZoscTransformHalf = 320;
constexpr uint32_t kZoscTransformRegions = 28;
constexpr uint32_t kZoscTransformRegionSize = 20;
constexpr uint32_t kZoscTransformCategories = 8;  // 0..6 coded, 7 noise only
constexpr uint32_t kZoscTransformControls = 32;   // 5 control bits
constexpr int32_t kZoscTransformPowerMin = -15;
constexpr int32_t kZoscTransformPowerMax = 24;
constexpr int32_t kZoscTransformRegion0Offset = 7;  // 5 bits: power index + 7
constexpr int32_t kZoscTransformDifferenceMin = -12;
constexpr int32_t kZoscTransformDifferenceMax = 11;
constexpr uint32_t kZoscTransformDifferenceSymbols = 24;
constexpr uint32_t kZoscTransformPowerCodes = 13;  // regions 1..13; region 13's serves the later ones
constexpr uint32_t kZoscTransformMaxVectorSymbols = 625;
constexpr uint32_t kZoscTransformMaxCodeLength = 32;
// Region powers index the deviations at power + 2 shift + 24.
constexpr uint32_t kZoscTransformDeviations = 64;

constexpr uint8_t kZoscTransformExpectedBits[kZoscTransformCategories] = {52, 47, 43, 37, 29, 22, 16, 0};
constexpr uint8_t kZoscTransformVectors[7] = {10, 10, 10, 5, 5, 4, 4};  // vectors per region
constexpr uint8_t kZoscTransformDimension[7] = {2, 2, 2, 4, 4, 5, 5};   // values per vector
constexpr uint8_t kZoscTransformBase[7] = {14, 10, 7, 5, 4, 3, 2};      // max bin + 1
constexpr int32_t kZoscTransformNoiseFactor[3] = {5793, 8192, 23170};   // categories 5, 6, 7 (Q15)
constexpr uint32_t kZoscTransformNoiseSeed = 65537;
constexpr uint32_t kZoscTransformNoiseMultiplier = 69069;

// A canonical prefix code: codes of one length are consecutive, shorter
// lengths first, and within a length symbols ascend; the all-zero code is
// the first symbol of the shortest length.
struct zoscTransformCode {
  uint32_t symbols = 0;
  uint32_t maxLength = 0;
  uint16_t count[kZoscTransformMaxCodeLength + 1] = {};  // codes of each length
  uint16_t sorted[kZoscTransformMaxVectorSymbols] = {};  // symbols in code order
  uint32_t code[kZoscTransformMaxVectorSymbols] = {};    // by symbol, most significant bit first
  uint8_t length[kZoscTransformMaxVectorSymbols] = {};
};

struct zoscTransformTables {
  zoscTransformCode power[kZoscTransformPowerCodes];  // symbol = difference + 12
  zoscTransformCode vector[7];                        // symbol = the vector index
  int32_t centroid[7][14];                            // Q12 multiples of the deviation
  int32_t deviation[kZoscTransformDeviations];        // 2^((k - 24) / 2), at least 1
  int32_t windowSin[kZoscTransformHalf];              // sin(pi (i + 1/2) / 1280), Q15
  int32_t windowCos[kZoscTransformHalf];              // cos(pi (i + 1/2) / 1280), Q15
  // The six rotation stages of 640, 320, ... 20 points, 630 pairs in all.
  int32_t rotationCos[630];
  int32_t rotationSin[630];
  int32_t kernel[10][10];  // cos(pi (2j + 1)(2m + 1) / 40) / sqrt(5), Q15
};

// Built on first use, read-only afterwards.
const zoscTransformTables& zoscTransformFormatTables();

// The code of region r's power difference (r = 1..27).
inline const zoscTransformCode& zoscTransformPowerCode(const zoscTransformTables& t, uint32_t region) {
  return t.power[(region < kZoscTransformPowerCodes ? region : kZoscTransformPowerCodes) - 1];
}

// The categorisation: the categories of the highest-rate choice (control 0)
// and the 31 regions whose category each further control value raises by
// one, from the region powers and the bits left for the vectors.
void zoscTransformCategorize(const int32_t* powers, int32_t availableBits, uint8_t* categories, uint8_t* balances);
// The categories of one control value.
void zoscTransformApplyControl(const uint8_t* categories, const uint8_t* balances, uint32_t control, uint8_t* out);
// The shift of the frame's fixed-point coefficients (-1..9) from the
// largest region power.
int32_t zoscTransformScaleShift(const int32_t* powers);
