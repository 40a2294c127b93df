#include "kitsoundbuilder.h"

#include <cmath>
#include <cstring>

namespace testsupport {

namespace {

void KitPutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void KitPutF32(std::vector<uint8_t>& out, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  KitPutU32(out, bits);
}

void KitPutName(std::vector<uint8_t>& out, const std::string& name) {
  for (size_t i = 0; i < 32; ++i) out.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}

}  // namespace

std::vector<uint8_t> BuildKitCueSheet(const std::vector<KitCueSpec>& cues) {
  // Version 2 (a loop start per cue) only when a cue loops.
  bool loops = false;
  for (const KitCueSpec& cue : cues) loops = loops || cue.loopStart >= 0;
  std::vector<uint8_t> out = {'Q', 'K', 'C', 'S'};
  KitPutU32(out, loops ? 2 : 1);
  KitPutU32(out, static_cast<uint32_t>(cues.size()));
  uint32_t offset = static_cast<uint32_t>(12 + (loops ? 52 : 48) * cues.size());
  for (const KitCueSpec& cue : cues) {
    KitPutName(out, cue.name);
    KitPutU32(out, cue.rate);
    KitPutU32(out, cue.channels);
    KitPutU32(out, static_cast<uint32_t>(cue.samples.size() / cue.channels));
    KitPutU32(out, offset);
    if (loops) KitPutU32(out, cue.loopStart >= 0 ? static_cast<uint32_t>(cue.loopStart) : 0xFFFFFFFFu);
    offset += static_cast<uint32_t>(cue.samples.size() * 2);
  }
  for (const KitCueSpec& cue : cues) {
    for (int16_t sample : cue.samples) {
      out.push_back(static_cast<uint8_t>(sample & 0xFF));
      out.push_back(static_cast<uint8_t>((static_cast<uint16_t>(sample) >> 8) & 0xFF));
    }
  }
  return out;
}

std::vector<uint8_t> BuildKitAcf(const std::vector<std::string>& busSettings,
                                 const std::vector<KitAisacSpec>& controls) {
  std::vector<uint8_t> out = {'Q', 'K', 'A', 'F'};
  KitPutU32(out, 1);
  KitPutU32(out, static_cast<uint32_t>(busSettings.size()));
  KitPutU32(out, static_cast<uint32_t>(controls.size()));
  for (const std::string& name : busSettings) KitPutName(out, name);
  for (const KitAisacSpec& control : controls) {
    KitPutName(out, control.name);
    KitPutU32(out, control.id);
    KitPutF32(out, control.gain0);
    KitPutF32(out, control.gain1);
  }
  return out;
}

KitCueSpec KitToneCue(const std::string& name, double hz, uint32_t milliseconds, double amplitude) {
  KitCueSpec cue;
  cue.name = name;
  const uint32_t frames = cue.rate * milliseconds / 1000;
  cue.samples.resize(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    cue.samples[i] =
        static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * 3.14159265358979323846 * hz * i / cue.rate)));
  }
  return cue;
}

}  // namespace testsupport
