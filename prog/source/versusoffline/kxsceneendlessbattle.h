#pragma once
// The endless battle's scenes. The endless battle scene (103) resets the
// duel setting for game mode 5 with a CPU side 1, keeps the arcade icon
// loaded and opens the battle root above itself, popping once the run is
// over. The set-up scene (104), which the battle selection opens before
// each battle, starts a run when none is under way and puts the next
// opponent into side 1. The result scene (105) counts a won battle and
// returns to the battle, or ends the run: the result screen with the bout
// history, the payout of the gold collected, the ten-win bonus and the
// auto save, then back to scene 103.

#include <cstdint>

#include "kxstatetablescene.h"

class kxFileLoadListForUi;
class kxUiEndlessBattleResult;

class kxSceneEndlessBattle : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 103;
  static constexpr int32_t kBattleRootScene = 16;
  static constexpr const char* kIconFile = "data/ui/arcade_icon/arcade_icon.tgbin";
  enum State : int32_t { kLoad = 0, kRun = 1, kPop = 2, kStateCount = 3 };

  kxSceneEndlessBattle();
  ~kxSceneEndlessBattle() override;
  void Begin(const char* previousName) override;
  void End() override;

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void PopState(kxStateTableScene* scene, int32_t phase);

  kxFileLoadListForUi* files_ = nullptr;
};

class kxSceneEndlessBattleSetup : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 104;
  kxSceneEndlessBattleSetup();
  void Begin(const char* previousName) override;
  void End() override;

 private:
  static void StepState(kxStateTableScene* scene, int32_t phase);
  static void SetUpState(kxStateTableScene* scene, int32_t phase);
  static void PopState(kxStateTableScene* scene, int32_t phase);
};

class kxSceneEndlessBattleResult : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 105;
  static constexpr int32_t kBattleScene = 8;
  static constexpr int32_t kContinueReturnType = 15;
  static constexpr int32_t kPayoutKind = 14, kBonusKind = 15;
  static constexpr const char* kScreenClass = "kxUiEndlessBattleResult";
  static constexpr uint32_t kFadeTime = 750;
  enum State : int32_t {
    kLoad = 0,
    kCount = 1,
    kScreen = 2,
    kPayout = 3,
    kBonus = 4,
    kSave = 5,
    kFadeOut = 6,
    kStateCount = 7,
  };

  kxSceneEndlessBattleResult();
  ~kxSceneEndlessBattleResult() override;
  void Begin(const char* previousName) override;
  void End() override;

  // 2.0 with the duel setting's reward-bonus byte 1, else -1 (no bonus).
  static float GetRewardRate();
  // The gold of the run's end: the payout of the collected gold and the
  // bonus of every ten wins, each with the reward rate applied.
  static int32_t CalcPayout(int32_t collected);
  static int32_t CalcBonus(int32_t wins);

  kxUiEndlessBattleResult* GetScreen() const { return screen_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void CountState(kxStateTableScene* scene, int32_t phase);
  static void ScreenState(kxStateTableScene* scene, int32_t phase);
  static void PayoutState(kxStateTableScene* scene, int32_t phase);
  static void BonusState(kxStateTableScene* scene, int32_t phase);
  static void SaveState(kxStateTableScene* scene, int32_t phase);
  static void FadeOutState(kxStateTableScene* scene, int32_t phase);
  void DeleteScreen();

  kxUiEndlessBattleResult* screen_ = nullptr;
};
