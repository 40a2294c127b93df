#include "particlechunkfile.h"

#include <vector>

#include "memory/zokxmemory.h"
#include "render/zokxchunkparticle.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"

namespace testsupport {

ParticleChunkFile::ParticleChunkFile(const ParticlePayload& payload, TgbinWriter writer, uint16_t version) {
  if (zokxChunkTypeManager::Get() == nullptr) {
    zokxChunkTypeManager::Create();
    zokxChunkTypeManager::Get()->RegisterEngineTypes();
    ownsTypes_ = true;
  }
  writer.AddChunk("zokxChunkParticle", "fx", payload.Bytes(version), version);
  const std::vector<uint8_t> file = writer.Write();
  zokxBinStreamMemory source(file.data(), static_cast<uint32_t>(file.size()));
  zokxTgbinParser parser;
  document = parser.Parse(&source);
  if (document != nullptr) chunk = static_cast<zokxChunkParticle*>(document->FindChunk(&zokxChunkTypeParticle, "fx"));
}

ParticleChunkFile::~ParticleChunkFile() {
  zokxDestroy(document);
  if (ownsTypes_) zokxChunkTypeManager::Destroy();
}

ParticlePayload::Emitter EmittingEmitter(float rate, int16_t life) {
  ParticlePayload::Emitter e;
  e.params
      .U8(0, 0)  // continuous
      .U8(1, 0)  // point
      .U8(2, 4)  // no direction
      .U8(4, 0)  // no start rotation
      .F32(16, rate)
      .U16(28, static_cast<uint16_t>(life))
      .F32(32, 0.0f)   // life ratio
      .F32(36, 0.0f)   // speed
      .F32(40, 0.0f)   // speed ratio
      .F32(60, 0.0f)   // fade in
      .F32(64, 0.0f);  // fade out
  return e;
}

}  // namespace testsupport
