// The middleware sound kit's files in our own formats (platform/middleware/
// sound.h reads them): a cue sheet of named 16-bit PCM cues and the ACF with
// its DSP bus setting names and AISAC controls.
//
// Cue sheet: "QKCS", u32 version 1, u32 cue count, then per cue 48 bytes
// {char name[32], u32 sample rate, u32 channels (1 or 2), u32 frames, u32
// offset of the samples from the image's start}, then the samples. Version
// 2 adds to each cue record a u32 loop start frame (0xFFFFFFFF: no loop).
// ACF: "QKAF", u32 version 1, u32 bus setting count, u32 AISAC control
// count, the bus setting names (char[32] each), then per control 44 bytes
// {char name[32], u32 id, f32 gain at value 0, f32 gain at value 1}.
// Every number is little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct KitCueSpec {
  std::string name;
  uint32_t rate = 48000;
  uint32_t channels = 1;
  std::vector<int16_t> samples;  // interleaved
  // The frame a looping cue returns to at its end; -1: it ends.
  int64_t loopStart = -1;
};

struct KitAisacSpec {
  std::string name;
  uint32_t id = 0;
  float gain0 = 1.0f;
  float gain1 = 1.0f;
};

std::vector<uint8_t> BuildKitCueSheet(const std::vector<KitCueSpec>& cues);
std::vector<uint8_t> BuildKitAcf(const std::vector<std::string>& busSettings,
                                 const std::vector<KitAisacSpec>& controls);
// A mono sine of `hz` at `amplitude` (16-bit scale) lasting `milliseconds`.
KitCueSpec KitToneCue(const std::string& name, double hz, uint32_t milliseconds, double amplitude = 16384.0);

}  // namespace testsupport
