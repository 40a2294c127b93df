#pragma once
// The offline tournament's scenes. The tournament scene (106) sets game
// mode 14 and opens the battle root above itself, popping back to the
// offline battle menu once the root has gone. The bracket scene (107),
// which the battle selection opens before every battle of the tournament,
// draws the bracket on its first visit and books the battle just played on
// every later one (a drawn battle goes to a side chosen at random), then
// shows the bracket screen until a battle is set up, the tournament is
// left or played again.

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiTournamentBattleTable;

class kxSceneTournamentBattle : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 106;
  static constexpr int32_t kBattleRootScene = 16;
  static constexpr int32_t kGameMode = 14;
  enum State : int32_t { kStart = 0, kRun = 1, kPop = 2, kStateCount = 3 };

  kxSceneTournamentBattle();
  void Begin(const char* previousName) override;
  void End() override;

 private:
  static void StartState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void PopState(kxStateTableScene* scene, int32_t phase);
};

class kxSceneTournamentBattleTable : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 107;
  static constexpr const char* kScreenClass = "kxUiTournamentBattleTable";
  static constexpr uint32_t kFadeTime = 6000;
  enum State : int32_t { kLoad = 0, kScreen = 1, kSave = 2, kFadeOut = 3, kStateCount = 4 };

  kxSceneTournamentBattleTable();
  ~kxSceneTournamentBattleTable() override;
  void Begin(const char* previousName) override;
  void End() override;

  // The battle just played into the bracket: the judge's match winner, or
  // a side drawn from the duel's generator when the battle was drawn.
  static void BookPlayedBattle();

  kxUiTournamentBattleTable* GetScreen() const { return screen_; }
  int32_t GetResult() const { return result_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void ScreenState(kxStateTableScene* scene, int32_t phase);
  static void SaveState(kxStateTableScene* scene, int32_t phase);
  static void FadeOutState(kxStateTableScene* scene, int32_t phase);
  void DeleteScreen();

  kxUiTournamentBattleTable* screen_ = nullptr;
  int32_t result_ = 0;
  int32_t loading_ = 0;
};
