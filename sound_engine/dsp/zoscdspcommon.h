// What the effect building blocks share: their two failure codes and the
// format a filter set is designed and run for.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

// A filter design whose coefficients degenerate (vanish or overflow).
constexpr zoscResult kZoscDspDegenerate = 0x80000000;
// A parameter outside the block's range.
constexpr zoscResult kZoscDspInvalidParameter = 0x80000001;

struct zoscDspFormat {
  uint32_t sampleRate;
  uint32_t channels;  // interleaved channels of a block
  uint32_t frames;    // frames of a block
};
