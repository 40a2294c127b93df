#pragma once
// The main mode's root scene (82), entered from the mode select. It owns
// the mode's shared values and the mission table for as long as it lives,
// opens the board scene (89), sets up and starts the chosen panel's battle
// (16), and after the battle, by the story return type, shows the board
// again, fights the same panel again or shows the story demo (83). Leaving
// the board runs one automatic save and pops the scene.

#include <cstdint>

#include "kxstatetablescene.h"
#include "mode/story/kxduelsettingparam.h"

class kxFileLoadListForUi;

class kxSceneMainModeRoot : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 82;
  static constexpr int32_t kBoardScene = 89;
  static constexpr int32_t kBattleRootScene = 16;
  static constexpr int32_t kStoryDemoScene = 83;
  static constexpr int32_t kMainModeDuel = 2;
  static constexpr int32_t kBattleCountdown = 3;
  // The save's tutorial-shown numbers of the main mode's screens.
  static constexpr int32_t kIntroTutorial = 6, kRuleTutorial = 7, kSecretTutorial = 8, kRewardTutorial = 10;
  // The story return types a battle leaves.
  static constexpr int32_t kReturnToSelect = 1, kReturnStoryDemo = 3, kReturnRematch = 4;
  // Shared-object names.
  static constexpr const char* kSelResultName = "storySelResult";
  static constexpr const char* kReturnTypeName = "StoryReturnType";
  static constexpr const char* kShowTutorialName = "MainmodeShowTutorial";
  static constexpr const char* kRuleTutorialName = "MainmodeRuleShowTutorial";
  static constexpr const char* kSecretTutorialName = "MainmodeSecretShowTutorial";
  static constexpr const char* kBossTutorialName = "MainmodeBossShowTutorial";
  static constexpr const char* kRewardTutorialName = "MainmodeRewardShowTutorial";
  static constexpr const char* kBattleResultName = "MainmodeReturnBattleResult";
  enum State : int32_t {
    kLoad = 0,
    kLeave = 1,
    kBoard = 2,
    kUnused3 = 3,
    kPrepare = 4,
    kBattle = 5,
    kStoryDemo = 6,
    kUnused7 = 7,
    kAfterBattle = 8,
    kStateCount = 9,
  };

  kxSceneMainModeRoot();
  ~kxSceneMainModeRoot() override;
  void Begin(const char* previousName) override;
  void End() override;

  // Fills the duel parameters from the current panel: fighters, CPU level,
  // stage, rules and missions, empty support-item lists; clears the match
  // result and the story return type. False, and nothing set, when the
  // current board and panel name no panel.
  bool ConfigureMainModeBattle();

  // The story return type and the last battle's match result of the
  // running root scene; nothing (or 0) without one.
  static void SetStoryReturnType(int32_t type);
  static void SetMainModeMatchResult(int32_t result);
  static int32_t GetMainModeMatchResult();
  // The running root scene, null when the main mode is not running.
  static kxSceneMainModeRoot* GetRunning() { return running_; }

  int32_t GetStoryReturnType() const { return storyReturnType_; }
  int32_t GetSelResult() const { return storySelResult_; }
  const kxDuelSettingParam& GetMissionTable() const { return missions_; }
  // The shown-once values the screens read: 0 show tutorial, 1 rules,
  // 2 secret missions, 3 boss, 4 rewards, 5 the battle result bits.
  int32_t GetSharedInt(int32_t index) const { return index >= 0 && index < 6 ? ints_[index] : 0; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  static void BoardState(kxStateTableScene* scene, int32_t phase);
  static void PrepareState(kxStateTableScene* scene, int32_t phase);
  static void BattleState(kxStateTableScene* scene, int32_t phase);
  static void StoryDemoState(kxStateTableScene* scene, int32_t phase);
  static void AfterBattleState(kxStateTableScene* scene, int32_t phase);
  // Starts the battle of the current panel; without one the board shows
  // again.
  void StartBattle();

  static kxSceneMainModeRoot* running_;
  int32_t storySelResult_ = 0;
  int32_t matchResult_ = 0;
  int32_t storyReturnType_ = -1;
  int32_t countdown_ = 0;
  // "MainmodeShowTutorial", "MainmodeRuleShowTutorial",
  // "MainmodeSecretShowTutorial", "MainmodeBossShowTutorial",
  // "MainmodeRewardShowTutorial", "MainmodeReturnBattleResult".
  int32_t ints_[6] = {1, 1, 1, 0, 1, 0};
  kxDuelSettingParam missions_;
  kxFileLoadListForUi* files_ = nullptr;
  int32_t registered_ = 0;
};
