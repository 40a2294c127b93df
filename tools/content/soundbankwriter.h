// Writes the sound engine's bank files: the version-3 bank ("ZOS3"/"BANK"
// with bank information, default tones, tone records, markers and packed
// waveform data, or an external data block with its "ADOF" table) and the
// flat version-2 bank with its optional name block. Tones carry sound data
// as the codecs read it (for example a PCM file of the sound file builder).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "soundconfigwriter.h"

// A tone record: default-tone index, mask words and fields. The name and the
// type block are written from their members; every other field is raw bytes
// under its bit of mask word 0 (`first`) or mask word 1 (`second`).
struct SoundToneSpec {
  uint32_t defaultTone = 0;
  std::optional<std::string> name;  // none: the 0xFF "no name" field
  // -1 writes no type block; 0 a waveform of `data`; 1-3 a container with
  // its two header words and raw entries; any other value a bare block.
  int32_t type = -1;
  std::vector<uint8_t> data;
  std::array<uint32_t, 2> containerWords = {};
  std::vector<uint8_t> entries;
  std::map<uint32_t, std::vector<uint8_t>> first;
  std::map<uint32_t, std::vector<uint8_t>> second;
  // Mask words after the second; readers skip them (and their bits).
  std::vector<uint32_t> extraMaskWords;

  void U32(int word, uint32_t bit, uint32_t value);
  void F32(int word, uint32_t bit, float value);
  // u32 n, then the n words.
  void Words(int word, uint32_t bit, const std::vector<uint32_t>& words);
  // u32 n, then the n pairs.
  void Pairs(int word, uint32_t bit, const std::vector<std::pair<uint32_t, uint32_t>>& pairs);
};

struct SoundBankV3Spec {
  std::optional<SoundConfigProperties> properties = SoundConfigProperties{};
  std::optional<std::string> name = std::string("bank");  // none: no name
  bool writeInfo = true;
  uint32_t bankId = 0;
  bool writeDefaults = true;
  std::vector<SoundToneSpec> defaults = {SoundToneSpec{}};
  std::vector<SoundToneSpec> tones;
  std::vector<uint8_t> markers;  // the MARK payload, written when not empty
  // Waveform data goes to an external block instead of PACK (the image
  // then has no PACK).
  bool externalData = false;
  std::vector<std::pair<size_t, SoundChunk>> extraChunks;
};

struct SoundBankV3Image {
  SoundZos3Image image;
  std::vector<uint8_t> external;  // the external data block, when asked for
};
SoundBankV3Image SoundBankV3File(const SoundBankV3Spec& spec);

struct SoundBankV2Tone {
  uint32_t toneIndex = 0;
  std::vector<uint8_t> data;
  uint32_t chained = 0;
  uint32_t next = 0;
  float volumeDb = 0.0f;
  float pannerLevelDb = -90.0f;
  int32_t pitchCents = 0;
  float pan = 0.0f;
  float stereoWidth = 0.0f;
  int32_t delayMs = 0;
  uint32_t attenuation = 0;
  float lowPass = 1.0f;
  float highPass = 1.0f;
  uint32_t busGroup = 0;
  uint32_t plainGroup = 0;
  float fxSendDb = 0.0f;
  int32_t priority = 1000;
  int32_t chance = 100;
  uint32_t condition = 0;
  uint32_t flags = 0;  // bit 0 pause group, bit 1 music-mute group
  int32_t attackMs = 0;
  int32_t releaseMs = 20;
  std::array<uint32_t, 4> userWords = {};  // word 3 is also the speaker set id
};

struct SoundBankV2Spec {
  uint32_t bankNumber = 0;
  std::vector<SoundBankV2Tone> tones;
};
// The header, the record offsets, 188-byte records, then the waveform data.
SoundFlatImage SoundBankV2File(const SoundBankV2Spec& spec);

struct SoundBankV2Names {
  bool magic = true;  // the bytes 1, 0, 0, 0
  std::string bankName;
  std::vector<std::string> toneNames;  // by tone index
  uint32_t a = 24;                     // the stride of the tone names is a + b
  uint32_t b = 8;
};
std::vector<uint8_t> SoundBankV2NameBlock(const SoundBankV2Names& names);
