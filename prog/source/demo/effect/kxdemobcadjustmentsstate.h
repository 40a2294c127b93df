#pragma once
// The cutscene's brightness-contrast track (screen 0's bc adjustments at
// demo frames, started by requesting "INIT", which resets them, switches
// them on and takes the first key) and its colour-paraffin track (whose
// keys restore screen 0's colour-paraffin defaults: the draw environment
// stores no colour-paraffin values). Both rest in "NONE".

#include <cstdint>

#include "demo/effect/kxdemoparamtrack.h"

struct kxDemoBcAdjustmentsKey {
  virtual ~kxDemoBcAdjustmentsKey() = default;
  int32_t startFrame = 0;
  float brightness = 0.0f;
  float contrast = 1.0f;
  int32_t row = 0;
};

struct kxDemoColorParaffinKey {
  virtual ~kxDemoColorParaffinKey() = default;
  int32_t startFrame = 0;
  float color1[4] = {};
  float color2[4] = {};
  float pair[2] = {};
  float values[2] = {};
  int32_t row = 0;
};

class kxDemoBcAdjustmentsState : public kxDemoParamTrack<kxDemoBcAdjustmentsKey> {
 public:
  enum Row : int32_t { kInit = 0, kSetBrightness, kSetContrast, kSetAll, kReset, kNone, kRowCount };
  kxDemoBcAdjustmentsState();
  ~kxDemoBcAdjustmentsState() override;
  static kxDemoTrackKind& GetKind();

 private:
  static const State kStates[kRowCount];
  static void EnterInit(kxStateTableTask* self);
  static void UpdateSet(kxStateTableTask* self);
  static void UpdateReset(kxStateTableTask* self);
};

class kxDemoColorParaffinState : public kxDemoParamTrack<kxDemoColorParaffinKey> {
 public:
  enum Row : int32_t { kSetColorParam = 0, kReset, kNone, kRowCount };
  kxDemoColorParaffinState();
  ~kxDemoColorParaffinState() override;
  static kxDemoTrackKind& GetKind();

 private:
  static const State kStates[kRowCount];
  static void UpdateReset(kxStateTableTask* self);
};
