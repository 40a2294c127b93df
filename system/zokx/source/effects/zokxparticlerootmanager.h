#pragma once
// The owner of every running particle effect. A root is one effect built
// from a particle chunk and addressed by its root id; animations create,
// update, draw, pattern and release their roots through these ids, and
// battle, stage and UI code kill, hide, pause and move them the same way.
// Ids come from the manager's list counter (roots and the particles'
// one-shot driver nodes share it), start at 1 and are never reused;
// operations on an id that names no root do nothing and return 0.
//
// The class is declared here, beside the node list it derives from and
// below the animation players that call it; its implementation lives with
// the particle classes it builds (render/zokxparticlerootmanager.cpp).

#include <atomic>
#include <cstdint>

#include "effects/zokxparticlenodelist.h"
#include "math/zokxvector.h"
#include "renderbridge/zorxbillboard.h"
#include "std/zokxthread.h"

class zokxChunk;
class zokxEffectInterface;
class zokxParticleForceField;
class zokxParticleForceFieldCache;
class zokxParticleRoot;

// What a billboard element hands to the batch (the record the bridge's
// billboard drawers read). The record lives in the element; the batch keeps
// only its address.
using zokxParticleBillboard = zorxBillboardRecord;

class zokxParticleRootManager : public zokxParticleNodeList {
 public:
  // Bit of `transformSwitch`: animation drivers give the element's
  // transform to their player.
  static constexpr uint32_t kElementTransform = 1;
  static constexpr uint32_t kBillboardCapacity = 128;
  static constexpr int32_t kForceFieldCacheSize = 32;

  // Draws one group of billboards of one texture and kind (3 or 4) with
  // the group's source size; the bridge's billboard batches by default.
  using BillboardDrawer = void (*)(const zokxParticleBillboard* records, uint32_t count, uint32_t textureKey,
                                   uint32_t kind, float width, float height);

  // The singleton, made in the engine heap on first use.
  static zokxParticleRootManager* GetInstance();

  zokxParticleRootManager();
  ~zokxParticleRootManager() override;

  // Caches, billboard batch, time scale 1, draw counter 0, and the
  // "PARTICLE_DRAW_MANAGER_THREAD". Returns 1.
  virtual int32_t Initialize();
  // Stops and joins the manager thread, frees the caches and the batch and
  // removes every root.
  virtual void Shutdown();

  // Frame task at 42: sweeps and updates the roots their owners let go.
  using zokxParticleNodeList::Ctrl;
  void Ctrl();
  // Frame task at 97: draws the roots, then flushes this thread's batch.
  int32_t Draw() override;
  // A draw worker finished a job over the roots.
  int32_t AfterJob() override;
  // Deferred mode: every root not ending yet ends; immediate: all removed.
  void KillAll() override;

  // A root for the particle chunk whose emitters ask `owner` for their
  // time and objects; `existing` receives the emitters instead of a new
  // root. -1 for a null chunk, a chunk of another type or one without
  // emitters.
  int32_t CreateRoot(zokxChunk* particleChunk, zokxEffectInterface* owner, zokxParticleRoot* existing);
  // Owner-driven update; 1 while the root lives, 0 dead or not found.
  int32_t UpdateRoot(int32_t id);
  // Owner-driven draw; 1.
  int32_t DrawRoot(int32_t id);
  // The player's step: the emitters follow their owner's frame themselves
  // and the owner's apply step updates the root, so this only answers
  // whether the root exists.
  int32_t StepRoot(int32_t id, int32_t frames);
  // The owner lets the root go; 1 when found.
  int32_t Release(int32_t id);
  // Ends the root now; 1 when found.
  int32_t KillRoot(int32_t id);

  void SetRootPaused(int32_t id, int32_t on);
  void SetRootHidden(int32_t id, int32_t on);
  void SetPattern(int32_t id, int32_t pattern);
  void SetEmitterPattern(int32_t id, int32_t pattern, int32_t emitterIndex);
  // Every emitter whose index is none of the five.
  void SetPatternExcept(int32_t id, int32_t pattern, const int32_t except[5]);
  int32_t SetEmitterPersistent(int32_t id, int32_t emitterIndex, int32_t on);
  // Emitter n of the root runs and draws (on) or neither (off); false
  // without the root.
  bool SetEmitterEnabled(int32_t id, uint32_t n, bool on);
  // Moves the root's live particles; with `perMode` by the emitters' follow
  // mode (1 whole, 2 half, others not at all).
  void TranslateRoot(int32_t id, const zokxVector3& v, int32_t perMode);
  // Scale multiplier of the root's particles; (1, 1, 1) changes nothing.
  void SetRootScale(int32_t id, const zokxVector3& v);
  int32_t SetRootSpeed(int32_t id, float speed);
  // Sets (on) or clears the bits `value` of the root's switch word, which
  // its owner keeps there.
  void SetRootSwitch(int32_t id, uint32_t value, bool on);

  // Switches the deferred mode; leaving it removes every root first.
  void SetDeferred(int32_t on);
  int32_t IsDeferred() const;

  // Into the calling thread's batch: 1 while there is room left, 0 when
  // this record filled it or it was full (the caller then flushes). A key
  // of 0 is ignored.
  int32_t PushBillboard(const zokxParticleBillboard* record, uint32_t textureKey, uint32_t kind);
  // Draws and empties the calling thread's batch, group by group.
  void FlushBillboards();
  // Records waiting in the calling thread's batch.
  uint32_t GetBillboardCount() const;
  static void SetBillboardDrawer(BillboardDrawer drawer);

  // The fields of `list` into the cache of `scope` (0x10000 global, 0x100
  // root, 1 emitter).
  void RegisterForceFields(zokxParticleNodeList* list, uint32_t scope);
  // Empties the root (0x100) or emitter (1) cache.
  void ClearForceFields(uint32_t scope);
  // Takes the field out of the three caches, or out of the global one.
  void UnregisterForceFields(const zokxParticleForceField* field, bool globalOnly);
  zokxParticleForceFieldCache* GetForceFieldCache(uint32_t scope) const;

  // The root of an id, or null.
  zokxParticleRoot* FindRoot(int32_t id) const;

  // Re-entrant on one thread: only the outermost take locks.
  void LockManager();
  void UnlockManager();

  int32_t initialised = 0;
  // An emitter publishing its owner's speed writes it here for the length
  // of its update; particles read it.
  float timeScale = 1.0f;
  std::atomic<uint32_t> drawCounter{0};
  // While set, Release ends a root at once.
  int32_t killFlag = 0;
  int32_t ctrlDone = 0;
  int32_t rootTag = 0;
  int32_t enabled = 1;
  int32_t drawOff = 0;
  // Byte 3 of the first emitter record of the chunk last passed to
  // CreateRoot; the caller copies it right after the call.
  uint8_t lastFirstEmitterByte = 0;
  uint32_t transformSwitch = 0;

 private:
  class ManagerThread;
  friend class zokxParticleRoot;

  zokxCriticalSection managerLock_;
  zokxParticleForceFieldCache* globalCache_ = nullptr;
  zokxParticleForceFieldCache* rootCache_ = nullptr;
  zokxParticleForceFieldCache* emitterCache_ = nullptr;
  ManagerThread* thread_ = nullptr;
};
