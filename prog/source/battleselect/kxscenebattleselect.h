#pragma once
// The battle select flow (scene 20): the sequencer every battle passes
// through. From the duel setting's game mode it decides which selection
// steps run, writes the round rules, opens the character select (21) and
// the stage select (22) above itself, collects their results through the
// shared int "btlSelResult" (1 decided, 2 cancelled, 3 leave at once) and
// then opens the battle loading (13), the endless set-up (104) or the
// tournament table (107), or leaves. While it runs it shows the common
// menu frame.
//
// The unit's operations (AddKeepFile, the title part, the character
// lookups, EndSelection) work on the one running instance and do nothing
// without it.

#include <cstdint>

#include "kxstatetablescene.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuiobject.h"

class kxUiAnm;

class kxSceneBattleSelect : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 20;
  static constexpr int32_t kCharSelectScene = 21;
  static constexpr int32_t kStageSelectScene = 22;
  static constexpr int32_t kLoadingScene = 13;
  static constexpr int32_t kBattleRootScene = 16;
  static constexpr int32_t kEndlessSetupScene = 104;
  static constexpr int32_t kTournamentTableScene = 107;
  static constexpr uint32_t kTaskMask = 0xfffdfffd;
  static constexpr int32_t kCtrlPriority = 28;
  static constexpr int32_t kDrawPriority = 115;
  static constexpr uint32_t kFadeTime = 1500;

  // Step flags: the character select runs (4), the stage select runs (8).
  static constexpr uint32_t kStepChar = 4;
  static constexpr uint32_t kStepStage = 8;

  // "btlSelResult" values.
  enum Result : int32_t { kResultNone = 0, kResultDecided = 1, kResultCancelled = 2, kResultLeave = 3 };

  enum State : int32_t {
    kStateLoad = 0,
    kStateExit = 1,
    kStateChar = 2,
    kStateStage = 3,
    kStateNext = 4,
    kStateBattle = 5,
    kStateFadeIn = 6,
    kStateFadeOut = 7,
  };

  // The frame parts of "data/ui/cmn/cmn_menu.tgbin", in this order.
  enum FramePart : int32_t {
    kPartBackground = 0,
    kPartFrameIn = 1,
    kPartFrameLoop = 2,
    kPartTitle = 3,
    kPartCount = 4
  };
  static const char* const kFramePartNodes[kPartCount];

  kxSceneBattleSelect();
  ~kxSceneBattleSelect() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void UpdateBackground() override;
  void End() override;

  // The running scene 20, null when there is none.
  static kxSceneBattleSelect* GetInstance();

  // Adds the path to the kept file list unless it is listed already; the
  // select screens keep files loaded for the whole selection with it.
  static void AddKeepFile(const char* path);
  // When the title part exists: attaches the text element (when given) to
  // its node "dmy_title_txt" in the follow mode "matrix" and shows it, then
  // plays the title part forward from its start and steps it once.
  static void PlayTitleIn(kxUiObject* text);
  // Plays the title part backward.
  static void PlayTitleOut();
  // True without a title part, or when its animation has ended or stopped.
  static bool IsTitleAnimDone();
  // Releases both file lists, the mode select's screen and the UI files of
  // the two select screen classes (the battle loading calls it).
  static void ReleaseSelectFiles();
  // The fighters the select screens mark until their main-mode panel is
  // cleared: the character ids 5, 13, 6, 18, 12 and 28.
  static bool IsMainModeChara(int32_t charaId);
  // False in the game modes 3, 4, 5, 6, 7, 8 and 16; otherwise true when
  // the main mode's unlock test for the character's code fails.
  static bool IsCharaLocked(int32_t charaId);
  // Stores the value into "btlSelResult" and pops the top scene.
  static void EndSelection(int32_t value);

  int32_t GetSelectionResult() const { return selectionResult_; }
  uint32_t GetStepFlags() const { return stepFlags_; }
  kxUiAnm* GetFramePart(int32_t index) const;
  kxFileLoadListForUi& GetCommonFiles() { return commonFiles_; }
  kxFileLoadListForUi& GetKeptFiles() { return keptFiles_; }

 protected:
  // The eight state operations, in table order.
  virtual void OnStateLoad(int32_t phase);
  virtual void OnStateExit(int32_t phase);
  virtual void OnStateChar(int32_t phase);
  virtual void OnStateStage(int32_t phase);
  virtual void OnStateNext(int32_t phase);
  virtual void OnStateBattle(int32_t phase);
  virtual void OnStateFadeIn(int32_t phase);
  virtual void OnStateFadeOut(int32_t phase);

 private:
  void ApplyModeSteps();
  void ApplyModeRules();
  void CreateFrame();
  void DeleteFrame();
  void ShowFrame(bool visible);
  void CheckFrame();
  void CtrlTask();
  void DrawTask();
  void ReleaseFileLists();

  kxFileLoadListForUi commonFiles_;
  kxFileLoadListForUi keptFiles_;
  int32_t selectionResult_ = 0;
  uint32_t stepFlags_ = 0xffffffffu;
  kxUiAnm* frameParts_[kPartCount] = {};
  kxUiObjectList frameElements_;
  int32_t stateAfterFade_ = 0;
  int32_t charSelectOpened_ = 0;
  int32_t frameCreated_ = 0;
};
