#pragma once
// The staff roll (scene 81): the "staffroll" movie with the scrolling
// credits over it. Load, fade in, run, an optional skip question
// ("MSG_IsSkip", the cursor on "MSG_GAME_No"), fade out and pop. A roll
// opened with a change parameter of value 0 cannot be skipped; any other
// opening can.

#include <cstdint>

#include "adventure/base/kxstatetabletask.h"
#include "kxscene.h"
#include "ui/kxfileloadlistforui.h"

class kxUiSelectWindowApp;
class kxUiStaffRoll;

// The movie control the roll drives (movie ids of the game's movie table).
// The shell installs its movie functions at start-up; while none are
// installed nothing plays and the movie counts as not paused.
struct kxStaffRollMovieCalls {
  int32_t (*play)(int32_t id, int32_t value) = nullptr;
  void (*stop)() = nullptr;
  void (*setPaused)(int32_t on) = nullptr;
  int32_t (*isPaused)() = nullptr;
  void (*update)() = nullptr;
  void (*draw)() = nullptr;
};
void kxSetStaffRollMovieCalls(const kxStaffRollMovieCalls* calls);  // null removes them
const kxStaffRollMovieCalls& kxGetStaffRollMovieCalls();

// The credits file and its chunk by region and language.
struct kxStaffRollDataFile {
  const char* path;
  const char* chunk;
};
kxStaffRollDataFile kxGetStaffRollDataFile(int32_t region, int32_t language);

class kxStateStaffRoll : public kxStateTableTask {
 public:
  enum Row : int32_t { kNone = 0, kLoad, kFadeIn, kExec, kSkipConfirm, kFadeOut, kStateCount };
  static constexpr int32_t kMovieId = 1;
  static constexpr uint32_t kSkipButton = 0x8;
  static constexpr int32_t kChinaRegion = 3;
  static constexpr const char* kChinaFontFile = "data/ui/font/_SPEC/razive_cmn_cmn.tgbin";

  kxStateStaffRoll();
  // Deletes the window and the credits, releases the files, stops the movie.
  ~kxStateStaffRoll() override;

  int32_t skippable = 1;
  kxUiSelectWindowApp* skipWindow = nullptr;
  kxUiStaffRoll* ui = nullptr;
  kxFileLoadListForUi files;

  void CtrlMovie();
  void DrawMovie();
  void Update() { RunStates(); }
  void DrawState() { RunDraw(); }

 private:
  static const State* StateTable();
  static void EnterLoad(kxStateTableTask* self);
  static void UpdateLoad(kxStateTableTask* self);
  static void EnterFadeIn(kxStateTableTask* self);
  static void UpdateFadeIn(kxStateTableTask* self);
  static void UpdateExec(kxStateTableTask* self);
  static void EnterSkipConfirm(kxStateTableTask* self);
  static void UpdateSkipConfirm(kxStateTableTask* self);
  static void EnterFadeOut(kxStateTableTask* self);
  static void UpdateFadeOut(kxStateTableTask* self);
};

class kxSceneStaffRoll : public kxScene {
 public:
  static constexpr int32_t kSceneId = 81;

  ~kxSceneStaffRoll() override;
  void Begin(const char* previousName) override;
  void Update() override {}
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxStateStaffRoll* GetState() const { return state_; }

 private:
  void DeleteState();
  kxStateStaffRoll* state_ = nullptr;
};

// Requests scene 81 with a change parameter of 1 (skippable) or 0; 1.
int32_t ChangeToStaffRoll(int32_t skippable);
// The roll after a battle: the first one (the save's staff-roll flag clear)
// sets the flag and cannot be skipped; later ones can. 1.
int32_t RequestStaffRoll();
