#pragma once
// The cutscene's character track: drives one fighter through a cutscene. It
// places and turns it, moves it along a timed curve, turns it toward a
// direction about the Z axis, plays a queue of up to eight motions one
// after another, sets its motion speed, resets its talk state with each
// motion and draws it. The camera track finds it by name to aim at the
// fighter's coordinate "t0".
//
// Keys name a row and the demo frame it acts at; a row's update marks its
// key done (keyDone), after which the demo state hands the track its next
// due key. The moves, the direction turn and the motion queue take their
// values from the script's row requests (moveTo, dirTo, moveFrames, ...).
// The face, eye and draw commands only finish their keys.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "demo/system/kxlodemodemostate.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"

class kxPlayer;
struct kxDemoOwnFighter;

// Waits for the fighter's spoken line to end and then stops its talking.
class kxDemoCharaMotionState : public kxStateTableTask {
 public:
  enum Row : int32_t { kInit = 0, kMotion = 1, kRowCount = 2 };
  kxDemoCharaMotionState();
  ~kxDemoCharaMotionState() override;

  kxPlayer* character = nullptr;
  kxDemoBinaryChunkRef chunk;
  zokxString strings[4];
  int32_t voicePlaying = 0;

 private:
  static const State kStates[kRowCount];
  static void EnterMotion(kxStateTableTask* self);
  static void UpdateMotion(kxStateTableTask* self);
};

class kxDemoCharaState : public kxDemoTrackBase {
 public:
  enum Row : int32_t {
    kInit = 0,
    kCreate = 1,
    kCreateByChunk = 2,
    kMove = 3,
    kMove2 = 4,
    kMotion = 5,
    kMotion2 = 6,
    kSetPos = 7,
    kSetDirc = 8,
    kSetDelete = 9,
    kSetDraw = 10,
    kSetMotionSpeed = 11,
    kSetFaceDirc = 12,
    kMoveFaceDirc = 13,
    kResetFaceDirc = 14,
    kSetEyeDirc = 15,
    kMoveEyeDirc = 16,
    kResetEyeDirc = 17,
    kSetEyeUv = 18,
    kMoveEyeUv = 19,
    kSetEyeScale = 20,
    kMoveEyeScale = 21,
    kSetEyeTex = 22,
    kResetEye = 23,
    kMoveDirc = 24,
    kMoveMotion2 = 25,
    kRowCount = 26,
  };
  static constexpr int32_t kMotionSlots = 8;

  struct Motion {
    zokxString file;
    zokxString chunk;
    int32_t parameter = 0;
  };
  struct Talk {
    zokxString path;
    zokxString name;
  };

  kxDemoCharaState();
  // Deletes the motion state and the fighter the track made itself (a
  // battle's fighter belongs to the battle).
  ~kxDemoCharaState() override;

  // A new motion state in `motionState` (one made before is deleted).
  void CreateMotionState();
  // One step of the timed move; 1 while still moving.
  int32_t MoveStep();
  // 1 when a queued motion was started.
  int32_t PlayNextMotion();
  // Clears the fighter's talk state (counters 0, names empty).
  void ResetTalk(const zokxString& path, const zokxString& name);
  // The fighter's draw, unless its deletion was asked for.
  void Draw();

  bool GetCastPoint(zokxVector3* out) const override;
  // A positional sound of the track plays at its fighter (none unbound).
  bool GetCharacterPosition(zokxVector3* out) const override;
  void OnKeyTaken(const kxDemoScriptKey& key) override;
  // The request fields a script sets with a row (or on a key): motions,
  // talks, commandTalk, moveTo, dirTo, moveCurve, moveFrames, moveDelay and
  // charaSpeed.
  void ApplyRequestFields(const kxDemoScriptKey& fields);

  static const char* GetRowName(int32_t row);
  // The kind the script host registers under "kxDemoCharaState".
  static kxDemoTrackKind& GetKind();

  kxPlayer* character = nullptr;
  kxDemoCharaMotionState* motionState = nullptr;
  zokxVector3 moveFrom{0.0f, 0.0f, 0.0f};
  zokxVector3 moveTo{0.0f, 0.0f, 0.0f};
  zokxVector3 dirFrom{0.0f, 0.0f, 0.0f};
  zokxVector3 dirTo{0.0f, 0.0f, 0.0f};
  int32_t moveCurve = 0;
  int32_t moveFrames = 0;
  int32_t moveDelay = 0;
  int32_t motionIndex = 0;
  int32_t motionCount = 0;
  Motion motions[kMotionSlots];
  Talk talks[kMotionSlots];
  Talk commandTalk;
  // The current key's fields.
  int32_t startFrame = 0;
  int32_t charaIndex = 0;
  zokxString charaName;
  int32_t param1 = 0;
  int32_t param2 = 0;
  zokxVector3 vector{0.0f, 0.0f, 0.0f};
  zokxVector3 direction{0.0f, 0.0f, 0.0f};
  zokxVector3 faceDirection{0.0f, 0.0f, 0.0f};
  zokxVector3 eyeDirection{0.0f, 0.0f, 0.0f};
  int32_t duration = 0;
  int32_t curve = 0;
  float charaSpeed = 0.0f;
  int32_t deleteRequested = 0;
  // The fighter CREATE made because no battle held one of the key's
  // character index (null otherwise); the track steps its model each run.
  kxDemoOwnFighter* ownFighter = nullptr;

 protected:
  void EndStep() override;

 private:
  static const State kStates[kRowCount];

  bool Started() const { return currentFrame >= startFrame; }
  // Entered again on every run while the start frame is ahead.
  bool WaitsForStart();
  zokxVector3 CharacterPosition() const;
  void CallCtrl();

  static void Nothing(kxStateTableTask* self);
  static void FinishAtStart(kxStateTableTask* self);
  static void EnterWaitForStart(kxStateTableTask* self);
  static void FinishAfterDuration(kxStateTableTask* self);
  static void FinishAfterMoveFrames(kxStateTableTask* self);
  static void UpdateCreate(kxStateTableTask* self);
  static void UpdateCreateByChunk(kxStateTableTask* self);
  static void EnterMove(kxStateTableTask* self);
  static void UpdateMove(kxStateTableTask* self);
  static void EnterMove2(kxStateTableTask* self);
  static void UpdateMove2(kxStateTableTask* self);
  static void EnterMotion(kxStateTableTask* self);
  static void UpdateMotion(kxStateTableTask* self);
  static void EnterMotion2(kxStateTableTask* self);
  static void UpdateMotion2(kxStateTableTask* self);
  static void UpdateSetPos(kxStateTableTask* self);
  static void UpdateSetDirc(kxStateTableTask* self);
  static void UpdateSetDelete(kxStateTableTask* self);
  static void UpdateSetMotionSpeed(kxStateTableTask* self);
  static void EnterMoveDirc(kxStateTableTask* self);
  static void UpdateMoveDirc(kxStateTableTask* self);
  static void EnterMoveMotion2(kxStateTableTask* self);
  static void UpdateMoveMotion2(kxStateTableTask* self);
  static void DrawStep(kxStateTableTask* self);
};
