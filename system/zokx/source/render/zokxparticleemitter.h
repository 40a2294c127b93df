#pragma once
// One emitter record of a particle chunk turned into particles. Every frame
// the emitter follows its owner's time (the animation that plays the
// effect), switches emission on and off at the times of its timing table,
// emits at its rate around or between its position sources, and updates
// its sources, force fields and particles.

#include <cstdint>

#include "effects/zokxparticlenodelist.h"
#include "math/zokxvector.h"
#include "render/zokxchunkparticle.h"
#include "render/zokxparticle.h"
#include "render/zokxparticleforcefieldlist.h"
#include "render/zokxparticleposlist.h"
#include "render/zokxparticleresourcelist.h"

class zokxEffectInterface;

class zokxParticleEmitter : public zokxParticleNodeList {
 public:
  // The angle constant of the emission shapes.
  static constexpr float kPi = 3.141592f;
  static constexpr float kTwoPi = 6.283184f;

  zokxParticleEmitter();
  ~zokxParticleEmitter() override;

  // Kind 6 stores the emitter in the record.
  int32_t Answer(zokxParticleQuery& query) override;
  // Timing, emission, sources, force fields and particles of one frame; 0
  // once stopped without particles.
  int32_t Ctrl(zokxParticleNode* argument) override;
  // The particles, unless hidden.
  int32_t Draw() override;
  // Leaves the global force-field cache and empties the four lists.
  void End() override;
  // Deferred mode: the four lists end.
  void Kill() override;
  // Sources and fields keep their last places, emission stops unless
  // persistent, the particles end at once with parameter flag 4, the owner
  // is let go.
  void Stop() override;
  uint32_t Count() const override { return particles.CountParticles(); }

  // Stop, then the particles removed, owner and timing table let go.
  virtual void ReleaseEmitter();
  void SetRate(float rate) { rateMultiplier = rate; }
  float GetRate() const { return rateMultiplier; }

  void SetOwner(zokxEffectInterface* o) { owner = o; }
  void SetParams(const zokxParticleEmitterParams* p);
  // Stores the table and, with an owner, skips the switches already behind
  // the owner's time.
  void SetTimingTable(const zokxParticleTimingTable* table);
  void SetPattern(int32_t pattern);
  // Scale multiplier of every live particle; (1, 1, 1) changes nothing.
  void SetScaleAll(const zokxVector3& v);
  // Live particles.
  int32_t GetLiveCount() const { return particles.GetChildCount(); }

  // `count` particles over `sources` position sources.
  void Emit(uint32_t count, int32_t sources);
  void SpawnAround(zokxParticle* p, float radius, float radius2, int32_t sources);
  void SpawnAlong(zokxParticle* p, float radius, int32_t sources, int32_t lineMode);
  void SetVelocity(zokxParticle* p, const zokxVector3& position, const zokxVector3& base, const zokxVector3* dir);
  void SetupKeys(zokxParticle* p);

  int32_t AddResource(zokxParticleDescriptor& d) { return resources.Add(&d); }
  int32_t AddPosition(zokxParticleDescriptor& d) { return positions.Add(d); }
  int32_t AddForceField(zokxParticleDescriptor& d) { return forceFields.Add(d); }

  float remainder = 0.0f;
  int32_t keyIndex = 0;
  uint32_t framesSinceStart = 0;
  uint32_t frameRate;
  int32_t pattern = -1;
  uint32_t currentTime = 0x80000001u;
  uint32_t previousTime = 0;
  int32_t emitting = 0;
  int32_t persistent = 0;
  int32_t stopped = 0;
  int32_t paused = 0;
  int32_t hidden = 0;
  int32_t publishSpeed = 1;
  int32_t keepSourceScale = 1;
  int32_t spawnedAtZero = 0;
  // Set by the root while its owner holds it.
  int32_t rootOwned = 0;
  float rateMultiplier = 1.0f;
  const zokxParticleEmitterParams* params = nullptr;
  const zokxParticleTimingTable* timing = nullptr;
  zokxParticleList particles;
  zokxParticlePosList positions;
  zokxParticleResourceList resources;
  zokxParticleForceFieldList forceFields;
  zokxEffectInterface* owner = nullptr;

 private:
  void EndParticles();
  void FollowOwnerTime();
};
