#pragma once
// The cutscene's blur and colour-conversion tracks. The blur track writes
// screen 0's blur group {type, values 1-5}: an immediate fade of value 4
// ("START BLUR"), keyed fades ("START BLUR2"), the motion-blur switch of
// both screens ("MOTION_BLUR", kept by its pre-step every run) and the
// post-effect selector written from the demo's pre-end-screen task. The
// colour-conversion track fades a screen's conversion {kind, rate, Cb, Cr}.
// Both reset their groups when they go.

#include <cstdint>

#include "demo/effect/kxdemoparamtrack.h"

struct kxDemoBlurKey {
  virtual ~kxDemoBlurKey() = default;
  int32_t startFrame = 0;
  int32_t endFrame = 0;
  int32_t type = 0;
  float values[3] = {0.0f, 0.0f, 0.0f};  // targets of values 1-3
  float value5 = 0.0f;
  float selector = 0.0f;
  float value4 = 0.0f;
  int32_t motionBlur = 0;
  int32_t row = 0;
};

struct kxDemoColorConvertKey {
  virtual ~kxDemoColorConvertKey() = default;
  int32_t startFrame = 0;
  int32_t endFrame = 0;
  int32_t kind = 0;
  float rate = 0.0f;
  float cb = 0.0f;
  float cr = 0.0f;
  int32_t screen = 0;
  int32_t row = 0;
};

class kxDemoBlurState : public kxDemoParamTrack<kxDemoBlurKey> {
 public:
  enum Row : int32_t { kInit = 0, kStartBlur, kStartBlur2, kBlur, kBlur2, kMotionBlur, kReset, kRowCount };
  // The post-effect parameter the selector overrides.
  static constexpr int32_t kSelectorParam = 16;

  kxDemoBlurState();
  ~kxDemoBlurState() override;
  // Post-effect parameter 16 := the selector while the demo's scene-effect
  // curve track holds no effect.
  void ApplySelector();
  static kxDemoTrackKind& GetKind();

  int32_t type = 0;
  float values[3] = {0.0f, 0.0f, 0.0f};
  float value5 = 1.0f;
  float selector = 0.0f;
  float value4Start = 0.0f;
  float value4Target = 0.0f;
  int32_t duration = 0;
  int32_t motionBlur = 0;

 protected:
  void PreUpdate() override;

 private:
  static const State kStates[kRowCount];
  static void ApplyBlur(int32_t type, float v1, float v2, float v3, float v4, float v5);
  static void EnterStartBlur(kxStateTableTask* self);
  static void UpdateStartBlur(kxStateTableTask* self);
  static void EnterStartBlur2(kxStateTableTask* self);
  static void UpdateStartBlur2(kxStateTableTask* self);
  static void UpdateBlur(kxStateTableTask* self);
  static void UpdateBlur2(kxStateTableTask* self);
  static void UpdateMotionBlur(kxStateTableTask* self);
  static void EnterReset(kxStateTableTask* self);
  static void UpdateReset(kxStateTableTask* self);
};

class kxDemoColorConvertState : public kxDemoParamTrack<kxDemoColorConvertKey> {
 public:
  enum Row : int32_t { kInit = 0, kStartConv, kStartConv2, kConv, kConv2, kReset, kRowCount };

  kxDemoColorConvertState();
  ~kxDemoColorConvertState() override;
  static kxDemoTrackKind& GetKind();

  int32_t kind = 0;
  float rateStart = 0.0f, rateTarget = 0.0f;
  float cbStart = 0.0f, cbTarget = 0.0f;
  float crStart = 0.0f, crTarget = 0.0f;
  int32_t duration = 0;
  int32_t hold = -1;
  int32_t screen = 0;

 protected:
  // Keyed rows write the screen the key names.
  void OnKeyTaken() override { screen = key.screen; }

 private:
  static const State kStates[kRowCount];
  void TakeStarts();
  void Apply(int32_t applyKind, float rate, float cb, float cr) const;
  static void EnterStartConv(kxStateTableTask* self);
  static void UpdateStartConv(kxStateTableTask* self);
  static void EnterKeyed(kxStateTableTask* self);
  static void UpdateStartConv2(kxStateTableTask* self);
  static void UpdateConv(kxStateTableTask* self);
  static void UpdateConv2(kxStateTableTask* self);
  static void UpdateReset(kxStateTableTask* self);
};
