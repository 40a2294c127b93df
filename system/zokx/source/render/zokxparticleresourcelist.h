#pragma once
// What an emitter's particles show: resource nodes, each carrying one
// resolved resource of the particle chunk (a clump, animation, texture or
// billboard chunk, or the map entry of one not loaded yet) with its value
// and kind, handed out through kind-3 queries.

#include <cstdint>

#include "effects/zokxparticlenodelist.h"
#include "render/zokxparticleposlist.h"

// The record a resource node hands out.
struct zokxParticleResourceRecord {
  void* resource = nullptr;
  uint64_t companion = 0;
  uint32_t value = 0;
  uint32_t kind = 0;  // 1 clump, 2 animation, 3 and 4 texture, 5 billboard chunk, 6 unresolved
};

// Emitters picking a resource receive the node's record (null without one).
class zokxParticleResourceRecordQuery : public zokxParticleResourceQuery {
 public:
  const zokxParticleResourceRecord* record = nullptr;
};

class zokxParticleResource : public zokxParticleNode {
 public:
  // Kind 3: the node and its record (null and 0 without a resource).
  int32_t Answer(zokxParticleQuery& query) override;

  zokxParticleResourceRecord record;
};

class zokxParticleResourceList : public zokxParticleNodeList {
 public:
  // 1 added; 0 for a null descriptor or resource kind 0.
  int32_t Add(zokxParticleDescriptor* descriptor);
  // The index-th resource's record (0 first), or null.
  const zokxParticleResourceRecord* GetRecord(int32_t index) const;
};
