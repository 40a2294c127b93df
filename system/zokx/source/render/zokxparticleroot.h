#pragma once
// One running particle effect: the emitters built from a particle chunk,
// held in the root's emitter container. While its owner holds it the owner
// updates and draws it; once let go the manager updates it until its last
// particle is gone.

#include <cstdint>

#include "effects/zokxparticlenodelist.h"
#include "effects/zokxparticlerootmanager.h"
#include "math/zokxvector.h"

class zokxParticleEmitter;

class zokxParticleRoot : public zokxParticleNodeList {
 public:
  zokxParticleRoot();
  ~zokxParticleRoot() override;

  // Manager-driven update: nothing while held (1), else Update.
  int32_t Ctrl(zokxParticleNode* argument) override;
  // Draws the container once per manager draw count.
  int32_t Draw() override;
  // Removes every emitter at once.
  void End() override;
  // Every emitter ends.
  void Kill() override;
  // The owner lets go: emitters stop, the manager updates the root.
  void Stop() override;
  uint32_t Count() const override { return container.CountParticles(); }

  virtual float GetSpeed() const { return speed; }
  virtual void SetSpeed(float s) { speed = s; }
  virtual void SetEmitterPattern(int32_t pattern, int32_t emitterIndex);
  virtual void SetPattern(int32_t pattern);
  virtual void SetPatternExcept(int32_t pattern, const int32_t except[5]);
  virtual void SetScale(const zokxVector3& v);

  // The emitters' force fields, the emitters' update, the root cache
  // emptied; 0 once stopped without particles.
  int32_t Update();
  // Draws the container; with `force` whatever the stamp says.
  void DrawNow(bool force);
  // Appends the emitter and registers its force fields globally.
  void AddEmitter(zokxParticleEmitter* emitter);
  // Every emitter owned by the root; the root held by its owner.
  void Finish();
  // Every emitter that is not persistent stops emitting.
  void ClearEmitting();

  // The index-th emitter (0 first), or null.
  zokxParticleEmitter* GetEmitter(int32_t index) const;
  int32_t GetEmitterCount() const { return container.GetChildCount(); }

  int32_t stopped = 0;
  // The emitters, in chunk order. Part of the root, not one of its
  // children.
  zokxParticleNodeList container;
  float speed = 1.0f;
  uint32_t drawStamp = 0;
  int32_t pattern = -1;
  int32_t tag = 0;
  int32_t held = 1;
  uint32_t switches = 0;  // the owner's switch bits
};
