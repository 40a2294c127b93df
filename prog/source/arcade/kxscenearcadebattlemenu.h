#pragma once
// The arcade battle menu scene (108): loads the menu screen's files, fades
// the menu in, waits until the player has chosen arcade or endless battle
// (or left), fades out and goes to the chosen scene (4 or 103), or back on
// cancel. Returning from a mode runs Begin again, so the menu is rebuilt,
// with the cursor on endless battle after an endless run.

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiArcadeBattleMenu;

class kxSceneArcadeBattleMenu : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 108;
  static constexpr const char* kScreenClass = "kxUiArcadeBattleMenu";
  static constexpr uint32_t kFadeTime = 750;
  enum State : int32_t { kLoad = 0, kFadeIn = 1, kMenu = 2, kFadeOut = 3, kStateCount = 4 };

  kxSceneArcadeBattleMenu();
  ~kxSceneArcadeBattleMenu() override;

  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // 0 when the save data turns tutorials off or has shown the arcade
  // tutorial, else 1.
  static int32_t IsTutorialWanted();

  kxUiArcadeBattleMenu* GetScreen() const { return screen_; }
  int32_t GetNextScene() const { return nextScene_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void FadeInState(kxStateTableScene* scene, int32_t phase);
  static void MenuState(kxStateTableScene* scene, int32_t phase);
  static void FadeOutState(kxStateTableScene* scene, int32_t phase);
  void CreateScreen();
  void DeleteScreen();

  kxUiArcadeBattleMenu* screen_ = nullptr;
  int32_t nextScene_ = 0;
  int32_t begun_ = 0;
  int32_t justBegun_ = 0;
  // 1 while the auto save asked for on the way back to the mode select
  // runs above this scene.
  int32_t saving_ = 0;
};
