#pragma once
// The cutscene's depth-of-field track: sets and fades screen 0's depth of
// field {focus, near, far, blur max far, edge}; an immediate fade from the
// request fields ("START DOF") or keyed fades between demo frames.

#include <cstdint>

#include "demo/effect/kxdemoparamtrack.h"

struct kxDemoDofKey {
  virtual ~kxDemoDofKey() = default;
  int32_t startFrame = 0;
  int32_t endFrame = 0;
  float focus = 0.0f;
  float nearValue = 0.0f;
  float farValue = 0.0f;
  float blurMaxFar = 0.0f;
  int32_t edge = 0;
  int32_t row = 0;
};

class kxDemoDofState : public kxDemoParamTrack<kxDemoDofKey> {
 public:
  enum Row : int32_t { kInit = 0, kStartDof, kStartDof2, kDof, kDof2, kReset, kRowCount };

  kxDemoDofState();
  ~kxDemoDofState() override;

  static kxDemoTrackKind& GetKind();

  float focusStart = 0.0f, focusTarget = 0.0f;
  float nearStart = 0.0f, nearTarget = 0.0f;
  float farStart = 0.0f, farTarget = 0.0f;
  int32_t duration = 0;
  int32_t hold = 0;

 private:
  static const State kStates[kRowCount];
  void TakeStarts();
  void SetDof(float focus, float nearValue, float farValue, float blurMaxFar, float edge);
  static void Empty(kxStateTableTask* self);
  static void EnterStartDof(kxStateTableTask* self);
  static void UpdateStartDof(kxStateTableTask* self);
  static void EnterKeyed(kxStateTableTask* self);
  static void UpdateStartDof2(kxStateTableTask* self);
  static void UpdateDof(kxStateTableTask* self);
  static void UpdateDof2(kxStateTableTask* self);
  static void UpdateReset(kxStateTableTask* self);
};
