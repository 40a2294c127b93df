#pragma once
// The owner of every running particle effect. A root is one effect built
// from a particle chunk and addressed by its root id; animations create,
// step, update, draw, pattern and release their roots through these ids.
//
// This is the manager's outer interface with the root records it keeps;
// the emitters, particles and their drawing hang off the roots as the
// particle system grows. Ids start at 1 and are never reused; operations on
// an id that names no root do nothing and return 0.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxvector.h"

class zokxChunk;
class zokxEffectInterface;

class zokxParticleRootManager {
 public:
  // Bit of `transformSwitch`: animation nodes give the element's transform
  // to their player.
  static constexpr uint32_t kElementTransform = 1;

  struct Root {
    int32_t id = 0;
    zokxChunk* chunk = nullptr;
    zokxEffectInterface* owner = nullptr;  // queried by the emitters
    int32_t pattern = -1;
    uint32_t emittersOff = 0;  // bit n: emitter n switched off
    int32_t steppedFrames = 0;
    uint32_t updates = 0;
    uint32_t draws = 0;
    uint8_t released = 0;   // let go by its owner: it runs out on its own
    uint8_t paused = 0;     // steps do not advance it
    uint8_t hidden = 0;     // draws do not draw it
    uint32_t switches = 0;  // the owner's per-root switch bits
    // What TranslateRoot moved the root's live particles by, in all.
    zokxVector3 moved{0.0f, 0.0f, 0.0f};
  };

  static zokxParticleRootManager* GetInstance();

  // A root for the particle chunk, queried through `owner`; `existing` (a
  // root to rebuild) is not used yet. -1 without a chunk.
  int32_t CreateRoot(zokxChunk* particleChunk, zokxEffectInterface* owner, void* existing);
  // The owner lets the root go; 1 when found.
  int32_t Release(int32_t id);
  // Ends the root now; 1 when found.
  int32_t KillRoot(int32_t id);
  // Owner-driven update; 1 while the root lives.
  int32_t UpdateRoot(int32_t id);
  int32_t DrawRoot(int32_t id);
  // Advances the root by whole display frames.
  int32_t StepRoot(int32_t id, int32_t frames);
  void SetPattern(int32_t id, int32_t pattern);
  // Pause (steps stand still) or hide (draws skip it) a root; nothing
  // without the root.
  void SetRootPaused(int32_t id, bool on);
  void SetRootHidden(int32_t id, bool on);
  // Sets (on) or clears the switch bits `value` of a root.
  void SetRootSwitch(int32_t id, uint32_t value, bool on);
  // Moves the root's live particles by `delta` (their owner moved under
  // them); `mode` is the per-mode flag of the move.
  void TranslateRoot(int32_t id, const zokxVector3& delta, int32_t mode);
  // Emitter n of the root on or off; false without the root.
  bool SetEmitterEnabled(int32_t id, uint32_t n, bool on);

  // The root of an id that is still held by its owner, or null.
  const Root* Find(int32_t id) const;
  // Ends every root (scene teardown, tests).
  void KillAll();

  // Byte 3 of the first emitter record of the chunk last passed to
  // CreateRoot (0 until the emitters are read); the caller copies it right
  // after the call.
  uint8_t lastFirstEmitterByte = 0;
  uint32_t transformSwitch = 0;

 private:
  Root* FindMutable(int32_t id) { return const_cast<Root*>(Find(id)); }

  zokxVector<Root> roots_;
  int32_t nextId_ = 1;
};
