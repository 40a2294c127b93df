#pragma once
// The team battle's scenes. The team battle scene (99) sets game mode 13
// and opens the battle root above itself, popping once the series is left.
// The set-up scene (100) runs between two bouts above the round end: it
// carries the winner's life and gauge over, keeps the incoming member from
// wearing the staying fighter's look, tears the finished bout down, loads
// the next member's files behind the loading percentage and keeps the
// loaded files for the next bout. The load scene (101) takes the battle
// scene's place for one full battle load and then opens a new battle. The
// result scene (102) shows the series' result, pays the gold against the
// computer, saves and asks whether to play again.

#include <cstdint>

#include "kxstatetablescene.h"

class kxBattleLoadingCtrl;
class kxDuelInput;
class kxUiBattleLoadingProgress;
class kxUiSelectWindowApp;
class kxUiTeamBattleResult;

class kxSceneTeamBattle : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 99;
  static constexpr int32_t kBattleRootScene = 16;
  enum State : int32_t { kStart = 0, kRun = 1, kPop = 4, kStateCount = 5 };

  kxSceneTeamBattle();
  void Begin(const char* previousName) override;
  void End() override;

 private:
  static void StartState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void PopState(kxStateTableScene* scene, int32_t phase);
};

class kxSceneTeamBattleSetup : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 100;
  static constexpr int32_t kBattleScene = 8;
  static constexpr int32_t kNextBoutReturnType = 13;
  enum State : int32_t { kStart = 0, kPrepare = 1, kLoad = 2, kPop = 3, kStateCount = 4 };
  enum Which : int32_t { kFighter = 0, kSupport = 1 };

  kxSceneTeamBattleSetup();
  ~kxSceneTeamBattleSetup() override;
  void Begin(const char* previousName) override;
  void End() override;

  // The colour the incoming record's fighter or support character wears
  // so that it does not look like the staying record's fighter or support
  // character: its own colour, or the first of 0-3 that differs from it
  // when the two would look alike.
  static int32_t FixColour(const kxDuelInput& incoming, const kxDuelInput& staying, int32_t which);
  // Under the winner-stays rule: the winner's life and gauge into its
  // record (as the team rules ask) and the incoming member's colours.
  static void CarryOverAndFixColours();

  kxBattleLoadingCtrl* GetLoading() const { return loading_; }

 private:
  static void StartState(kxStateTableScene* scene, int32_t phase);
  static void PrepareState(kxStateTableScene* scene, int32_t phase);
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void PopState(kxStateTableScene* scene, int32_t phase);
  void Release();

  kxBattleLoadingCtrl* loading_ = nullptr;
  kxUiBattleLoadingProgress* progress_ = nullptr;
};

class kxSceneTeamBattleLoad : public kxScene {
 public:
  static constexpr int32_t kSceneId = 101;
  static constexpr int32_t kBattleScene = 8;

  kxSceneTeamBattleLoad() = default;
  ~kxSceneTeamBattleLoad() override;
  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

 private:
  void Release();
  kxBattleLoadingCtrl* loading_ = nullptr;
  int32_t online_ = 0;
  int32_t iconHiding_ = 0;
  int32_t pushed_ = 0;
};

class kxSceneTeamBattleResult : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 102;
  static constexpr int32_t kSelectScene = 20;
  static constexpr int32_t kAgainReturnType = 5;
  static constexpr int32_t kRewardKind = 13;
  static constexpr uint32_t kFadeTime = 750;
  static constexpr const char* kScreenClass = "kxUiTeamBattleResult";
  enum State : int32_t {
    kLoad = 0,
    kScreen = 1,
    kGold = 2,
    kSave = 3,
    kChoice = 4,
    kFadeOut = 5,
    kStateCount = 6,
  };

  kxSceneTeamBattleResult();
  ~kxSceneTeamBattleResult() override;
  void Begin(const char* previousName) override;
  void End() override;

  // The series' gold: 0 unless side 0 is human against a CPU side 1; the
  // win or loss row of the battle result parameters by the bout wins.
  static int32_t CalcReward(bool* paid);

  kxUiTeamBattleResult* GetScreen() const { return screen_; }
  kxUiSelectWindowApp* GetWindow() const { return window_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void ScreenState(kxStateTableScene* scene, int32_t phase);
  static void GoldState(kxStateTableScene* scene, int32_t phase);
  static void SaveState(kxStateTableScene* scene, int32_t phase);
  static void ChoiceState(kxStateTableScene* scene, int32_t phase);
  static void FadeOutState(kxStateTableScene* scene, int32_t phase);
  void DeleteScreen();
  void DeleteWindow();

  kxUiTeamBattleResult* screen_ = nullptr;
  kxUiSelectWindowApp* window_ = nullptr;
  int32_t windowSeenOpen_ = 0;
};
