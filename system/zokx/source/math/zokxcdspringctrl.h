// Spring-dynamics controller of a clump: chains of spring nodes hanging on
// the clump's coords and the collision shapes they collide with. This drives
// the chains and shapes once per step; the controller is built from the
// clump's dynamics chunk by the builder that the engine installs at start-up
// (model/zokxcdsprtree.h), which works on the clump's coords.
#pragma once

#include <cstdint>

#include "math/zokxcdsprnode.h"
#include "math/zokxvector.h"

class zokxChunk;
class zokxClump;
class zokxCriticalSection;

// Settings every controller shares.
struct zokxSpringSettings {
  zokxVector3 gravity{0.0f, 0.0f, -1.4f};
  float floorHeight = -3.40282347e38f;  // lowest finite float: no floor
  float timeScale = 1.0f;
  uint32_t defaultCollide = 1;
  uint32_t frameRate = 60;  // used while there is no system object (its frame rate wins)
};

class zokxSpringCtrl {
 public:
  // Fills a new controller's chains and shapes from a dynamics chunk's
  // spring and shape records; installed by zokxLibraryInitialize.
  using Builder = void (*)(zokxSpringCtrl* ctrl, zokxClump* clump, zokxChunk* dynamics);
  static void SetBuilder(Builder builder);
  static Builder GetBuilder();
  // A new controller in the current heap, or null when either is null;
  // `collide` from the shared default, a reset pending.
  static zokxSpringCtrl* Create(zokxClump* clump, zokxChunk* dynamics);

  zokxSpringCtrl() = default;
  // Clear.
  ~zokxSpringCtrl();
  // Unbinds the bound shapes, deletes every chain with its nodes and every
  // shape of both lists.
  void Clear();
  zokxSpringCtrl(const zokxSpringCtrl&) = delete;
  zokxSpringCtrl& operator=(const zokxSpringCtrl&) = delete;

  static zokxSpringSettings& Settings();
  // Held by code that changes the floor height around its steps; the step
  // copies the settings under it.
  static zokxCriticalSection& DynamicsLock();

  // One step of `ticks` engine time units (1/3000 s); must not be 0.
  void Step(uint32_t ticks);
  // Every chain back to its rest pose; a pending reset stays pending.
  void Reset();

  zokxSpringChain* chains = nullptr;
  zokxSpringShape* shapes = nullptr;       // every chain collides with these
  zokxSpringShape* boundShapes = nullptr;  // bound to particular chains
  uint32_t resetPending = 1;
  uint32_t collide = Settings().defaultCollide;  // 1: point mode, 0: segment mode
  float timeFactor = 0.0f;                       // of the last step
};
