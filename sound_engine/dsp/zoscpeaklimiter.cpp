#include "dsp/zoscpeaklimiter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kLimiterCeilingDb = -0.043538343f;

void LimiterIdle(zoscPeakLimiterGain* g) {
  *g = {};
  g->gain = kZoscLimiterCeiling;
  g->target = kZoscLimiterCeiling;
}

// Reacts to the peak of the newest frame, then advances the gain by one
// frame.
void LimiterFollow(zoscPeakLimiterGain& s, float peak, const zoscPeakLimiter& l) {
  if (peak > kZoscLimiterCeiling) {
    const float g = kZoscLimiterCeiling / peak;
    const float h = s.gain;
    if (s.phase == 1) {
      if (g < s.target) {
        s.target = g;
        s.step = std::max(s.step, (h - g) / static_cast<float>(l.lookAhead));
      }
    } else if (g < h) {
      s.target = g;
      s.phase = 1;
      s.step = (h - g) / static_cast<float>(l.lookAhead);
    } else if (s.phase == 2) {
      if (h > g * 0.5f) {
        const uint32_t cut = l.holdLength / 10;
        s.hold = s.hold > cut ? s.hold - cut : 0;
      }
    } else if (s.phase == 3) {
      if (h > g * 0.25f) {
        s.phase = 2;
        s.hold = 0;
      }
    }
  }
  switch (s.phase) {
    case 1:
      s.gain -= s.step;
      if (!(s.gain > s.target)) {
        s.gain = s.target;
        s.hold = 0;
        s.phase = 2;
      }
      break;
    case 2:
      if (++s.hold >= l.holdLength) {
        s.phase = 3;
        s.gainDb = 20 * std::log10(s.gain);
        s.step = (kLimiterCeilingDb - s.gainDb) / static_cast<float>(l.releaseLength);
      }
      break;
    case 3:
      s.gainDb += s.step;
      s.gain = std::exp(s.gainDb * 0.11512925f);
      if (s.gain >= kZoscLimiterCeiling) {
        s.gain = s.target = kZoscLimiterCeiling;
        s.phase = 0;
      }
      break;
    default: break;
  }
}

inline float LimiterClamp(float v) { return std::clamp(v, -kZoscLimiterCeiling, kZoscLimiterCeiling); }

}  // namespace

uint32_t zoscPeakLimiterFrames(uint32_t rate) { return static_cast<uint32_t>(static_cast<uint64_t>(rate) / 200); }
uint32_t zoscPeakLimiterBytes(uint32_t rate) { return zoscPeakLimiterFrames(rate) * 32; }

void zoscPeakLimiter::Init(uint32_t rate, void* buffer) {
  lookAhead = zoscPeakLimiterFrames(rate);
  holdLength = rate / 10;
  releaseLength = static_cast<uint32_t>(static_cast<uint64_t>(rate) * 3 / 2);
  delay = static_cast<float*>(buffer);
  Reset();
}

void zoscPeakLimiter::Reset() {
  if (delay != nullptr) std::memset(delay, 0, static_cast<size_t>(lookAhead) * 32);
  position = 0;
  LimiterIdle(&main);
  LimiterIdle(&lowFrequency);
}

int32_t zoscPeakLimiter::ProcessStereo(float* outL, float* outR, float inL, float inR) {
  float dl = inL, dr = inR;
  if (lookAhead > 0) {
    float* slot = delay + position * 8;
    dl = slot[0];
    dr = slot[1];
    slot[0] = inL;
    slot[1] = inR;
    if (++position >= lookAhead) position = 0;
  }
  LimiterFollow(main, std::max(std::fabs(inL), std::fabs(inR)), *this);
  if (main.phase == 0) {
    *outL = LimiterClamp(dl);
    *outR = LimiterClamp(dr);
  } else {
    *outL = LimiterClamp(dl * main.gain);
    *outR = LimiterClamp(dr * main.gain);
  }
  return main.phase;
}

void zoscPeakLimiter::Process51(float out[6], const float in[6]) {
  float frame[6];
  std::memcpy(frame, in, sizeof(frame));
  float delayed[6];
  if (lookAhead > 0) {
    float* slot = delay + position * 8;
    std::memcpy(delayed, slot, sizeof(delayed));
    std::memcpy(slot, frame, sizeof(frame));
    if (++position >= lookAhead) position = 0;
  } else {
    std::memcpy(delayed, frame, sizeof(delayed));
  }
  float peak = 0;
  for (int c : {0, 1, 2, 4, 5}) peak = std::max(peak, std::fabs(frame[c]));
  LimiterFollow(main, peak, *this);
  LimiterFollow(lowFrequency, std::fabs(frame[3]), *this);
  if (main.phase == 0) main.gain = kZoscLimiterCeiling;
  if (lowFrequency.phase == 0) lowFrequency.gain = kZoscLimiterCeiling;
  for (int c = 0; c < 6; ++c) out[c] = LimiterClamp(delayed[c] * (c == 3 ? lowFrequency.gain : main.gain));
}
