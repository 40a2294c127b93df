#pragma once
// The wait steps of a cutscene: one small object per kind of condition the
// demo state can wait for (time, button, windows, stick, tutorial, button or
// time, frames). The demo state makes one of each, writes the frames it has
// spent in its current state into every one, polls the selected kind with
// IsEnd and closes it with OnEnd.

#include <cstdint>

#include "cmntypeinfo.h"
#include "kxkernelmemory.h"
#include "math/zokxvector.h"

class kxDemoTrackBase;

// Wait kinds.
enum kxLoDemoWaitKind : int32_t {
  kDemoWaitNone = 0,
  kDemoWaitTime = 1,
  kDemoWaitButton = 2,
  kDemoWaitOpenWindow = 3,
  kDemoWaitCloseWindow = 4,
  kDemoWaitStick = 5,
  kDemoWaitTutorial = 6,
  kDemoWaitButtonOrTime = 7,
  kDemoWaitFrame = 8,
  kDemoWaitKindCount = 9,
};

// Decide pressed: player 0's newly pressed buttons ANDed with the system's
// decide mask. Tests install a source of their own (null restores the pad).
using kxLoDemoDecideSource = bool (*)();
void kxLoDemoSetDecideSource(kxLoDemoDecideSource source);
bool kxLoDemoIsDecidePressed();

class kxLoDemoBaseWait : public zokxStlAllocator {
  KX_DECLARE_ROOT_TYPEINFO()
 public:
  ~kxLoDemoBaseWait() override = default;
  virtual int32_t IsEnd() { return 0; }
  virtual void OnEnd() {}

  int32_t frames = 0;  // written by the demo state every frame
};

class kxLoDemoWaitTime : public kxLoDemoBaseWait {
  KX_DECLARE_TYPEINFO()
 public:
  int32_t IsEnd() override;
  int32_t targetFrames = 0;
};

class kxLoDemoWaitButton : public kxLoDemoBaseWait {
  KX_DECLARE_TYPEINFO()
 public:
  int32_t IsEnd() override;
  void OnEnd() override;
  int32_t minimumFrames = 15;
};

class kxLoDemoWaitOpenWindow : public kxLoDemoBaseWait {
  KX_DECLARE_TYPEINFO()
};

class kxLoDemoWaitCloseWindow : public kxLoDemoBaseWait {
  KX_DECLARE_TYPEINFO()
};

class kxLoDemoWaitStick : public kxLoDemoBaseWait {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kAimFrames = 60;
  static constexpr double kOffTargetAngle = 0.0872664675;  // 5 degrees
  // Aims within this of the limit count as on it (float inputs).
  static constexpr double kAngleTolerance = 1e-6;
  static constexpr float kZoomFov = 30.0f;
  // The share of the way to the goal the demo camera's zoom covers each
  // frame.
  static constexpr float kZoomRate = 0.05f;

  int32_t IsEnd() override;
  void OnEnd() override;
  // Takes the point to aim at and the camera track the stick steers; keeps
  // the aim counter.
  void Setup(const zokxVector3& point, kxDemoTrackBase* cameraTrack);

  zokxVector3 targetPoint{0.0f, 0.0f, 0.0f};
  kxDemoTrackBase* cameraTrack = nullptr;
  float savedFov = 45.0f;
  int32_t aimCounter = 0;
};

class kxLoDemoWaitTutorial : public kxLoDemoBaseWait {
  KX_DECLARE_TYPEINFO()
 public:
  int32_t IsEnd() override { return 1; }
};

class kxLoDemoWaitButtonOrTime : public kxLoDemoBaseWait {
  KX_DECLARE_TYPEINFO()
 public:
  int32_t IsEnd() override;
  void OnEnd() override;
  int32_t targetFrames = 0;
};

class kxLoDemoWaitFrame : public kxLoDemoWaitTime {
  KX_DECLARE_TYPEINFO()
 public:
  int32_t IsEnd() override;
};
