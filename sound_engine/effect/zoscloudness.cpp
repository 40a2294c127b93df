#include "effect/zoscloudness.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// The two K-weighting sections for 48 kHz (the shelf and the high-pass).
constexpr float kLoudShelfB0 = 1.5351249f;
constexpr float kLoudShelfB1 = -2.6916962f;
constexpr float kLoudShelfB2 = 1.1983929f;
constexpr float kLoudShelfA1 = -1.6906593f;
constexpr float kLoudShelfA2 = 0.73248076f;
constexpr float kLoudHighA1 = -1.9900475f;
constexpr float kLoudHighA2 = 0.99007225f;
constexpr float kLoudSurroundWeight = 1.41f;

}  // namespace

float zoscLoudnessOfPower(float power) {
  if (!(power >= FLT_MIN)) return kZoscLoudnessFloor;
  return std::max(kZoscLoudnessFloor, 10.0f * std::log10(power) - 0.691f);
}

void zoscLoudnessReset(zoscLoudnessMeter* meter) {
  meter->momentary = kZoscLoudnessFloor;
  meter->shortTerm = kZoscLoudnessFloor;
  meter->integrated = kZoscLoudnessFloor;
  std::memset(meter->window, 0, sizeof(meter->window));
  meter->windowIndex = 0;
  for (auto& entry : meter->shortRing) entry = {0.0f, kZoscLoudnessFloor};
  meter->shortIndex = 0;
  meter->shortCount = 0;
  meter->shortResult = kZoscLoudnessFloor;
  std::memset(meter->histogram, 0, sizeof(meter->histogram));
  meter->integratedResult = kZoscLoudnessFloor;
  meter->resetRequested = 0;
}

void zoscLoudnessStart(zoscLoudnessMeter* meter, uint32_t sampleRate, uint32_t channels) {
  std::memset(meter->filter, 0, sizeof(meter->filter));
  std::memset(meter->blockEnergy, 0, sizeof(meter->blockEnergy));
  meter->blockIndex = 0;
  meter->blockSamples = 0;
  meter->sampleRate = sampleRate;
  meter->channels = channels;
  zoscLoudnessReset(meter);
}

zoscResult zoscLoudnessFeed(zoscLoudnessMeter* meter, const float* samples, uint32_t frames) {
  if (meter->resetRequested != 0) zoscLoudnessReset(meter);
  const uint32_t stride = meter->channels;
  const uint32_t measured = std::min(stride, kZoscLoudnessChannels);
  const uint32_t blockLength = meter->sampleRate / 10;
  // Without channels or with a rate below 10 Hz no block can be measured.
  if (measured == 0 || blockLength == 0) return kZoscOk;

  const uint32_t startIndex = meter->blockIndex;
  const uint32_t startCount = meter->blockSamples;
  uint32_t index = startIndex;
  uint32_t count = startCount;
  bool completed = false;
  for (uint32_t c = 0; c < measured; ++c) {
    float* state = meter->filter[c];
    float w1 = state[0], w2 = state[1], v1 = state[2], v2 = state[3];
    index = startIndex;
    count = startCount;
    float energy = meter->blockEnergy[index][c];
    const float* in = samples + c;
    for (uint32_t f = 0; f < frames; ++f, in += stride) {
      const float w = *in - kLoudShelfA1 * w1 - kLoudShelfA2 * w2;
      const float shelf = kLoudShelfB0 * w + kLoudShelfB1 * w1 + kLoudShelfB2 * w2;
      w2 = w1;
      w1 = w;
      const float v = shelf - kLoudHighA1 * v1 - kLoudHighA2 * v2;
      const float y = v - 2.0f * v1 + v2;
      v2 = v1;
      v1 = v;
      energy += y * y;
      if (++count == blockLength) {
        meter->blockEnergy[index][c] = energy;
        count = 0;
        index ^= 1;
        energy = 0.0f;
        completed = true;
      }
    }
    meter->blockEnergy[index][c] = energy;
    state[0] = w1;
    state[1] = w2;
    state[2] = v1;
    state[3] = v2;
  }
  meter->blockIndex = index;
  meter->blockSamples = count;
  if (!completed) return kZoscOk;

  // Momentary: the last four blocks.
  float* entry = meter->window[meter->windowIndex % 4];
  for (uint32_t c = 0; c < kZoscLoudnessChannels; ++c) entry[c] = c < measured ? meter->blockEnergy[startIndex][c] : 0;
  meter->windowIndex = (meter->windowIndex + 1) % 4;
  const float windowSamples = static_cast<float>(meter->sampleRate * 4 / 10);
  float power = 0.0f;
  for (const float* e : meter->window) {
    power += (e[0] + e[1] + e[2]) / windowSamples + kLoudSurroundWeight * (e[4] + e[5]) / windowSamples;
  }
  const float momentary = zoscLoudnessOfPower(power);
  meter->momentary = momentary;

  // Short-term: the last 30 windows, gated absolutely, then 10 LU below
  // their mean.
  meter->shortRing[meter->shortIndex] = {power, momentary};
  meter->shortIndex = (meter->shortIndex + 1) % kZoscLoudnessShortEntries;
  meter->shortCount = std::min(meter->shortCount + 1, kZoscLoudnessShortEntries);
  float sum = 0.0f;
  uint32_t above = 0;
  for (uint32_t i = 0; i < meter->shortCount; ++i) {
    if (meter->shortRing[i].loudness > kZoscLoudnessFloor) {
      sum += meter->shortRing[i].power;
      ++above;
    }
  }
  if (above == 0) {
    meter->shortResult = kZoscLoudnessFloor;
  } else {
    const float gate = zoscLoudnessOfPower(sum / static_cast<float>(above)) - 10.0f;
    float gatedSum = 0.0f;
    uint32_t gated = 0;
    for (uint32_t i = 0; i < meter->shortCount; ++i) {
      if (meter->shortRing[i].loudness > gate) {
        gatedSum += meter->shortRing[i].power;
        ++gated;
      }
    }
    meter->shortResult = gated != 0 ? zoscLoudnessOfPower(gatedSum / static_cast<float>(gated)) : kZoscLoudnessFloor;
  }
  meter->shortTerm = meter->shortResult;

  // Integrated: bin j holds the windows at or above -j/10 LUFS.
  if (momentary > kZoscLoudnessFloor) {
    const int32_t bin = momentary < 0.0f ? -static_cast<int32_t>(10.0f * momentary) : 0;
    if (bin < static_cast<int32_t>(kZoscLoudnessBins)) {
      for (uint32_t j = static_cast<uint32_t>(bin); j < kZoscLoudnessBins; ++j) {
        ++meter->histogram[j].count;
        meter->histogram[j].power += power;
      }
      const auto& all = meter->histogram[kZoscLoudnessBins - 1];
      const float absolute = zoscLoudnessOfPower(all.power / static_cast<float>(all.count));
      const int32_t relative =
          std::clamp(-static_cast<int32_t>((absolute - 10.0f) * 10.0f), 0, static_cast<int32_t>(kZoscLoudnessBins) - 1);
      const auto& gatedBin = meter->histogram[relative];
      if (gatedBin.count != 0) {
        meter->integratedResult = zoscLoudnessOfPower(gatedBin.power / static_cast<float>(gatedBin.count));
      }
    }
  }
  meter->integrated = meter->integratedResult;
  return kZoscOk;
}
