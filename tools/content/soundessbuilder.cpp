#include "soundessbuilder.h"

#include <cmath>
#include <cstring>

namespace {

void EssBuilderPut32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t EssBuilderBits(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return bits;
}

}  // namespace

std::vector<uint8_t> SoundEssData(const SoundEssSpec& spec) {
  std::vector<uint8_t> out(100, 0);
  std::memcpy(out.data(), "PLVJ", 4);
  std::memcpy(out.data() + 8, "ESS ", 4);
  const uint32_t count = static_cast<uint32_t>(spec.angles.size() > 12 ? 12 : spec.angles.size());
  EssBuilderPut32(out, 20, static_cast<uint32_t>(spec.angles.size()));
  for (uint32_t i = 0; i < count; ++i) EssBuilderPut32(out, 24 + 4 * i, spec.angles[i]);
  const uint32_t values[7] = {EssBuilderBits(spec.pulseGain),
                              EssBuilderBits(spec.mix),
                              EssBuilderBits(spec.pulseLevel),
                              EssBuilderBits(spec.loopLevel),
                              spec.pulseSlots,
                              spec.loopNumerator,
                              spec.loopDenominator};
  for (uint32_t i = 0; i < 7; ++i) EssBuilderPut32(out, 72 + 4 * i, values[i]);
  SoundPcmSpec pulseSpec;
  const std::vector<uint8_t> pulse = SoundPcmFile(pulseSpec, SoundPcm16Bytes(spec.pulse));
  out.insert(out.end(), pulse.begin(), pulse.end());
  if (!spec.loop.empty()) {
    SoundPcmSpec loopSpec;
    loopSpec.rate = spec.loopRate;
    loopSpec.loops = spec.loopRange;
    const std::vector<uint8_t> loop = SoundPcmFile(loopSpec, SoundPcm16Bytes(spec.loop));
    out.insert(out.end(), loop.begin(), loop.end());
  }
  EssBuilderPut32(out, 4, static_cast<uint32_t>(out.size() - 8));
  return out;
}

std::vector<int16_t> SoundEssClick(uint32_t frames, int16_t peak) {
  std::vector<int16_t> out(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    const double envelope = std::exp(-5.0 * i / (frames != 0 ? frames : 1));
    out[i] = static_cast<int16_t>(peak * envelope * std::sin(2 * M_PI * 3000.0 * i / 48000.0));
  }
  return out;
}

std::vector<int16_t> SoundEssLoopTone(uint32_t cycles, uint32_t periodFrames, double level) {
  std::vector<int16_t> out(size_t{cycles} * periodFrames);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<int16_t>(level * std::sin(2 * M_PI * static_cast<double>(i % periodFrames) / periodFrames));
  }
  return out;
}
