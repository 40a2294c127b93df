#pragma once
// The cutscene's camera track: a timeline of camera commands, each naming a
// row of the track's table and the demo frame it starts at, that set, blend
// or move the demo camera of screen 0 (slot 10), aim it at a character
// track, switch screens to the animation camera (slot 11) and start or stop
// the table's shake and the demo camera's vibration. The track is also the
// entry through which other tracks bind a camera animation and through which
// the stick wait switches the operators' look mode.
//
// Times: `currentFrame` and the start frames are demo frames; the "MOVE"
// rows count `duration` in demo frames, the "SETCAMERA" blends and the
// divide in runs of the track.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxCmnCameraTable;
class kxDemoCamera;
class zokxAnm;

struct kxDemoCameraCommand {
  int32_t startFrame = 0;
  zokxString name;
  zokxVector3 eyeFrom{0.0f, 0.0f, 0.0f};
  zokxVector3 eyeTo{0.0f, 0.0f, 0.0f};
  zokxVector3 targetFrom{0.0f, 0.0f, 0.0f};
  zokxVector3 targetTo{0.0f, 0.0f, 0.0f};
  float fovyFrom = 45.0f;
  float fovyTo = 45.0f;
  float rollFrom = 0.0f;
  float rollTo = 0.0f;
  int32_t duration = 0;
  int32_t curve = 0;
  int32_t command = 0;  // row of the track's table
};

struct kxDemoCameraShakeKey {
  zokxVector3 amplitude{0.0f, 0.0f, 0.0f};
  int32_t startFrame = 0;
  int32_t duration = 0;
  float decay = 1.0f;
  int32_t period = 0;
};

class kxDemoCameraState : public kxDemoTrackBase {
 public:
  enum Row : int32_t {
    kInit = 0,
    kSetByCoord = 1,
    kSetByCoord2 = 2,
    kSetByCast = 3,
    kSetByCast2 = 4,
    kSetPositionByCoord = 5,
    kSetPositionByCoord2 = 6,
    kSetPositionByCast = 7,
    kSetTargetByCoord = 8,
    kSetTargetByCoord2 = 9,
    kSetTargetByCast = 10,
    kSetTargetByCast2 = 11,
    kSetFovy = 12,
    kSetFovy2 = 13,
    kSetRoll = 14,
    kSetRoll2 = 15,
    kSetAnm = 16,
    kSetAnm2 = 17,
    kSetAnm3 = 18,
    kSetAnm4 = 19,
    kDivideByCoord = 20,
    kSetNormal = 21,
    kMoveByCoord = 22,
    kMovePositionByCoord = 23,
    kMoveTargetByCoord = 24,
    kMoveFovy = 25,
    kMoveRoll = 26,
    kMoveCast = 27,
    kMoveTargetByCast = 28,
    kQuakeStart = 29,
    kQuakeEnd = 30,
    kShakeStart = 31,
    kShakeEnd = 32,
    kRowCount = 33,
  };

  kxDemoCameraState();
  // Resets the shakes and every operator of screen 0's camera table.
  ~kxDemoCameraState() override;

  // Switches screen 0 to the demo camera and applies the look mode once;
  // later SetLookMode calls act only when `lookMode` is 1.
  void InitCameras(int32_t lookMode);
  void SetLookMode(int32_t mode);
  // Binds a camera animation to the animation camera of `screen` and shows
  // it; StopCameraAnm releases it on screens 0 and 1.
  void PlayCameraAnm(zokxAnm* player, int32_t screen);
  void StopCameraAnm();
  // The next command of the list, acted on at once (the row is entered and
  // updated in a nested run); past the last one the track returns to
  // "INIT" at its next run.
  void NextCommand();
  void NextShakeKey();

  // Appends records (in start-frame order).
  void AddCommand(const kxDemoCameraCommand& command) { commands.push_back(command); }
  void AddShakeKey(const kxDemoCameraShakeKey& key) { shakeKeys.push_back(key); }

  // The row names, in table order.
  static const char* GetRowName(int32_t row);
  // The kind the script host registers under "kxDemoCameraState".
  static kxDemoTrackKind& GetKind();

  zokxString name;
  zokxVector3 targetFrom{0.0f, 0.0f, 0.0f};
  zokxVector3 targetTo{0.0f, 0.0f, 0.0f};
  zokxVector3 eyeFrom{0.0f, 0.0f, 0.0f};
  zokxVector3 eyeTo{0.0f, 0.0f, 0.0f};
  zokxVector3 shakeAmplitude{0.0f, 0.0f, 0.0f};
  float fovyFrom = 45.0f;
  float fovyTo = 45.0f;
  float rollFrom = 0.0f;
  float rollTo = 0.0f;
  int32_t duration = 0;
  int32_t shakeStart = 0;
  int32_t shakeDuration = 0;
  float shakeDecay = 0.0f;
  int32_t shakePeriod = 0;
  float followRate = 0.1f;
  int32_t curve = 0;
  int32_t lookModeAllowed = 0;
  int32_t startFrame = 0;
  zokxVector<kxDemoCameraCommand> commands;
  zokxVector<kxDemoCameraShakeKey> shakeKeys;
  int32_t commandIndex = 0;
  int32_t shakeKeyIndex = 0;
  int32_t cameraAnmActive = 0;
  // Keys of the track already turned into records (the script's start
  // call converts the ones added since).
  int32_t convertedKeys = 0;

 private:
  static const State kStates[kRowCount];

  static kxCmnCameraTable* Table(int32_t screen);
  static kxDemoCamera* Camera();
  void CaptureCamera();
  void CaptureDemoCamera();
  bool Waits();
  void Write(float r, bool positionsByDivide);
  void WriteEyeFovyRoll(float r);
  void FollowCast();
  void SwitchToAnmCamera(int32_t screen);

  // Enter steps.
  static void EnterCapture(kxStateTableTask* self);
  static void EnterWaitCapture(kxStateTableTask* self);
  static void EnterCaptureDemo(kxStateTableTask* self);
  static void EnterWaitCaptureDemo(kxStateTableTask* self);
  static void EnterHoldRest(kxStateTableTask* self);
  static void EnterWaitCaptureDemoHold(kxStateTableTask* self);
  static void EnterWait(kxStateTableTask* self);
  static void EnterWaitCaptureHold(kxStateTableTask* self);
  static void EnterAnm(kxStateTableTask* self);
  static void EnterNormal(kxStateTableTask* self);
  // Update steps.
  static void UpdateBlend(kxStateTableTask* self);
  static void UpdateDivide(kxStateTableTask* self);
  static void UpdateCastBlend(kxStateTableTask* self);
  static void UpdateCastBlendNext(kxStateTableTask* self);
  static void UpdateSet(kxStateTableTask* self);
  static void UpdateMove(kxStateTableTask* self);
  static void UpdateCastMove(kxStateTableTask* self);
  static void UpdateShake(kxStateTableTask* self);
};
