#include "render/zokxchunkanm.h"

#include "render/zokxtgbindocument.h"

void zokxLinkParticleToAnm(zokxChunkMapEntry* particle, const zokxChunkMapEntry* named) {
  if (!named) return;
  zokxChunk* c = named->GetChunk();
  if (!c || named->GetType() != &zokxChunkTypeAnm) return;
  static_cast<zokxChunkAnm*>(c)->SetParticleEntry(particle);
}
