#pragma once
// The cutscene's fog, glare and light tracks. Fog and glare fade or set
// screen 0's fog {colour, near, far, rate max} and glare {limit, sub, rate}:
// an immediate fade from the track's own fields ("START FOG", "START
// GLARE"), keyed fades between demo frames and "RESET", which sets a key's
// values at once; a keyed glare switches itself off at its end. The light
// track keeps its keys and never leaves "INIT" (its commands do nothing).

#include <cstdint>

#include "demo/effect/kxdemoparamtrack.h"
#include "math/zokxcolor.h"

struct kxDemoFogKey {
  virtual ~kxDemoFogKey() = default;
  int32_t startFrame = 0;
  int32_t endFrame = 0;
  zokxColor color{0.0f, 0.0f, 0.0f, 0.0f};
  float nearValue = 0.0f;
  float farValue = 0.0f;
  float rateMax = 0.0f;
  int32_t row = 0;
};

struct kxDemoGlareKey {
  virtual ~kxDemoGlareKey() = default;
  int32_t startFrame = 0;
  int32_t endFrame = 0;
  float rate = 0.0f;
  float limit = 0.0f;
  float sub = 0.0f;
  int32_t row = 0;
};

struct kxDemoLightKey {
  virtual ~kxDemoLightKey() = default;
  int32_t startFrame = 0;
  int32_t endFrame = 0;
  int32_t row = 0;
};

class kxDemoFogState : public kxDemoParamTrack<kxDemoFogKey> {
 public:
  enum Row : int32_t { kInit = 0, kStartFog, kStartFog2, kFog, kFog2, kReset, kRowCount };
  kxDemoFogState();
  ~kxDemoFogState() override = default;
  static kxDemoTrackKind& GetKind();

  zokxColor fogColorTo{0.0f, 0.0f, 0.0f, 0.0f};
  zokxColor fogColorFrom{0.0f, 0.0f, 0.0f, 0.0f};
  float fogNearFrom = 0.0f, fogFarFrom = 0.0f, fogRateFrom = 0.0f;
  int32_t fadeFrames = 0;
  int32_t holdFrames = 0;

 private:
  static const State kStates[kRowCount];
  static void EnterStartFog(kxStateTableTask* self);
  static void UpdateStartFog(kxStateTableTask* self);
  static void UpdateFog(kxStateTableTask* self);
  static void EnterStartFog2(kxStateTableTask* self);
  static void UpdateStartFog2(kxStateTableTask* self);
  static void UpdateFog2(kxStateTableTask* self);
  static void EnterReset(kxStateTableTask* self);
  static void UpdateReset(kxStateTableTask* self);
};

class kxDemoGlareState : public kxDemoParamTrack<kxDemoGlareKey> {
 public:
  enum Row : int32_t { kInit = 0, kStartGlare, kStartGlare2, kGlare, kGlare2, kReset, kRowCount };
  kxDemoGlareState();
  ~kxDemoGlareState() override;
  static kxDemoTrackKind& GetKind();
  // Screen 0's glare reset and switched off.
  static void ResetGlare();

  float rateFrom = 0.0f;
  float rateTo = 0.0f;
  int32_t fadeFrames = 0;
  int32_t holdFrames = 0;

 private:
  static const State kStates[kRowCount];
  static void EnterStart(kxStateTableTask* self);
  static void UpdateStartGlare(kxStateTableTask* self);
  static void UpdateGlare(kxStateTableTask* self);
  static void EnterKeyed(kxStateTableTask* self);
  static void UpdateStartGlare2(kxStateTableTask* self);
  static void UpdateGlare2(kxStateTableTask* self);
  static void UpdateReset(kxStateTableTask* self);
};

class kxDemoLightState : public kxDemoParamTrack<kxDemoLightKey> {
 public:
  enum Row : int32_t { kInit = 0, kDisable, kSetColor, kSetDirc, kSetPlAmbient, kSetEffAmbient, kRowCount };
  kxDemoLightState();
  static kxDemoTrackKind& GetKind();

 private:
  static const State kStates[kRowCount];
  static void Empty(kxStateTableTask* self);
};
