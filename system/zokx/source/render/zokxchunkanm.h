// The animation chunk's link to the particle chunk that plays with it. The
// animation payload and its player belong to the animation code.
#pragma once

#include "render/zokxchunk.h"

class zokxChunkAnm : public zokxChunk {
 public:
  // A later call replaces an earlier one; the entry is not examined.
  void SetParticleEntry(zokxChunkMapEntry* particle) { particleEntry = particle; }

  zokxChunkMapEntry* particleEntry = nullptr;  // not owned
};

// The particle chunk's side of the link, for its PostLoad: gives the
// animation chunk behind `named` the particle chunk's own entry; anything
// but a loaded animation chunk is left alone.
void zokxLinkParticleToAnm(zokxChunkMapEntry* particle, const zokxChunkMapEntry* named);
