#pragma once
// A particle chunk parsed from container bytes: the writer's chunks plus a
// particle chunk "fx" of the payload, in one document that lives as long as
// the object. Registers the engine's chunk types when nobody has yet.

#include <cstdint>

#include "particlechunkwriter.h"
#include "tgbinwriter.h"

class zokxChunkParticle;
class zokxTgbinDocument;

namespace testsupport {

class ParticleChunkFile {
 public:
  explicit ParticleChunkFile(const ParticlePayload& payload, TgbinWriter writer = TgbinWriter(),
                             uint16_t version = 120);
  ~ParticleChunkFile();
  ParticleChunkFile(const ParticleChunkFile&) = delete;
  ParticleChunkFile& operator=(const ParticleChunkFile&) = delete;

  zokxChunkParticle* chunk = nullptr;  // null when the file did not parse
  zokxTgbinDocument* document = nullptr;

 private:
  bool ownsTypes_ = false;
};

// An emitter record that emits: continuous at `rate` a second, particles of
// `life` frames, no spread, no speed, white.
ParticlePayload::Emitter EmittingEmitter(float rate, int16_t life);

}  // namespace testsupport
