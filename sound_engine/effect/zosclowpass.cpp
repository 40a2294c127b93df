#include "effect/zosclowpass.h"

#include <cmath>

void zoscLowPassDesign(zoscLowPassSection* section, float value, int force) {
  if (value == section->cutoff && force == 0) return;
  section->cutoff = value;
  if (value <= 0.0f) {
    section->a1 = -2.0f;
    section->a2 = 1.0f;
    section->b1 = 0.0f;
    section->b0 = 0.0f;
    return;
  }
  const float hz = value >= 1.0f ? 24000.0f : std::exp(6.9077549f * value + 2.9933603f);
  const float k = 6.2831855f * hz / section->sampleRate;
  const float k2 = k * k;
  const float d = 1.0f / (1.0f + k + k2);
  section->b0 = k2 * d;
  section->b1 = 2.0f * k2 * d;
  section->a1 = (2.0f * k2 - 2.0f) * d;
  section->a2 = (1.0f - k + k2) * d;
}
