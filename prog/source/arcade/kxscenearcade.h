#pragma once
// The arcade mode's scenes. The arcade scene (4) owns the run
// (kxArcadeManager) while it lives: it preloads the result screen's files,
// then opens the arcade battle scene (5) and pops once that has ended. The
// arcade battle scene runs the character select (the battle selection,
// scene 20), builds the ladder and starts each of its eight battles through
// the battle root; the arcade result scene (6), which the battle end opens
// after each arcade battle, pays the battle's gold, shows the run's record
// after the last battle, grants the rewards it earned and returns to scene
// 5 after a win, or opens the end menu after a loss.

#include <cstdint>

#include "kxstatetablescene.h"

class kxArcadeManager;
class kxFileLoadListForUi;
class kxUiArcadeResult;
class kxUiDialogApp;

class kxSceneArcade : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 4;
  static constexpr const char* kPropName = "arcade_prop";
  static constexpr const char* kTutorialName = "btlselTutorial";
  static constexpr const char* kIconFile = "data/ui/arcade_icon/arcade_icon.tgbin";
  enum State : int32_t { kPreload = 0, kWait1 = 1, kWait2 = 2, kRun = 3, kPopArcade = 4, kStateCount = 5 };

  kxSceneArcade();
  ~kxSceneArcade() override;

  void Begin(const char* previousName) override;
  void End() override;

  // The living arcade scene, or null.
  static kxSceneArcade* GetInstance();
  // "btlselTutorial" in this scene's scope, bound to its tutorial bits.
  void RegisterTutorial();
  void RemoveTutorial();
  int32_t GetTutorialBits() const { return tutorialBits_; }

 private:
  static void PreloadState(kxStateTableScene* scene, int32_t phase);
  static void NextState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);

  kxArcadeManager* manager_ = nullptr;
  kxFileLoadListForUi* files_ = nullptr;
  int32_t tutorialBits_ = 0;
  int32_t begun_ = 0;
};

class kxSceneArcadeBattle : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 5;
  static constexpr int32_t kBattleSelectScene = 20;
  static constexpr int32_t kBattleRootScene = 16;
  static constexpr const char* kResultName = "arcade_result_prop";
  static constexpr const char* kVisitName = "btlselVisit";
  enum State : int32_t { kStart = 0, kCharSelect = 1, kBattles = 2, kEnd = 3, kPop = 4, kStateCount = 5 };

  kxSceneArcadeBattle();
  ~kxSceneArcadeBattle() override = default;

  void Begin(const char* previousName) override;
  void End() override;

  int32_t GetResult() const { return result_; }
  int32_t GetVisit() const { return visit_; }

 private:
  static void StartState(kxStateTableScene* scene, int32_t phase);
  static void CharSelectState(kxStateTableScene* scene, int32_t phase);
  static void BattlesState(kxStateTableScene* scene, int32_t phase);
  static void EndState(kxStateTableScene* scene, int32_t phase);
  static void PopState(kxStateTableScene* scene, int32_t phase);
  void StartBattle();

  int32_t result_ = 0;
  int32_t visit_ = 0;
  int32_t begun_ = 0;
};

class kxSceneArcadeResult : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 6;
  static constexpr int32_t kEndMenuScene = 11;
  static constexpr int32_t kRewardKindBattle = 0, kRewardKindReward = 10;
  static constexpr uint32_t kFadeTime = 750;
  enum State : int32_t {
    kStart = 0,
    kGold = 1,
    kResultScreen = 2,
    kRewards = 3,
    kSaveWon = 4,
    kFadeOut = 5,
    kSaveLost = 6,
    kEndMenu = 7,
    kStateCount = 8,
  };

  kxSceneArcadeResult();
  ~kxSceneArcadeResult() override;

  void Begin(const char* previousName) override;
  void End() override;

  // 2.0 with the duel setting's reward-bonus byte 1, else -1 (no bonus).
  static float GetRewardRate();
  // The amount times the reward rate (truncated) when there is one.
  static int32_t ApplyRewardRate(int32_t amount);
  // The text of the reward dialog of a reward row at a difficulty.
  static void FormatRewardText(int32_t requiredTopGrade, int32_t difficulty, char* out, int32_t size);
  // The difficulty's name text ("arcade_difficult_005" .. "_003").
  static const char* GetDifficultyTextId(int32_t difficulty);

  kxUiArcadeResult* GetResultScreen() const { return screen_; }
  kxUiDialogApp* GetDialog() const { return dialog_; }
  int32_t GetRewardRow() const { return rewardRow_; }

 private:
  static void StartState(kxStateTableScene* scene, int32_t phase);
  static void GoldState(kxStateTableScene* scene, int32_t phase);
  static void ResultScreenState(kxStateTableScene* scene, int32_t phase);
  static void RewardsState(kxStateTableScene* scene, int32_t phase);
  static void SaveWonState(kxStateTableScene* scene, int32_t phase);
  static void FadeOutState(kxStateTableScene* scene, int32_t phase);
  static void SaveLostState(kxStateTableScene* scene, int32_t phase);
  static void EndMenuState(kxStateTableScene* scene, int32_t phase);
  void DeleteScreen();
  void DeleteDialog();

  kxUiArcadeResult* screen_ = nullptr;
  kxUiDialogApp* dialog_ = nullptr;
  int32_t rewardRow_ = -1;
  int32_t begun_ = 0;
};
