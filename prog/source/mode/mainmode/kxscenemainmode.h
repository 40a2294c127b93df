#pragma once
// The main-mode board scene (89), run above the main-mode root. It loads
// and opens the board screen, shows the main-mode tutorial, hands a chosen
// panel to the scenario select and, once the battle is confirmed or the
// player leaves, tells the root through "storySelResult" (1 fight, 2
// leave) and pops.

#include <cstdint>

#include "kxstatetablescene.h"

class kxFileLoadListForUi;
class kxUiMainMode;
class kxUiStorySelectScenario;
class kxUiTutorial;

class kxSceneMainMode : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 89;
  static constexpr const char* kBoardClass = "kxUiMainMode";
  static constexpr const char* kSelectClass = "kxUiStorySelectScenario";
  static constexpr const char* kTutorialName = "MAIN_MODE";
  static constexpr int32_t kIntroTutorial = 6;
  static constexpr uint32_t kLeaveFadeTime = 750;
  enum State : int32_t {
    kLoad = 0,
    kOpen = 1,
    kTutorial = 2,
    kBoard = 3,
    kSelectLoad = 4,
    kSelect = 5,
    kClose = 6,
    kLeave = 7,
    kStateCount = 8,
  };
  enum Result : int32_t { kFight = 1, kLeaveMode = 2 };

  kxSceneMainMode();
  ~kxSceneMainMode() override;
  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiMainMode* GetBoard() const { return board_; }
  kxUiStorySelectScenario* GetSelect() const { return select_; }
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  int32_t GetResultToReport() const { return result_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void OpenState(kxStateTableScene* scene, int32_t phase);
  static void TutorialState(kxStateTableScene* scene, int32_t phase);
  static void BoardState(kxStateTableScene* scene, int32_t phase);
  static void SelectLoadState(kxStateTableScene* scene, int32_t phase);
  static void SelectState(kxStateTableScene* scene, int32_t phase);
  static void CloseState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  void DeleteSelect();
  void DeleteTutorial();

  kxFileLoadListForUi* files_ = nullptr;
  kxUiMainMode* board_ = nullptr;
  kxUiStorySelectScenario* select_ = nullptr;
  kxUiTutorial* tutorial_ = nullptr;
  int32_t straightToSelect_ = 0;
  int32_t result_ = kLeaveMode;
  int32_t returningFromSelect_ = 0;
  int32_t openStep_ = 0;
};
