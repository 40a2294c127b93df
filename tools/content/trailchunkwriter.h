// Payload builder for the trail chunk: the 40-byte header, the trail records
// (four words and the 80-byte parameter block), resource records, position
// and force-field records in the version's form (32 and 48 bytes up to
// version 120, 48 and 64 with a second reference from 121) and the timing
// blob (per table four lead words, a count word and its switch words, the
// count and switch words padded to an even number). Add it to a file with
// TgbinWriter::AddChunk("zokxChunkTrail", name, payload.Bytes(version), version).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace testsupport {

struct TrailPayload {
  struct Trail {
    uint32_t reference = 0;  // page-local index of the animation chunk
    uint32_t number = 1;
    uint32_t historyLength = 8;  // L
    uint32_t subdivisions = 4;   // S
    uint16_t flags = 0x13;       // both fades, width keys present
    uint8_t alphaFadeStep = 0;
    uint8_t widthFadeStep = 0;
    float colorKey1[4] = {1, 1, 1, 1};
    float colorKey2[4] = {1, 1, 1, 1};
    float colorKey3[4] = {1, 1, 1, 1};
    float colorMiddle = 0.0f;
    uint16_t widthKeys[3] = {255, 255, 255};
    uint8_t widthMiddle = 0;
    uint32_t raw76 = 0;
  };
  struct Resource {
    uint32_t reference = 0;  // the billboard chunk
    uint32_t number = 1;
    uint32_t state = 0;  // written as stored (not swapped)
  };
  struct Position {
    uint32_t reference = 0;  // the coordinate
    uint32_t number = 1;
    uint32_t params[4] = {0, 0, 0, 0};
    int32_t second = -1;  // written from version 121
  };
  struct ForceField {
    uint32_t reference = 0;
    uint32_t number = 1;
    float direction[3] = {0, 0, 1};
    float velocityFactor = 0.0f;
    uint32_t kind = 1;
    float radius = 1.0f;  // in units of 100
    float strength = 0.0f;
    uint32_t falloff = 1;
    int32_t second = -1;  // written from version 121
  };

  std::vector<Trail> trails;
  std::vector<Resource> resources;
  std::vector<Position> positions;
  std::vector<ForceField> forceFields;
  std::vector<std::vector<uint32_t>> timingTables;
  // Malformed files: the blob's words as given in place of the tables (the
  // header still counts `timingTables`).
  std::optional<std::vector<uint32_t>> rawTimingWords;

  std::vector<uint32_t> TimingWords() const;
  std::vector<uint8_t> Bytes(uint16_t version) const;
};

// Switch words: a time with the emit flag, or without it.
constexpr uint32_t TrailSwitchOn(uint32_t time) { return 0x80000000u | time; }
constexpr uint32_t TrailSwitchOff(uint32_t time) { return time & 0x7FFFFFFFu; }

}  // namespace testsupport
