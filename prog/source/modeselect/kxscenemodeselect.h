#pragma once
// The mode select (scene 49): the game's main menu between the title and
// every mode. It loads its screen's files, fades the screen in over the
// common menu, waits for the player's choice and enters the chosen mode's
// scene above itself (customisation, gallery and options without a fade),
// or pops back to the boot root on cancel and quit. Whenever it is the top
// scene again it rebuilds the screen with the cursor on the mode just left.
// A pending lobby join goes through the network check straight to online
// play.

#include <cstdint>
#include <deque>
#include <string>

#include "kxstatetablescene.h"

class kxUiModeSelect;

class kxSceneModeSelect : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 49;
  static constexpr int32_t kBootRootScene = 27;
  static constexpr int32_t kOnlineScene = 61;
  static constexpr uint32_t kFadeTime = 750;
  static constexpr const char* kOnlineMissionName = "ModeSelectMoveOnlineMission";
  enum State : int32_t { kLoad = 0, kFadeIn = 1, kMenu = 2, kLeaving = 3, kAway = 4, kInvitation = 5, kStateCount = 6 };

  kxSceneModeSelect();
  ~kxSceneModeSelect() override;

  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // The living mode select, or null.
  static kxSceneModeSelect* GetInstance();
  // While a mode select lives: its screen and its screen class's files go;
  // both are made again when it is shown.
  static void ReleaseScreen();

  kxUiModeSelect* GetScreen() const { return screen_; }
  int32_t GetChosenScene() const { return chosenScene_; }
  int32_t GetRememberedCursor() const { return cursor_; }
  int32_t GetFadeOnReturn() const { return fadeOnReturn_; }
  int32_t GetOnlineMissionRequest() const { return onlineMission_; }
  // A localized text shown when the screen is built next.
  void PushMessage(const std::string& text) { messages_.push_back(text); }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void FadeInState(kxStateTableScene* scene, int32_t phase);
  static void MenuState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  static void AwayState(kxStateTableScene* scene, int32_t phase);
  static void InvitationState(kxStateTableScene* scene, int32_t phase);
  void BuildScreen();
  void DeleteScreen();

  int32_t chosenScene_ = 0;
  kxUiModeSelect* screen_ = nullptr;
  int32_t cursor_ = 0;
  int32_t fadeOnReturn_ = 1;
  int32_t firstDisplay_ = 1;
  int32_t onlineMission_ = 0;
  std::deque<std::string> messages_;
  int32_t begun_ = 0;
};
