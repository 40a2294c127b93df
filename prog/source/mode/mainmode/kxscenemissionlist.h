#pragma once
// The rule list of the current main-mode panel (scene 47): a window titled
// "Missions" above the screen that opened it (the battle pause), listing the
// texts of the panel's battle rules ("No missions" when it has none). Outside a battle the decide key goes
// on, in a battle the cancel key closes it; once the window has closed the
// scene pops itself with the value 12, which tells the scene below that it
// returns from the rule list.

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiSelectWindowApp;

class kxSceneMissionList : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 47;
  static constexpr int32_t kPauseScene = 15;
  static constexpr int32_t kReturnValue = 12;
  static constexpr const char* kTitleId = "pausemenu_t018";
  static constexpr const char* kNoRulesId = "btl_s_mission_none";
  // Key-help presets: "MSG_Next" outside a battle, "MSG_Close" in one.
  static constexpr int32_t kNextPreset = 3, kClosePreset = 8;
  enum State : int32_t { kBuild = 0, kWait = 1, kLeave = 2, kStateCount = 3 };

  kxSceneMissionList();
  ~kxSceneMissionList() override;
  void Begin(const char* previousName) override;
  void End() override;

  kxUiSelectWindowApp* GetWindow() const { return window_; }
  int32_t IsInBattle() const { return inBattle_; }

 private:
  static void BuildState(kxStateTableScene* scene, int32_t phase);
  static void WaitState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  void BuildWindow();
  void DeleteWindow();

  kxUiSelectWindowApp* window_ = nullptr;
  int32_t inBattle_ = 0;
  int32_t seenOpen_ = 0;
};
