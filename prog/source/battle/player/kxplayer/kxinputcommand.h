#pragma once
// A motion command: the input-condition steps that must appear in order in
// the input history, the trigger kind, and the window in logic frames
// within which the steps must fall.

#include <cstdint>

#include "std/zokxvector.h"

struct kxInputCommand {
  struct Step {
    uint32_t condition = 0;  // input-condition bits
    int32_t minFrames = 0;   // least duration, in 1/30 s
  };

  zokxVector<Step> steps;
  int32_t kind = 0;
  int32_t window = 0;
};
