#pragma once
// One demo of a cutscene while it plays: its tracks, wait steps, draw tasks
// and script, its demo clock (frames of 1/30 second) and its state table.
// The controller starts it, runs it once a frame and deletes it; the tracks
// and wait steps reach it through GetCurrent.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "demo/system/kxlodemowait.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxScript;
class kxTask;

// Easing curve of the tweening tracks: 0 linear, 1 ease-in, 2 ease-out;
// 1.0 when d <= 0; 0.0 for any other kind. Not clamped.
float kxDemoEase(int32_t kind, float t, float d);

// A binary chunk of a loaded document: its record and payload.
struct kxDemoBinaryChunkRef {
  const void* record = nullptr;
  const uint8_t* payload = nullptr;
  void Clear() {
    record = nullptr;
    payload = nullptr;
  }
  // The first binary chunk named `name` of the already loaded document
  // `path` (never starts a load); null, both pointers cleared, when none.
  const void* Find(const char* path, const char* name);
};

struct kxLoDemoWaitEntry {
  int32_t kind = 0;
  int32_t p1 = 0;  // demo frame at which the wait starts
  int32_t p2 = 0;  // frames, for kinds 0 and 1
  zokxString name;
  zokxVector3 point{0.0f, 0.0f, 0.0f};
};

class kxLoDemoDemoState : public kxStateTableTask {
 public:
  enum Row : int32_t {
    kInit = 0,
    kResume = 1,
    kResume2 = 2,
    kWait = 3,
    kWait2 = 4,
    kTutorialWait = 5,
    kCloseSceneWait = 6,
    kEnd = 7,
    kRowCount = 8,
  };
  // The single tracks, in member order.
  enum Single : int32_t {
    kStage = 0,
    kCamera,
    kPostEffect1,
    kPostEffect2,
    kPostEffect3,
    kFog,
    kGlare,
    kColorConvert,
    kSoftFocus,
    kDof,
    kBlur,
    kShadow,
    kColorFilter,
    kScreenFilter,
    kLight,
    kMessage,
    kMovie,
    kSound,
    kTitle,
    kFcvEffect,
    kBcAdjustments,
    kColorParaffin,
    kSingleCount,
  };
  static constexpr int32_t kTaskCount = 9;

  kxLoDemoDemoState();
  ~kxLoDemoDemoState() override;

  // The running cutscene's demo state: the one of the controller the demo
  // information holds; null when no cutscene runs.
  static kxLoDemoDemoState* GetCurrent();

  void Start(const char* path, const char* chunkName, int32_t lookMode);
  void StartFile(const char* file, int32_t lookMode);
  void CreateTracks(int32_t lookMode);

  // 1 once the clock has reached the end frame and the script is absent or
  // finished.
  int32_t IsFinished() const;
  // Clock := the start frame at the start-frame index (when it is in the
  // list; an index outside leaves the clock alone).
  void JumpToStartFrame();
  static int32_t IsNotPtScript(const char* name);
  // The stage of that id behind the cutscene, built by the stage track
  // (nothing without one); an unknown id gives an empty stage.
  void SetStage(int32_t stageId);
  void StopAnmCameras();

  kxDemoTrackBase* FindCharaTrack(const char* name) const { return FindInList(kDemoListChara, name); }
  kxDemoTrackBase* FindAnmTrack(const char* name) const { return FindInList(kDemoListAnm, name); }
  kxDemoTrackBase* FindUiTrack1(const char* name) const { return FindInList(kDemoListUi1, name); }
  kxDemoTrackBase* FindUiTrack2(const char* name) const { return FindInList(kDemoListUi2, name); }
  kxDemoTrackBase* FindInList(int32_t list, const char* name) const;

  // Waits.
  int32_t IsWaitEnd();
  void EndWait();
  void NextWaitEntry();
  void SetupStickWait();
  kxLoDemoBaseWait* GetWait(int32_t kind) const;
  int32_t GetWaitCount() const { return static_cast<int32_t>(waits_.size()); }

  // Script-host side: a track appended to a list (taken), a wait entry.
  void AddListTrack(int32_t list, kxDemoTrackBase* track);
  void AddWaitEntry(const kxLoDemoWaitEntry& entry) { waitEntries_.push_back(entry); }
  void AddStartFrame(int32_t frame) { startFrames_.push_back(frame); }
  int32_t GetStartFrameCount() const { return static_cast<int32_t>(startFrames_.size()); }
  const zokxVector<kxDemoTrackBase*>& GetList(int32_t list) const { return lists_[list]; }
  kxDemoTrackBase* GetSingle(int32_t slot) const { return singles_[slot]; }
  kxTask* GetTask(int32_t index) const { return tasks_[index]; }
  kxScript* GetScript() const { return script_; }
  // Resumes the script by one step (when there is one).
  void ResumeScript();

  int32_t holdFlag = 0;
  int32_t waitKind = 0;
  float clock = 0.0f;
  int32_t endFrame = 0;
  int32_t waitCounter = 0;
  int32_t startFrameIndex = -1;
  int32_t p1 = 0;
  int32_t p2 = 0;
  int32_t waitingFlag = 0;
  zokxString waitTargetName;
  zokxVector3 waitTargetPoint{0.0f, 0.0f, 0.0f};
  int32_t clockHold = 0;
  int32_t threeDOff = 0;
  int32_t endCaptureRequested = 0;
  int32_t endCaptureDone = 0;
  int32_t buttonSkip = 0;
  int32_t closeWaitScene = 0;

 protected:
  void BeginStep() override { CopyFramesToWaits(); }
  void EndStep() override { Step(); }

 public:
  void CopyFramesToWaits();
  void Step();

 private:
  static const State kStates[kRowCount];
  static void UpdateResume2(kxStateTableTask* self);
  static void UpdateWait(kxStateTableTask* self);
  static void UpdateWait2(kxStateTableTask* self);
  static void UpdateTutorialWait(kxStateTableTask* self);
  static void UpdateCloseSceneWait(kxStateTableTask* self);

  void StartScript(const char* path, const char* chunkName, int32_t fromFile);
  static void PlayAdventureMusic();
  void Teardown();
  static void RunTrack(kxDemoTrackBase* track, float clock);

  // Task bodies.
  void DrawStage();
  void DrawChara();
  void DrawAnm();
  void Draw3dObject();
  void DrawEffect();
  void DrawPreEndScreen();
  void DrawCrossFadeCapture();
  void DrawUi();
  void DrawScreenEndCapture();

  kxScript* script_ = nullptr;
  zokxVector<kxLoDemoBaseWait*> waits_;
  zokxVector<kxDemoTrackBase*> lists_[kDemoListCount];
  kxDemoTrackBase* singles_[kSingleCount] = {};
  kxTask* tasks_[kTaskCount] = {};
  zokxVector<kxLoDemoWaitEntry> waitEntries_;
  int32_t waitEntryIndex_ = 0;
  zokxVector<int32_t> startFrames_;
};
