// Spring-dynamics controller of a clump: chains of spring nodes hanging on
// the clump's coords and colliders that push them out. This drives the
// chains and colliders once per step; their physics belongs to the model
// code, which derives from the chain and collider bases below.
#pragma once

#include <cstdint>

#include "math/zokxvector.h"

class zokxChunk;
class zokxClump;
class zokxCriticalSection;

class zokxSpringCollider {
 public:
  virtual ~zokxSpringCollider() = default;
  // World matrix from the coord's current one, inverse kept, hit cleared.
  virtual void Update() {}
  zokxSpringCollider* next = nullptr;
};

class zokxSpringChain {
 public:
  virtual ~zokxSpringChain() = default;
  virtual void Reset() {}
  virtual void Integrate(const zokxVector3& gravityStep, zokxSpringCollider* colliders, float floorHeight,
                         uint32_t collide, float timeFactor) {
    (void)gravityStep;
    (void)colliders;
    (void)floorHeight;
    (void)collide;
    (void)timeFactor;
  }
  virtual void Constrain(zokxSpringCollider* colliders, float floorHeight, uint32_t collide, float timeFactor) {
    (void)colliders;
    (void)floorHeight;
    (void)collide;
    (void)timeFactor;
  }
  zokxSpringChain* next = nullptr;
};

// Settings every controller shares.
struct zokxSpringSettings {
  zokxVector3 gravity{0.0f, 0.0f, -1.4f};
  float floorHeight = -3.40282347e38f;  // lowest finite float: no floor
  float timeScale = 1.0f;
  float stepTime = 0.0f;
  uint32_t defaultCollide = 1;
  uint32_t frameRate = 60;  // used while there is no system object (its frame rate wins)
};

class zokxSpringCtrl {
 public:
  // Fills a new controller's chains and colliders from a dynamics chunk's
  // spring and collider records; installed by the model code, which owns
  // the dynamics payload.
  using Builder = void (*)(zokxSpringCtrl* ctrl, zokxClump* clump, zokxChunk* dynamics);
  static void SetBuilder(Builder builder);
  // A new controller in the current heap, or null when either is null;
  // `collide` from the shared default, a reset pending.
  static zokxSpringCtrl* Create(zokxClump* clump, zokxChunk* dynamics);

  zokxSpringCtrl() = default;
  // Deletes (zokxDestroy) the chains and both collider lists.
  ~zokxSpringCtrl();
  zokxSpringCtrl(const zokxSpringCtrl&) = delete;
  zokxSpringCtrl& operator=(const zokxSpringCtrl&) = delete;

  static zokxSpringSettings& Settings();
  // Held by code that changes the floor height around its steps.
  static zokxCriticalSection& DynamicsLock();

  // One step of `ticks` engine time units (1/3000 s); must not be 0.
  void Step(uint32_t ticks);
  // Every chain back to its rest pose; a pending reset stays pending.
  void Reset();

  zokxSpringChain* chains = nullptr;
  zokxSpringCollider* colliders = nullptr;
  zokxSpringCollider* boundColliders = nullptr;
  uint32_t resetPending = 1;
  uint32_t collide = Settings().defaultCollide;
};
