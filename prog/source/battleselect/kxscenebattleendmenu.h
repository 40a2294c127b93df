#pragma once
// The battle end menu (scene 11) of the offline battles: a selection
// window whose rows follow the game mode (battle again, back to the
// selection, leave, the main mode's and the campaign's rows), a yes/no
// question where a row needs one, then a quick fade and the choice written
// into "DuelReturnType" ("StoryReturnType", "MainmodeReturnBattleResult"
// in the main mode) before the stack pops to the scene that handles it.

#include <cstdint>

#include "kxstatetablescene.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxfileloadlistforui.h"

class kxUiSelectWindowApp;

// One row of the menu: its text, its help text (or none) and its value.
struct kxBattleEndMenuRow {
  const char* text;
  const char* help;
  int32_t value;
};

class kxBattleEndMenu : public kxUiCmnBase {
 public:
  static constexpr uint32_t kWindowTaskMask = 0xfffdfff4u;
  enum Kind : int32_t { kKindDefault = 0, kKindMainMode = 2, kKindStory = 3, kKindArcade = 4, kKindCampaign = 5 };
  enum Step : int32_t { kStepIdle = 0, kStepBuild = 1, kStepChoose = 2, kStepFinish = 12 };

  kxBattleEndMenu(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                  int32_t drawPriority, uint32_t drawMask);
  ~kxBattleEndMenu() override;

  // Makes the window, reads the humans and the mode's menu kind, step 1.
  void Setup();
  // Builds the item list again (the scene is entered once more).
  void Rebuild();
  void Ctrl() override;
  bool IsClosed() const override { return done_ != 0; }
  int32_t GetMenuResult() const { return result_; }

  // The rows of a kind (the default kind takes the short table when the
  // play kind is 4) and the question a value asks (null: none).
  static const kxBattleEndMenuRow* GetRows(int32_t kind, int32_t* count);
  static const char* GetQuestion(int32_t value, bool arcade);

  int32_t GetKind() const { return kind_; }
  int32_t GetStep() const { return step_; }
  bool HasSeveralHumans() const { return severalHumans_ != 0; }
  const char* GetAskedQuestion() const { return asked_; }
  kxUiSelectWindowApp* GetWindow() const { return window_; }
  // Drops the window (a menu without one finishes at once with -1).
  void DeleteWindow();

 protected:
  // The window takes the input; the screen itself answers no button.
  void OnOpen() override {}

 private:
  void BuildItems();
  void OpenWindow();
  // The window's answer once it has opened and closed again: the decided
  // row (negative after a cancel); kNoAnswer while it has not.
  static constexpr int32_t kNoAnswer = -100;
  int32_t TakeAnswer();

  int32_t kind_ = kKindDefault;
  int32_t active_ = 0;
  int32_t done_ = 0;
  int32_t result_ = -1;
  int32_t step_ = kStepIdle;
  kxUiSelectWindowApp* window_ = nullptr;
  const kxBattleEndMenuRow* rows_ = nullptr;
  int32_t rowCount_ = 0;
  int32_t severalHumans_ = 0;
  int32_t savedCursor_ = 0;
  int32_t savedWindowRow_ = 0;
  int32_t windowSeenOpen_ = 0;
  const char* asked_ = nullptr;
};

class kxSceneBattleEndMenu : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 11;
  static constexpr uint32_t kFadeTime = 750;
  static constexpr int32_t kMusicSituation = 18;

  kxSceneBattleEndMenu();
  ~kxSceneBattleEndMenu() override;
  void Begin(const char* previousName) override;
  void End() override;
  // With a scene-change parameter of one value: the rows are built again
  // and the menu opens again.
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxBattleEndMenu* GetMenu() const { return menu_; }
  // Writes what a result asks for and gives the scene the stack pops to.
  static int32_t ApplyResult(int32_t result);

 private:
  static void StateLoad(kxStateTableScene* scene, int32_t phase);
  static void StateWait(kxStateTableScene* scene, int32_t phase);
  static void StateMenu(kxStateTableScene* scene, int32_t phase);
  static void StateLeave(kxStateTableScene* scene, int32_t phase);

  kxFileLoadListForUi files_;
  kxBattleEndMenu* menu_ = nullptr;
};
