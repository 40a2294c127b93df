#pragma once
// A particle: an element with motion (velocity, force response, following
// its position source, turning to its motion), created from a resource by
// the particle factory, and the list an emitter keeps its particles in.
// Models and animations get a one-shot driver node in the root manager's
// list that gives them their first update on the particle side.

#include <cstdint>

#include "effects/zokxparticlenodelist.h"
#include "math/zokxvector.h"
#include "render/zokxparticleelm.h"

class zokxParticleForceFieldCache;
class zokxParticlePosList;
struct zokxParticleResourceRecord;

class zokxParticle : public zokxParticleElm {
 public:
  zokxParticle();
  ~zokxParticle() override;

  // The particle for a resource record, or null (no resource, an
  // unresolvable one, no room). Models and animations get their driver.
  static zokxParticle* Create(const zokxParticleResourceRecord& resource);

  // Kind 5 stores the particle in the record.
  int32_t Answer(zokxParticleQuery& query) override;
  // One frame: forces, motion, following, world matrix and life (the
  // argument is the emitter's position list). 1 alive, 0 dead.
  int32_t Ctrl(zokxParticleNode* argument) override;
  bool GetDirection(zokxVector3& out) const override {
    out = velocity;
    return true;
  }
  // Nothing while a scale axis is zero.
  int32_t Draw() override { return visible == 1 ? zokxParticleElm::Draw() : 1; }

  void ApplyForceFields(const zokxParticleForceFieldCache* cache);
  void Follow(const zokxParticlePosList* sources, int32_t mode);

  zokxVector3 velocity;
  zokxVector3 displacement;
  zokxVector3 secondVelocity;
  zokxVector3 scaleFactor{1.0f, 1.0f, 1.0f};
  uint32_t scopeMask = 0;
  float speedFactor = 1.0f;
  float forceResponse = 1.0f;
  zokxVector3 motionDirection;
  int32_t visible = 1;
  int32_t driverId = -1;
};

// An emitter's particles.
class zokxParticleList : public zokxParticleNodeList {
 public:
  // A draw worker flushes its billboards at the end of each job.
  int32_t AfterJob() override;
};

// Gives a particle's animation its first update on the particle side: the
// element's transform (with the manager's transform switch), the keys, the
// frame's end and a dynamics reset at the next step. Runs once.
class zokxParticleAnmNode : public zokxParticleNode {
 public:
  explicit zokxParticleAnmNode(zokxParticleElm* element) : element_(element) {}
  int32_t Ctrl(zokxParticleNode* argument) override;
  void Forget() { element_ = nullptr; }

 private:
  zokxParticleElm* element_;
};

// Gives a particle's clump its first matrices. Runs once.
class zokxParticleClumpNode : public zokxParticleNode {
 public:
  explicit zokxParticleClumpNode(zokxParticleElm* element) : element_(element) {}
  int32_t Ctrl(zokxParticleNode* argument) override;
  void Forget() { element_ = nullptr; }

 private:
  zokxParticleElm* element_;
};
