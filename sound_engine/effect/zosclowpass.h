// A second-order low-pass section designed from a 0..1 cut-off value
// (about 20 Hz x 1000^value, 24 kHz fully open, silent at 0), run in
// direct form II by its user.
#pragma once

#include <cstdint>

struct zoscLowPassSection {
  float cutoff;  // the value the coefficients were made for
  float sampleRate;
  float a1;
  float a2;
  float b1;
  float b0;  // b2 = b0
};

// Recomputes the coefficients unless the value is the stored one and force
// is 0.
void zoscLowPassDesign(zoscLowPassSection* section, float value, int force);
