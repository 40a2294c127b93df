#pragma once
// The engine's own effect: one animation chunk (with its clumps, lights and
// particle root) played at the effect's world matrix. Each update finishes
// the animation's previous frame, places it, steps it by one display frame
// at the animation speed times the effect speed and applies the new frame;
// the effect ends when a non-looping animation reaches its end or a
// fade-out has run down. It owns its animation and frees it in Finish.

#include <cstdint>

#include "effects/zokxeffect.h"

class zokxAnmBase;
class zokxChunkAnm;
class zokxTgbinDocument;
struct zokxChunkKey;

class zokxEffectSimpleAnm : public zokxEffect {
 public:
  using DrawCallback = void (*)(zokxEffectSimpleAnm* effect);

  // A new effect in the current heap; null when it has no room.
  static zokxEffectSimpleAnm* Create();

  zokxEffectSimpleAnm() = default;
  // Leaves the animation alone (Finish frees it).
  ~zokxEffectSimpleAnm() override = default;

  int32_t Init(int32_t slotIndex) override;
  int32_t Step() override;
  // Pre-draw callback, the animation at the world matrix, post-draw
  // callback; 1.
  int32_t Draw() override;
  void Finish() override;
  int32_t PlayFrom(int32_t frame) override;
  int32_t AdvanceFrames(int32_t frames) override;
  // Pass on to the animation's particle root and the trail set it started.
  void SetPaused(int32_t on) override;
  void SetHidden(int32_t on) override;
  // The animation fades out over `frames` updates, then the effect ends.
  void StartFadeOut(int32_t frames) override;
  int32_t GetAnmCount() const override { return 1; }
  zokxAnmBase* GetAnm(int32_t index) const override;
  // From its first stop on the effect stays where it is.
  void OnStop(int32_t fadeFrames) override;

  // The document of the path once it has loaded, then LoadFromDocument.
  bool Load(const char* path, const zokxChunkKey& key);
  // Plays the animation chunk of that name key (false when the effect has
  // an animation already, without a document or chunk, or without room).
  bool LoadFromDocument(zokxTgbinDocument* document, const zokxChunkKey& key);

  void SetAnm(zokxAnmBase* anm) { anm_ = anm; }
  void SetAnmSpeed(float value) { anmSpeed_ = value; }
  float GetAnmSpeed() const { return anmSpeed_; }
  void EnableClumpDynamics() { clumpDynamics_ = 1; }
  void DisableClumpDynamics() { clumpDynamics_ = 0; }
  bool IsClumpDynamicsEnabled() const { return clumpDynamics_ != 0; }
  void SetUserValue(float value) { userValue_ = value; }
  float GetUserValue() const { return userValue_; }
  void SetPreDrawCallback(DrawCallback callback) { preDraw_ = callback; }
  void SetPostDrawCallback(DrawCallback callback) { postDraw_ = callback; }

  zokxChunkAnm* GetAnmChunk() const { return anmChunk_; }
  float GetFadeValue() const { return fadeValue_; }
  float GetFadeStep() const { return fadeStep_; }

 protected:
  // Play rate := speed x effect speed; one display frame of animation time,
  // then the frame applied. True while the animation has not ended.
  bool StepAnimation(zokxAnmBase* anm, float speed);

  zokxAnmBase* anm_ = nullptr;
  zokxChunkAnm* anmChunk_ = nullptr;
  int32_t lastSteppedFrame_ = -1;
  float anmSpeed_ = 1.0f;
  float fadeValue_ = 1.0f;
  float fadeStep_ = 0.0f;
  // On: after each step the first clump's matrix is taken back by the root
  // transform.
  int32_t rebase_ = 1;
  int32_t clumpDynamics_ = 0;
  float userValue_ = 0.0f;
  DrawCallback preDraw_ = nullptr;
  DrawCallback postDraw_ = nullptr;
};
