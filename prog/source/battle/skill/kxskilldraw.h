#pragma once
// The model of a skill object: an animation player that lends the lights
// of the animation it plays to the game's draw environment for as long as
// it plays it, and can kill its particle root at once.

#include <cstdint>

#include "animation/zokxanm.h"

class zokxChunkAnm;

class kxSkillDraw : public zokxAnm {
 public:
  // A new player over `anm` in the current heap with its lights registered;
  // null when there is no room.
  static kxSkillDraw* Create(zokxChunkAnm* anm);

  explicit kxSkillDraw(zokxChunkAnm* anm);
  // Unregisters the lights, then the player goes.
  ~kxSkillDraw() override;

  // Swaps the current animation's lights for those of `anm` and starts it
  // at frame 0. Mode 1 only restarts the chunk already bound (its bindings
  // stay); mode 0 binds it anew even when it is the bound one. Another
  // chunk is bound anew in both modes.
  void PlayFrom(zokxChunkAnm* anm, int32_t mode) override;
  void RegisterLights();
  void UnregisterLights();
  // Kills the animation's particle root when it holds one; a second call
  // does nothing.
  void KillParticles();

  zokxChunkAnm* GetChunk() const { return chunk_; }

 private:
  zokxChunkAnm* chunk_ = nullptr;
};
