// The animation chunk's link to the particle chunk that plays with it. The
// animation payload and its player belong to the animation code.
#pragma once

#include "render/zokxchunk.h"

class zokxTgbinDocument;

class zokxChunkAnm : public zokxChunk {
 public:
  ~zokxChunkAnm() override;
  // A later call replaces an earlier one; the entry is not examined. A
  // linked chunk is listed so that the link can be dropped when the
  // particle chunk's document goes (see zokxDropParticleLinksInto).
  void SetParticleEntry(zokxChunkMapEntry* particle);

  zokxChunkMapEntry* particleEntry = nullptr;  // not owned

 private:
  friend void zokxDropParticleLinksInto(const zokxTgbinDocument* document);
  void Unlist();
  zokxChunkAnm* prevLinked_ = nullptr;
  zokxChunkAnm* nextLinked_ = nullptr;
  bool listed_ = false;
};

// The particle chunk's side of the link, for its PostLoad: gives the
// animation chunk behind `named` the particle chunk's own entry; anything
// but a loaded animation chunk is left alone.
void zokxLinkParticleToAnm(zokxChunkMapEntry* particle, const zokxChunkMapEntry* named);

// Clears every animation chunk's link to a particle entry of `document`;
// the document calls it before its entries are deleted, so that no
// animation chunk of another document keeps a dangling entry.
void zokxDropParticleLinksInto(const zokxTgbinDocument* document);
