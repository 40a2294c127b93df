#pragma once
// The cutscene's colour-filter track: a radial (kind 1) or directional
// (kind 2) colour filter in slot 0 or 1 of screen 0, from the request
// fields ("on") or from keys ("on2"), and their switch-off ("off", "off2").
// Its first run switches every filter off, so a cutscene starts without
// colour filters.

#include <cstdint>

#include "demo/effect/kxdemoparamtrack.h"
#include "math/zokxvector.h"

struct kxDemoColorFilterKey {
  virtual ~kxDemoColorFilterKey() = default;
  int32_t startFrame = 0;
  int32_t kind = 0;
  int32_t mode = 0;
  float colors[3][4] = {};  // centre, inner, outer
  float center[2] = {0.0f, 0.0f};
  float scale[2] = {0.0f, 0.0f};
  float threshold = 0.5f;
  float angle = 0.0f;  // degrees
  int32_t slot = 0;
  int32_t row = 0;
};

class kxDemoColorFilterState : public kxDemoParamTrack<kxDemoColorFilterKey> {
 public:
  enum Row : int32_t { kInitRow = 0, kOff, kOff2, kOn, kOn2, kRowCount };

  kxDemoColorFilterState();
  ~kxDemoColorFilterState() override;

  // (-sin, cos) of the angle in degrees, turned to the engine's binary
  // angle (65536 a turn, rounded half away from zero) on the matrix stack.
  static zokxVector2 DirectionFromAngle(float angle);
  // Both slots of both kinds of screen 0 and every filter of the main
  // thread's colour-filter manager off.
  static void SwitchOff();

  static kxDemoTrackKind& GetKind();

  // The request fields of "on".
  kxDemoColorFilterKey request;

 private:
  static const State kStates[kRowCount];
  static void Apply(const kxDemoColorFilterKey& filter);
  static void Empty(kxStateTableTask* self);
  static void EnterOff(kxStateTableTask* self);
  static void EnterOff2(kxStateTableTask* self);
  static void UpdateOff2(kxStateTableTask* self);
  static void EnterOn(kxStateTableTask* self);
  static void EnterOn2(kxStateTableTask* self);
  static void UpdateOn2(kxStateTableTask* self);
};
