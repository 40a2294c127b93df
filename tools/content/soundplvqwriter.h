// Files of the two transform codecs in the big-endian "PLVQ" container:
// "sfmt" right behind the container header (flags, channels, rate, total
// samples, encoder delay, block size), an optional "loop", then "sdat" with
// the frame groups, one frame of every channel a group. "IS14" files are
// encoded here by the engine's wideband frame encoder; "IS22" files are
// made of full-band frames from the frame writer (soundg719writer.h). With
// a key the first 16 bytes of every channel frame are enciphered with the
// engine's AES-192 under the masked key text, as the codecs decipher them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint8_t kSoundPlvqEnciphered = 0x02;  // "sfmt" flags

struct SoundPlvqSpec {
  std::string form = "IS14";  // or "IS22"
  uint8_t flags = 0;
  uint16_t channels = 1;
  uint32_t rate = 32000;
  uint32_t totalSamples = 0;
  uint32_t delay = 0;
  uint16_t blockSize = 60;
  bool hasLoop = false;
  uint32_t loopStart = 0;
  uint32_t loopEnd = 0;
  std::vector<uint8_t> payload;  // the frame groups as stored
};
std::vector<uint8_t> SoundPlvqFile(const SoundPlvqSpec& spec);
// Where the frame groups start in a file of SoundPlvqFile.
uint32_t SoundPlvqPayloadOffset(const SoundPlvqSpec& spec);

// An "IS14" file of the channels' samples at `bitRate` per channel (24,000,
// 32,000 or 48,000): `delay` samples of silence go before the sound, which
// the decoder skips again, and the total counts them. Loop points are given
// in the sound's samples (the file holds them plus the delay). An empty key
// writes the frames plain.
struct SoundIs14Spec {
  uint32_t rate = 32000;
  uint32_t bitRate = 48000;
  uint32_t delay = 0;
  bool hasLoop = false;
  uint32_t loopStart = 0;
  uint32_t loopEnd = 0;
  std::string key;
};
std::vector<uint8_t> SoundIs14File(const SoundIs14Spec& spec, const std::vector<std::vector<int16_t>>& channels);

// An "IS22" file of frame groups: groups[g][c] is channel c's frame of group
// g, every frame `share` bytes (block size = share x channels). With a key
// the frames' heads are enciphered and the flag set.
std::vector<uint8_t> SoundIs22File(uint32_t rate, uint32_t totalSamples, uint32_t delay, uint32_t share,
                                   const std::vector<std::vector<std::vector<uint8_t>>>& groups,
                                   const std::string& key = {}, bool hasLoop = false, uint32_t loopStart = 0,
                                   uint32_t loopEnd = 0);
