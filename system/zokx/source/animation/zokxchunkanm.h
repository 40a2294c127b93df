// The animation chunk: the clumps and standalone objects (cameras, lights,
// materials, models, morphs) an animation drives, the parent links between
// them, and one controller template per controller record, each in one
// block with its curves. Also its link to the particle chunk that plays
// with it.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"
#include "std/zokxvector.h"

class zokxChunkAnmCtrl;
class zokxChunkClump;
class zokxTgbinDocument;

// One clump an animation drives: the clump chunk's reference (a named
// reference from payload version 104, a chunk-map entry before), the named
// references of the clump's objects that controllers address by index, and
// of further objects the player looks up in (or adds to) the clump.
struct zokxChunkAnmClumpEntry {
  zokxChunkMapEntry* clumpRef = nullptr;  // its GetChunk is the clump chunk
  zokxVector<zokxChunkMapEntry*> objectRefs;
  zokxVector<zokxChunkMapEntry*> attachedRefs;
};

// The child object takes the parent object as its parent when the animation
// binds. Entry index 0xFFFF: the object index is a standalone object's.
struct zokxChunkAnmCoordLink {
  uint16_t parentEntry = 0xFFFF;
  uint16_t parentObject = 0;
  uint16_t childEntry = 0xFFFF;
  uint16_t childObject = 0;
};

class zokxChunkAnm : public zokxChunk {
 public:
  // Header bytes of the payload: from version 102 the key step of sampled
  // curves is stored; before, it is 100 (3000 units a second / 30).
  static constexpr uint32_t kHeaderBytes = 20;
  static constexpr uint32_t kOldHeaderBytes = 16;
  static constexpr uint32_t kOldKeyStep = 100;

  ~zokxChunkAnm() override;
  // Reads the payload (see the .cpp). A short read or a record of more
  // than 32 curves ends the load: what was read stays, the controller
  // slots not reached stay null.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  // The animation player (zokxAnm) of this chunk, playing it from frame 0.
  // A given table becomes the player's object table: the player owns it
  // and deletes it with itself.
  void* CreateInstance(zokxObjectTable* owner) override;
  // A later call replaces an earlier one; the entry is not examined. A
  // linked chunk is listed so that the link can be dropped when the
  // particle chunk's document goes (see zokxDropParticleLinksInto).
  void SetParticleEntry(zokxChunkMapEntry* particle);
  // The trail chunk whose trail set the animation plays: the same rules
  // (the link is dropped when the trail chunk's document goes).
  void SetEffectSource(zokxChunkMapEntry* trail);
  // True when every clump entry's reference names a clump chunk or
  // nothing; a reference to a chunk of another type (a damaged file, or a
  // name that a later file binds to something else) is reported on stderr
  // once per chunk and makes the answer false. The players bind nothing of
  // a chunk that fails.
  bool CheckClumpReferences();
  // The clump chunk of a reference; null when it names no chunk or one of
  // another type.
  static zokxChunkClump* ClumpChunkOf(const zokxChunkMapEntry* ref);

  zokxChunkMapEntry* particleEntry = nullptr;  // not owned

  // What the players bind, as the chunk's load builds it: the standalone
  // objects, the clump entries, one controller template per record (owned,
  // null where the record has no controller), the length and the loop flag.
  // The record's template is at the start of the block it owns with its
  // curves; each template's chunk reference is the object reference its
  // record targets.
  zokxVector<zokxChunkMapEntry*> objectRefs;
  zokxVector<zokxChunkAnmClumpEntry> clumpEntries;
  zokxVector<zokxChunkAnmCtrl*> controllers;
  uint32_t endFrame = 0;
  uint16_t loop = 0;  // bit 0
  // Kept with the chunk for other users: the extra references, the coord
  // links, the entry of page-local index 0 of the chunk's page (whose chunk
  // makes the animation's particle root), and the effect source (not set by
  // the load).
  zokxVector<zokxChunkMapEntry*> extraRefs;
  zokxVector<zokxChunkAnmCoordLink> coordLinks;
  zokxChunkMapEntry* pageEntry = nullptr;
  zokxChunkMapEntry* effectSource = nullptr;

 private:
  // Deletes the controller templates with their blocks and empties every
  // list.
  void Clear();
  bool LoadController(zokxTgbinParser* parser, zokxBinaryStream* stream, uint32_t keyStep, uint32_t index);

  friend void zokxDropParticleLinksInto(const zokxTgbinDocument* document);
  // Listed while either link is set, unlisted when both are clear. Called
  // under the document lock.
  void Relist();
  void Unlist();
  zokxChunkAnm* prevLinked_ = nullptr;
  zokxChunkAnm* nextLinked_ = nullptr;
  bool listed_ = false;
  bool badReferenceReported_ = false;
};

// The particle chunk's side of the link, for its PostLoad: gives the
// animation chunk behind `named` the particle chunk's own entry; anything
// but a loaded animation chunk is left alone.
void zokxLinkParticleToAnm(zokxChunkMapEntry* particle, const zokxChunkMapEntry* named);
// The trail chunk's side: gives the animation chunk behind `named` the
// trail chunk's entry as its effect source.
void zokxLinkTrailToAnm(zokxChunkMapEntry* trail, const zokxChunkMapEntry* named);

// Clears every animation chunk's link to a particle or trail entry of
// `document`;
// the document calls it before its entries are deleted, so that no
// animation chunk of another document keeps a dangling entry.
void zokxDropParticleLinksInto(const zokxTgbinDocument* document);
