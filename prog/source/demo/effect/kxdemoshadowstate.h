#pragma once
// The cutscene's shadow and soft-focus tracks: screen 0's shadow colour
// (faded or set), its distances, direction and display value (the screen's
// draw value), and the soft-focus rate (faded or set, switching soft focus
// on). The immediate rows work from the tracks' own fields.

#include <cstdint>

#include "demo/effect/kxdemoparamtrack.h"
#include "math/zokxcolor.h"
#include "math/zokxvector.h"

struct kxDemoShadowKey {
  virtual ~kxDemoShadowKey() = default;
  int32_t startFrame = 0;
  int32_t endFrame = 0;
  zokxColor color{0.0f, 0.0f, 0.0f, 0.0f};
  float distances[2] = {0.0f, 0.0f};
  int32_t display = 0;
  int32_t row = 0;
  zokxVector3 direction{0.0f, 0.0f, 0.0f};
};

struct kxDemoSoftFocusKey {
  virtual ~kxDemoSoftFocusKey() = default;
  int32_t startFrame = 0;
  int32_t endFrame = 0;
  float rate = 0.0f;
  int32_t row = 0;
};

class kxDemoShadowState : public kxDemoParamTrack<kxDemoShadowKey> {
 public:
  enum Row : int32_t {
    kInit = 0,
    kStartShadow,
    kStartShadow2,
    kSoftShadow,
    kSoftShadow2,
    kSetDistance,
    kInitDistance,
    kReset,
    kSetDisp,
    kSetDisp2,
    kSetDirc,
    kRowCount,
  };
  kxDemoShadowState();
  ~kxDemoShadowState() override;
  static kxDemoTrackKind& GetKind();

  zokxColor colorFrom{0.0f, 0.0f, 0.0f, 0.0f};
  zokxColor colorTo{0.0f, 0.0f, 0.0f, 0.0f};
  int32_t fadeFrames = 0;
  int32_t holdFrames = 0;
  int32_t displayValue = 0;

 private:
  static const State kStates[kRowCount];
  static void EnterStart(kxStateTableTask* self);
  static void UpdateStartShadow(kxStateTableTask* self);
  static void UpdateSoftShadow(kxStateTableTask* self);
  static void EnterKeyedStart(kxStateTableTask* self);
  static void UpdateStartShadow2(kxStateTableTask* self);
  static void UpdateNext(kxStateTableTask* self);
  static void EnterSetDistance(kxStateTableTask* self);
  static void EnterInitDistance(kxStateTableTask* self);
  static void UpdateReset(kxStateTableTask* self);
  static void UpdateSetDisp(kxStateTableTask* self);
  static void UpdateSetDisp2(kxStateTableTask* self);
  static void UpdateSetDirc(kxStateTableTask* self);
};

class kxDemoSoftFocusState : public kxDemoParamTrack<kxDemoSoftFocusKey> {
 public:
  enum Row : int32_t { kInit = 0, kStartSoftFocus, kStartSoftFocus2, kSoftFocus, kSoftFocus2, kReset, kRowCount };
  kxDemoSoftFocusState();
  static kxDemoTrackKind& GetKind();

  float rateFrom = 0.0f;
  float rateTo = 0.0f;
  int32_t fadeFrames = 0;
  int32_t holdFrames = 0;

 private:
  static const State kStates[kRowCount];
  static void EnterStart(kxStateTableTask* self);
  static void UpdateStart(kxStateTableTask* self);
  static void UpdateSoftFocus(kxStateTableTask* self);
  static void EnterKeyed(kxStateTableTask* self);
  static void UpdateStart2(kxStateTableTask* self);
  static void UpdateSoftFocus2(kxStateTableTask* self);
  static void UpdateReset(kxStateTableTask* self);
};
