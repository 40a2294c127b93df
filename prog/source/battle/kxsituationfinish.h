#pragma once
// The situation finish: a stage's finishing cinematic. When a round ends
// with a winner on a stage that has one, the loser is taken over by a stage
// animation while the stage's camera animation, colour curves, lettering
// and music play. Each stage has one finish id ("SF_..."); the motion events
// the winner runs meanwhile come per id from the parameter file
// "data/spc/Xcmnsfprm.bin.tgbin". One battle-wide object, stepped by the
// battle scene's tasks "kxSituationFinish::Ctrl" (12) and
// "kxSituationFinish::Draw" (93); the round-end scene decides when it plays.
//
// The same source holds two small battle-wide operations: event sending on
// the duel's frames and the gate of the duel collision step.
//
// At 60 frames per second the duel logic advances every second frame, so an
// event with a delay sent on an even duel frame would be dispatched one
// logic step early: the sending functions add one frame to a non-negative
// delay on even duel frames at 60 frames per second. Negative delays
// (dispatch at once) and other frame rates pass unchanged.

#include <cstddef>
#include <cstdint>

#include "battle/player/param/kxmotionevent.h"
#include "adventure/base/kxstatetabletask.h"
#include "kxeventmanager.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxAdvBaseAnm;
class kxGameSceneEffect;
class kxPlayer;
class kxUiSoundEffect;
class zokxTransformNode;
struct zokxColor;
struct zokxMatrix44;

// The delay an event sent now must wait.
int32_t kxDuelEventDelay(int32_t delay);
void kxPostEvent(const char* name, int32_t delay);
void kxPostEventArgs(const char* name, int32_t delay, uint32_t count, const kxEventArg* args);
// One integer argument.
void kxPostEventTo(const char* name, int32_t delay, int32_t argument);

// The task "kxDuelCollisionTaskController::CtrlExecutionTask" (priority 12,
// registered by the battle scene only at 60 frames per second): the duel's
// collision passes run only on odd duel frames.
class kxDuelCollisionTaskController {
 public:
  static constexpr int32_t kPriority = 12;
  static constexpr uint32_t kMask = 0xfffdfffd;
  static void CtrlExecutionTask();
};

// One finish id's motion events.
struct kxSituationFinishRecord {
  zokxString id;
  zokxVector<kxMotionEventRecord> events;
};

class kxSituationFinish : public kxStateTableTask {
 public:
  static constexpr int32_t kSleep = 0, kPlaying = 1, kKo = 2, kStateCount = 4;
  static constexpr int32_t kCtrlPriority = 12;
  static constexpr int32_t kDrawPriority = 93;
  static constexpr uint32_t kTaskMask = 0xfffdfffd;
  static constexpr int32_t kMaxEvents = 256;
  static constexpr const char* kParamPath = "data/spc/Xcmnsfprm.bin.tgbin";
  static constexpr const char* kParamChunk = "Xcmnsfprm_mot";
  static constexpr const char* kVampireId = "SF_3_YEKCASTLE_VAMPIRE";
  static constexpr size_t kRecordSize = 156;
  static constexpr size_t kEventSize = 200;
  static constexpr size_t kIdOffset = 32;
  static constexpr size_t kIdSize = 76;
  static constexpr size_t kCountOffset = 108;
  static constexpr int32_t kFinishAction = 151;
  static constexpr int32_t kDirectionKind = 15;

  // The battle-wide instance (made on first use, kept for the program).
  static kxSituationFinish& Get();

  kxSituationFinish();
  ~kxSituationFinish() override;

  // Battle set-up: the records read, the id chosen, the stage animations
  // loaded, the rest state.
  void Setup();
  // End of the battle: animations, scene effect and records let go.
  void Release();
  // The finish can play this round.
  bool CanTrigger() const;
  // Starts the finish of the losing side `side`; false while one runs.
  bool Begin(int32_t side, int32_t useSub);
  // Closes the finish (the round-end scene, after its closing fade).
  void End();
  // Once per finish: the fade plate takes the colour and covers the screen.
  void StartFade(const zokxColor& colour);
  bool IsFadeDone() const;

  bool IsActive() const { return GetState() > kSleep; }
  bool IsKo() const { return GetState() == kKo; }
  // The main animation's frame in display frames, -1 without one.
  int32_t GetAnmFrame() const;
  bool GetAnmMatrix(zokxMatrix44* out) const;
  const char* GetSelectedId() const { return selectedId_.c_str(); }
  const kxSituationFinishRecord* GetSelected() const { return selected_; }
  int32_t GetVariant() const { return variant_; }
  zokxTransformNode* FindCoord(const char* name) const;
  zokxTransformNode* GetLoserCoord() const { return FindCoord("0cmn01t0"); }
  zokxTransformNode* GetLoserTrallCoord() const { return FindCoord("0cmn01t0 trall"); }
  static const char* GetParamPath() { return kParamPath; }
  // 60 frames per second only: the catch-up counters start again at the
  // next update.
  void RequestCounterReset() { resetPending_ = 1; }
  int32_t GetEventState(int32_t index) const { return index >= 0 && index < kMaxEvents ? eventState_[index] : 0; }
  kxAdvBaseAnm* GetMainAnm() const { return mainAnm_; }
  kxAdvBaseAnm* GetSubAnm() const { return subAnm_; }
  int32_t GetRecordCount() const { return static_cast<int32_t>(records_.size()); }
  const kxSituationFinishRecord& GetRecord(int32_t index) const { return records_[static_cast<size_t>(index)]; }
  // Reads the records from a chunk payload (only read): a record or an
  // event list that runs past the payload ends the list.
  void LoadRecords(const uint8_t* data, size_t size);
  // The situation-finish camera may take control (the camera judge's
  // query).
  static bool IsCameraRequested();

  // Task callbacks.
  void Ctrl();
  void Draw();

  int32_t actor = -1;
  int32_t cameraActive = 0;
  int32_t useSub = 0;
  int32_t fadeStarted = 0;

 private:
  static const kxStateTableTask::State kTable[];
  static void EnterPlaying(kxStateTableTask* self);
  static void UpdatePlaying(kxStateTableTask* self);
  static void DrawAnm(kxStateTableTask* self);

  void SelectId();
  void SelectRecord(const char* id);
  void LoadStageAnimations();
  void ReleaseStageAnimations();
  void SetStagePartsVisible(bool visible);
  void OnEnterPlaying();
  void OnUpdatePlaying();
  kxPlayer* Fighter(int32_t side) const;
  int32_t CurrentStageId() const;

  zokxVector<kxSituationFinishRecord> records_;
  int32_t eventState_[kMaxEvents] = {};
  kxAdvBaseAnm* mainAnm_ = nullptr;
  kxAdvBaseAnm* subAnm_ = nullptr;
  kxGameSceneEffect* sceneEffect_ = nullptr;
  kxUiSoundEffect* lettering_ = nullptr;
  const kxSituationFinishRecord* selected_ = nullptr;
  zokxString selectedId_;
  int32_t variant_ = 0;
  // The id chosen at set-up, before the start may fall back to another.
  zokxString setupId_;
  int32_t subReplaced_ = 0;
  int32_t catchUp_ = 0;
  int32_t hold_ = 0;
  int32_t resetPending_ = 0;
};
