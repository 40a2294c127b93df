#pragma once
// Where an emitter's particles are born and what they follow: position
// sources (a fixed vector, an object of the owner's animation, or the last
// place of such an object once the emitter stopped) in a list whose order
// also gives the segments between neighbouring sources.

#include <cstdint>

#include "effects/zokxparticlenodelist.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "render/zokxchunkparticle.h"

class zokxTransformNode;

// What CreateRoot hands to a list's add operation; the add stores the node
// it made in `node`.
struct zokxParticleDescriptor {
  enum Kind : int32_t { kNone = 0, kVector = 1, kObject = 2, kMapEntry = 3, kRefused = 4 };

  int32_t kind = kNone;
  zokxTransformNode* object = nullptr;
  zokxChunkMapEntry* mapEntry = nullptr;
  zokxVector3 vector;
  const zokxParticleObjectParams* params = nullptr;
  const zokxParticleForceParams* force = nullptr;
  // Resources: the resolved chunk (or the map entry of an unresolved one),
  // its companion word, value and kind.
  void* resource = nullptr;
  uint64_t companion = 0;
  uint32_t value = 0;
  uint32_t resourceKind = 0;
  zokxParticleNode* node = nullptr;
};

class zokxParticlePos : public zokxParticleNode {
 public:
  enum Kind : int32_t { kFixed = 1, kObject = 2, kFrozen = 3, kMapEntry = 4 };

  // Kind 1 stores the source in the record.
  int32_t Answer(zokxParticleQuery& query) override;
  // Motions and speed ratio from rest, the last position from here, then
  // one update.
  int32_t Attach(zokxParticleNode* anchor) override;
  // The direction to the next source, this frame's motion and the speed
  // ratio; 1.
  int32_t Ctrl(zokxParticleNode* argument) override;
  // With an object: its current world translation (the object is brought
  // up to date first); else the stored position.
  bool GetPosition(zokxVector3& out) const override;
  bool GetDirection(zokxVector3& out) const override;
  int32_t IsExcluded() const override;
  // The emitter stopped: an object's current matrix is kept and the object
  // let go.
  virtual void Freeze();

  zokxVector3 Position() const {
    zokxVector3 p;
    GetPosition(p);
    return p;
  }
  // The object's current world matrix after bringing it up to date.
  static const zokxMatrix44& ObjectMatrix(zokxTransformNode* object);

  zokxTransformNode* object = nullptr;
  zokxChunkMapEntry* mapEntry = nullptr;
  zokxMatrix44 storedMatrix;
  mutable zokxVector3 storedPosition;
  zokxVector3 lastPosition;
  zokxVector3 currentMotion;
  zokxVector3 previousMotion;
  float speedRatio = 0.0f;
  int32_t kind = 0;
  const zokxParticleObjectParams* params = nullptr;
  zokxVector3 direction;
};

class zokxParticlePosList : public zokxParticleNodeList {
 public:
  // 1 added, 0 refused (descriptor kind 0).
  int32_t Add(zokxParticleDescriptor& descriptor);
  // The index-th source (0 first), or null.
  zokxParticlePos* GetSource(int32_t index) const;
  // Freezes every source.
  void FreezeAll();

  int32_t excludedCount = 0;
};
