// The sound parameter file "data/sound/sndcmnparam.tgbin": binary chunks
// "cridata" (the kit's cue sheet rows, 178 bytes), "pldata" (a row of 212
// bytes per character id) and the fourteen bank name lists (32-byte names),
// each an i16 count then its rows, little-endian.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

inline constexpr const char* kSoundParamPath = "data/sound/sndcmnparam.tgbin";

struct SoundParamCriRow {
  int32_t kind = 0;
  int32_t defaultSlot = 0;
  std::string sheet;
  std::string waveBank;
  std::string config;
  uint16_t heapId = 0;
};

struct SoundParamPlRow {
  std::string soundName;
  std::string voice[2];
  std::string special[2];
  std::string events;
  int32_t related[3] = {-1, -1, -1};
  int32_t voiceSheet = -1;
};

struct SoundParamSpec {
  std::vector<SoundParamCriRow> cri;
  std::vector<SoundParamPlRow> pl;
  // By list name ("commse0", "battle", ...); lists left out get no chunk.
  std::map<std::string, std::vector<std::string>> lists;
  // Counts written in place of the true ones, by chunk name.
  std::map<std::string, int16_t> declaredCounts;
};

std::vector<uint8_t> BuildSoundParamFile(const SoundParamSpec& spec);
// The game's: the common cue sheet row, the synthetic fighter's row and the
// common bank's cue names.
SoundParamSpec GameSoundParamSpec();

}  // namespace testsupport
