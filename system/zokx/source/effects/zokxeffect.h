#pragma once
// The base of every object the effect manager runs. It holds how the effect
// is placed in the world (a position with offset, rotation, direction and
// scale; a matrix; or coordinate nodes it follows), works out the effect's
// world matrix once per frame, and declares the operations the manager and
// the game call on every effect. Effect classes override what they do; the
// base answers 0, false or null and changes nothing.
//
// Flags: the play request's flags are ORed into `flags`; the effect itself
// reads kMatrixMode (placed by SetMatrix, following no parent) and
// kApplyScale (the scale multiplies the world matrix's axes).

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

class zokxAnmBase;
class zokxTransformNode;

// A value handed to a running effect. Kind 2 carries the engine's own
// sub-kinds; game effect classes read further kinds (the battle effects
// kind 6) in ApplyParam.
struct zokxEffectParam {
  static constexpr int32_t kKindEngine = 2;
  // Engine sub-kinds: stop (int value = fade frames), effect speed (float
  // value), pattern index, delay in frames, play from frame, advance by
  // frames.
  static constexpr int32_t kStop = 1;
  static constexpr int32_t kSpeed = 2;
  static constexpr int32_t kPattern = 3;
  static constexpr int32_t kDelay = 4;
  static constexpr int32_t kPlayFrom = 5;
  static constexpr int32_t kAdvance = 6;

  virtual ~zokxEffectParam() = default;

  int32_t kind = kKindEngine;
  int32_t subKind = 0;
  float floatValue = 0.0f;
  int32_t intValue = 0;
  zokxVector3 vector{0.0f, 0.0f, 0.0f};
  zokxMatrix44 matrix;
};

class zokxEffect {
 public:
  static constexpr uint32_t kApplyScale = 0x4;
  static constexpr uint32_t kPositioned = 0x10;
  static constexpr uint32_t kMatrixMode = 0x10000;

  zokxEffect() = default;
  virtual ~zokxEffect() = default;
  zokxEffect(const zokxEffect&) = delete;
  zokxEffect& operator=(const zokxEffect&) = delete;

  // True when the effect can run; a refusal ends the play.
  virtual int32_t Init(int32_t slotIndex);
  // One frame of the effect; 0 ends it (the manager stops it).
  virtual int32_t Step();
  virtual int32_t Draw();
  // Lets go of what the effect owns; the manager calls it before deleting.
  virtual void Finish() {}
  virtual int32_t ApplyParam(const zokxEffectParam* record);

  // Placement. SetPosition leaves matrix mode; SetMatrix enters it.
  virtual int32_t SetPosition(const zokxVector3* v);
  virtual int32_t SetOffset(const zokxVector3* v);
  // Turns the effect to look along -v (yaw about Z, then pitch); 0 and no
  // change for a vector of (almost) no length.
  virtual int32_t SetDirection(const zokxVector3* v);
  // Rotation angles (x, y, z): rotation matrix Rx Ry Rz.
  virtual int32_t SetRotation(const zokxVector3* v);
  virtual int32_t SetScale(const zokxVector3* v);
  virtual int32_t SetMatrix(const zokxMatrix44* m);
  virtual int32_t SetParentCoord(zokxTransformNode* node);
  virtual int32_t SetPositionCoord(zokxTransformNode* node);

  virtual int32_t SetPattern(int32_t index);
  virtual int32_t PlayFrom(int32_t frame);
  virtual int32_t AdvanceFrames(int32_t frames);
  virtual void SetPaused(int32_t on);
  virtual void SetHidden(int32_t on);
  virtual void StartFadeOut(int32_t frames);
  // The effect's animations (their particle roots and lights).
  virtual int32_t GetAnmCount() const;
  virtual zokxAnmBase* GetAnm(int32_t index) const;
  virtual zokxMatrix44* GetMatrix() { return &worldMatrix; }
  virtual int32_t GetPosition(zokxVector3* out) const;
  virtual zokxVector3* GetScale() { return &scale; }
  virtual void SetTransformEnabled(int32_t on) { transformEnabled = on; }
  virtual void SetStopped(int32_t on) { stopped = on; }
  virtual void SetSpeed(float value) { speed = value; }
  // Recomputes the world matrix of a following or matrix-mode effect (no
  // scale, no delay) and steps once; Step's result.
  virtual int32_t UpdateNow();
  // Every stop of the manager, with the stop's fade frames.
  virtual void OnStop(int32_t fadeFrames);
  // True when the effect must not be deleted on the main thread.
  virtual bool DeferDeletion() const { return false; }

  // The manager's per-frame call: the delay, the transform, then Step; the
  // effect's wish to go on.
  int32_t Update();
  // Draw when the delay has run out and the effect is drawable; else 1.
  int32_t DrawIfReady();
  int32_t InitInSlot(int32_t index);
  // Engine sub-kinds of kind 2 (speed, pattern, delay, play from, advance);
  // every other record goes to ApplyParam. 0 for a null record.
  int32_t ApplyEngineParam(const zokxEffectParam* record);
  // Moves the placement by `delta` (its owner moved under it): the position
  // and the world matrix's translation.
  void Carry(const zokxVector3& delta);

  int32_t effectId = -1;
  zokxTransformNode* parentCoord = nullptr;
  zokxTransformNode* positionCoord = nullptr;
  zokxMatrix44 worldMatrix;
  zokxMatrix44 rotationMatrix;
  zokxMatrix44 directionMatrix;
  zokxVector3 position{0.0f, 0.0f, 0.0f};
  zokxVector3 offset{0.0f, 0.0f, 0.0f};
  zokxVector3 previousPosition{0.0f, 0.0f, 0.0f};
  zokxVector3 rotationAngles{0.0f, 0.0f, 0.0f};
  zokxVector3 scale{1.0f, 1.0f, 1.0f};
  float speed = 1.0f;
  int32_t delay = 0;
  uint32_t flags = 0;
  int32_t frozen = 0;
  int32_t frameCounter = 0;
  int32_t slotIndex = -1;
  int32_t drawable = 1;
  int32_t transformEnabled = 1;
  int32_t stopped = 0;
  int32_t registeredLights = 0;

 protected:
  // The world matrix of an effect that follows its parent coord or is in
  // matrix mode (nothing while frozen); `withScale` applies kApplyScale
  // outside matrix mode.
  void FollowPlacement(bool withScale);
};
