#pragma once
// The offline battle menu scene (98): loads the menu screen's files, fades
// the menu in, waits until the player has chosen (or left), fades out and
// goes to the chosen mode's scene (the battle root for a free battle, the
// team battle or the tournament), or back when the menu was left. Returning
// from a mode runs Begin again, so the menu is rebuilt with the cursor on
// the mode just played.

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiOfflineBattleMenu;

class kxSceneOfflineBattleMenu : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 98;
  static constexpr const char* kScreenClass = "kxUiOfflineBattleMenu";
  static constexpr uint32_t kFadeTime = 750;
  enum State : int32_t { kLoad = 0, kFadeIn = 1, kMenu = 2, kFadeOut = 3, kStateCount = 4 };

  kxSceneOfflineBattleMenu();
  ~kxSceneOfflineBattleMenu() override;

  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // The menu item the cursor starts on after a mode of this game mode.
  static int32_t CursorForMode(int32_t gameMode);
  // 1 unless the save data turns tutorial pages off or has shown the
  // offline versus tutorial.
  static int32_t IsTutorialWanted();

  kxUiOfflineBattleMenu* GetScreen() const { return screen_; }
  int32_t GetNextScene() const { return nextScene_; }
  int32_t GetTutorialWanted() const { return tutorialWanted_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void FadeInState(kxStateTableScene* scene, int32_t phase);
  static void MenuState(kxStateTableScene* scene, int32_t phase);
  static void FadeOutState(kxStateTableScene* scene, int32_t phase);
  void CreateScreen();
  void DeleteScreen();

  kxUiOfflineBattleMenu* screen_ = nullptr;
  int32_t nextScene_ = 0;
  int32_t tutorialWanted_ = 1;
  int32_t begun_ = 0;
  int32_t justBegun_ = 0;
  // 1 while the auto save asked for on the way back to the mode select
  // runs above this scene.
  int32_t saving_ = 0;
};
