// Sound event files ("data/sound/<name>_ev.tgbin"): one binary chunk, named
// by the character's row of the sound parameter file, holding an i16 record
// count and records of 202 bytes whose five texts are scrambled with the
// sound front end's key (kxSndEventKey).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct SndEventSpec {
  std::string soundName;
  int16_t pan = 0;
  float volume = 1.0f;
  int16_t pitch = 0;
  float action = 0.0f;  // 0 play sound ... 5 stop voice line
  int16_t delay = 0;    // 30-Hz frames
  std::string anmName;
  std::string locator;  // empty: unpositioned; "trall": the owner's position
  float offset[3] = {0.0f, 0.0f, 0.0f};
  int16_t keep = 1;    // 0 keeps a triggered record across animation changes
  int16_t repeat = 0;  // 1 plays again each animation length
  std::string anmIdName;
};

// The scrambled form of a text field of `bytes` bytes (the text cut to fit).
std::vector<uint8_t> ScrambleSndEventText(const std::string& text, size_t bytes);
// The chunk payload; `declaredCount` replaces the true count when given.
std::vector<uint8_t> BuildSndEventChunk(const std::vector<SndEventSpec>& records,
                                        std::optional<int16_t> declaredCount = std::nullopt);
std::vector<uint8_t> BuildSndEventFile(const std::string& chunkName, const std::vector<SndEventSpec>& records);

}  // namespace testsupport
