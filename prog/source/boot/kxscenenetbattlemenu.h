#pragma once
// The online versus menus (scene 52). It loads the menus' files and sound
// set, makes the menu manager and its screens, starts the menu music, sends
// the player through the pre-process scene (53) first and then follows the
// manager's current screen code: -2 starts the match (result 2, written by
// the manager), -4 leaves online play through the shutdown scene, -5 goes to
// training (result 3). A pre-process that failed (its pop carries a helper
// parameter of 1) ends the scene as well. While the code names a screen this
// program does not have, the menu waits on it; the cancel button still
// leaves, so the player is never stuck on an empty menu.

#include <cstdint>

#include "kxstatetablescene.h"

class kxFileLoadListForUi;

class kxSceneNetBattleMenu : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 52;
  static constexpr int32_t kPreProcessScene = 53;
  static constexpr int32_t kSoundSet = 11;
  static constexpr uint32_t kFadeTime = 1500;
  // The screen classes whose file lists hold the menus' files.
  static constexpr const char* kFileClasses[] = {"VSOnline::kxUiSelectMatch", "VSOnline::kxUiRanking"};
  enum State : int32_t {
    kLoad = 0,
    kPreProcess = 1,
    kReturnToMenu = 2,
    kMenus = 3,
    kMatch = 5,
    kShutdown = 6,
    kTraining = 7,
    kEnd = 8,
    kStateCount = 9,
  };

  kxSceneNetBattleMenu();
  ~kxSceneNetBattleMenu() override;

  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxFileLoadListForUi* GetUiFiles() const { return uiFiles_; }

  // The menu's music once its files are in: what the sound system holds
  // decides (the main menus' music stops, the online menu's starts).
  static void StartMenuMusic();

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void PreProcessState(kxStateTableScene* scene, int32_t phase);
  static void ReturnToMenuState(kxStateTableScene* scene, int32_t phase);
  static void MenusState(kxStateTableScene* scene, int32_t phase);
  static void MatchState(kxStateTableScene* scene, int32_t phase);
  static void ShutdownState(kxStateTableScene* scene, int32_t phase);
  static void TrainingState(kxStateTableScene* scene, int32_t phase);
  static void EndState(kxStateTableScene* scene, int32_t phase);
  void ReleaseFiles();

  kxFileLoadListForUi* uiFiles_ = nullptr;
  int32_t popRequested_ = 0;
};
