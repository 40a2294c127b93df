// Payload builder for the particle chunk: the 40-byte header, the emitter
// records (three words and the 192-byte parameter block), resource records,
// position and force-field records in the version's form (48 and 96 bytes up
// to version 119, 56 and 112 with a second reference from 120) and the
// timing blob (per table a count word and its switch words, each table
// starting on a multiple of 8 bytes). Add it to a file with
// TgbinWriter::AddChunk("zokxChunkParticle", name, payload.Bytes(version), version).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace testsupport {

// A parameter block as stored (big-endian), filled with the engine's
// defaults; the setters write one field at its byte offset.
struct ParticleParamBlock {
  ParticleParamBlock();
  ParticleParamBlock& U8(uint32_t offset, uint8_t v);
  ParticleParamBlock& U16(uint32_t offset, uint16_t v);
  ParticleParamBlock& U32(uint32_t offset, uint32_t v);
  ParticleParamBlock& F32(uint32_t offset, float v);
  uint8_t bytes[192];
};

struct ParticlePayload {
  struct Emitter {
    uint32_t reference = 0;  // page-local index of the animation chunk
    uint32_t second = 0;
    uint32_t raw = 0;
    ParticleParamBlock params;
  };
  struct Resource {
    uint32_t reference = 0;
    uint32_t emitter = 1;
    uint32_t raw3 = 0;
    uint32_t raw5 = 0;
    uint32_t value = 0;
    uint32_t kind = 1;
  };
  struct Position {
    uint32_t reference = 0;
    uint32_t emitter = 1;
    float offset[3] = {0, 0, 0};
    uint32_t excluded = 0;
    uint32_t translationOnly = 0;
    int32_t second = -1;  // written from version 120
  };
  struct ForceField {
    uint32_t reference = 0;
    uint32_t emitter = 1;
    float vector[3] = {0, 0, 0};
    uint32_t words[2] = {0, 0};
    uint8_t kind = 0;
    uint8_t local = 0;
    uint8_t rangeFlag = 1;
    uint32_t scope = 1;
    float range = 500.0f;
    uint32_t falloff = 1;
    float strength = 0.0f;
    float strengthRatio = 0.0f;
    float vector4[4] = {0, 0, 0, 0};
    int32_t second = -1;  // written from version 120
  };

  std::vector<Emitter> emitters;
  std::vector<Resource> resources;
  std::vector<Position> positions;
  std::vector<ForceField> forceFields;
  // One table of switch words per emitter (fewer or more are allowed).
  std::vector<std::vector<uint32_t>> timingTables;
  // Malformed files: the blob's words written as given in place of the
  // tables (the header still counts `timingTables`).
  std::optional<std::vector<uint32_t>> rawTimingWords;

  // The timing blob of `timingTables` (or the raw words).
  std::vector<uint32_t> TimingWords() const;
  std::vector<uint8_t> Bytes(uint16_t version) const;
};

// Switch words: a frame and the start or stop flag.
constexpr uint32_t ParticleSwitchStart(uint32_t frame) { return 0x80000000u | frame; }
constexpr uint32_t ParticleSwitchStop(uint32_t frame) { return 0x40000000u | frame; }

}  // namespace testsupport
