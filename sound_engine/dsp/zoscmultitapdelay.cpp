#include "dsp/zoscmultitapdelay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void zoscDesignLowPassQ08(float cutoff, float rate, zoscDelayLowPass* section) {
  const float ratio = 2 * cutoff / rate;
  const float wq = ratio * 1.25f * 3.14159265f;  // omega / 0.8
  const float w2 = ratio * ratio * 9.869605f;
  const float n = 1 / (1 + wq + w2);
  section->a1 = (2 * w2 - 2) * n;
  section->a2 = (1 - wq + w2) * n;
  section->b0 = w2 * n;
  section->b1 = 2 * w2 * n;
  section->b2 = w2 * n;
}

float zoscBiquadStep(zoscDelayLowPass* s, float x) {
  const float w = x - s->a1 * s->w1 - s->a2 * s->w2;
  const float y = s->b0 * w + s->b1 * s->w1 + s->b2 * s->w2;
  s->w2 = s->w1;
  s->w1 = w;
  return y;
}

void zoscMultiTapDelay::Configure(const zoscDelayTapParams params[kZoscDelayTaps], uint32_t rate, uint32_t capacity) {
  std::memset(taps, 0, sizeof(taps));
  activeTaps = 0;
  float* next = lines;
  const uint32_t count = std::min<uint32_t>(tapCount, kZoscDelayTaps);
  for (uint32_t i = 0; i < count; ++i) {
    if (!params[i].enabled) continue;
    zoscDelayTap& tap = taps[activeTaps++];
    tap.params = params[i];
    // Whole samples rounded up, padded to 16 bytes, cut to the capacity;
    // compared as floats first so a huge or NaN time cannot overflow.
    const float samples = std::ceil(static_cast<float>(rate) * params[i].time);
    uint32_t bytes = 0;
    if (samples >= static_cast<float>(capacity / 4)) {
      bytes = capacity;
    } else if (samples > 0) {
      bytes = (static_cast<uint32_t>(samples) * 4 + 15) & ~15u;
      bytes = std::min(bytes, capacity);
    }
    tap.lengthBytes = bytes;
    tap.position = 0;
    tap.line = next;
    if (bytes > 0) std::memset(tap.line, 0, bytes);
    next += bytes / 4;
    if (params[i].cutoff > 0) {
      zoscDesignLowPassQ08(params[i].cutoff, static_cast<float>(rate), &tap.filter);
      tap.filter.w1 = tap.filter.w2 = 0;
      tap.filterActive = 1;
    }
  }
}

void zoscMultiTapDelay::Process(const float* in, float* out, float* scratch) {
  const uint32_t f = frames, c = channels;
  const uint32_t m = std::min<uint32_t>(c, 6);
  std::memset(scratch, 0, sizeof(float) * ScratchFloats(f, c));
  float* mix = scratch + 6 * f;
  for (uint32_t t = 0; t < activeTaps; ++t) {
    zoscDelayTap& tap = taps[t];
    float* mono = scratch + t * f;
    for (uint32_t i = 0; i < f; ++i) {
      float sum = 0;
      for (uint32_t k = 0; k < m; ++k) sum += in[i * c + k] * tap.params.inputWeights[k];
      mono[i] = sum;
    }
    // The mono buffer becomes the tap's output; a tap without a line
    // passes its mix through.
    const uint32_t n = tap.lengthBytes / 4;
    if (tap.params.time != 0 && n > 0) {
      for (uint32_t i = 0; i < f; ++i) {
        const float y = tap.line[tap.position];
        float v = y * tap.params.feedback + mono[i] * tap.params.inputGain;
        if (tap.filterActive) v = zoscBiquadStep(&tap.filter, v);
        tap.line[tap.position] = v;
        if (++tap.position >= n) tap.position = 0;
        mono[i] = y;
      }
    }
    const float wet = tap.params.mix, dry = 1 - tap.params.mix;
    for (uint32_t i = 0; i < f; ++i) {
      for (uint32_t k = 0; k < m; ++k) {
        mix[i * c + k] += (dry * in[i * c + k] + wet * mono[i]) * tap.params.outputWeights[k];
      }
    }
  }
  std::memcpy(out, mix, sizeof(float) * f * c);
}
