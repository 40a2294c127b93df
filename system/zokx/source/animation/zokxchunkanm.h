// The animation chunk's link to the particle chunk that plays with it. The
// animation payload and its player belong to the animation code.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"
#include "std/zokxvector.h"

class zokxChunkAnmCtrl;
class zokxTgbinDocument;

// One clump an animation drives: the clump chunk's reference and the
// references of the clump's objects that controllers address by index.
struct zokxChunkAnmClumpEntry {
  zokxChunkMapEntry* clumpRef = nullptr;  // its GetChunk is the clump chunk
  zokxVector<zokxChunkMapEntry*> objectRefs;
  zokxVector<zokxChunkMapEntry*> attachedRefs;
};

class zokxChunkAnm : public zokxChunk {
 public:
  ~zokxChunkAnm() override;
  // A later call replaces an earlier one; the entry is not examined. A
  // linked chunk is listed so that the link can be dropped when the
  // particle chunk's document goes (see zokxDropParticleLinksInto).
  void SetParticleEntry(zokxChunkMapEntry* particle);

  zokxChunkMapEntry* particleEntry = nullptr;  // not owned

  // What the players bind, as the chunk's load builds it: the standalone
  // objects, the clump entries, one controller template per record (owned,
  // null where the record has no controller), the length and the loop flag.
  zokxVector<zokxChunkMapEntry*> objectRefs;
  zokxVector<zokxChunkAnmClumpEntry> clumpEntries;
  zokxVector<zokxChunkAnmCtrl*> controllers;
  uint32_t endFrame = 0;
  uint16_t loop = 0;  // bit 0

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
