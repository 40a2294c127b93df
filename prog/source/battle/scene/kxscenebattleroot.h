#pragma once
// The scene under which every battle of a mode runs (scene 16). A mode
// requests it; its first update opens the mode's set-up scene above it
// (battle select, rank-match settings, practice-wait settings, or the
// battle loading at once). The set-up, loading and battle scenes talk to
// each other through the shared objects it owns ("StageFileLoader",
// "UiLoader", "DuelReturnType", "BattleReloader", "btlRecord",
// "btlselTutorial"). When the battle chain has popped back to it, it reads
// the duel return type and decides where the player goes next. It keeps
// the battle record across repeated matches and the frame tasks every
// battle needs (camera judge, collision passes, skill objects).
//
// The load-retry scene (scene 12) reloads a duel for a retry.

#include <cstdint>

#include "kxscene.h"

class zokxFileLoadList;
class kxFileLoadListForUi;
class kxBattleLoadingCtrl;

// Wins, losses and streaks per side across repeated matches.
class kxBattleRecord {
 public:
  struct Side {
    int32_t battles = 0;
    int32_t kind1Count = 0;
    int32_t winStreak = 0;
    int32_t wins = 0;
    int32_t losses = 0;
    int32_t draws = 0;
    int32_t retries = 0;
  };

  // The previous record takes the current one, then `amount` is added:
  // kind 0 battles, 1 kind1Count, 2 winStreak, 3 wins and winStreak, 4
  // losses (streak 0), 5 draws (streak 0), 6 retries; other kinds or sides
  // change nothing.
  void Add(int32_t kind, int32_t side, int32_t amount);
  // The judge's match winner: 1 even, 2 side 0, 3 side 1; other values
  // change nothing. Both sides count one battle.
  void ApplyMatchResult(int32_t result);
  void AddRetry(int32_t side);
  // Both sides' records are zeroed at the battle root's next update.
  void RequestReset() { resetFlags[0] = resetFlags[1] = 1; }
  void Clear() { *this = kxBattleRecord{}; }

  Side current[2];
  Side previous[2];
  int32_t resetFlags[2] = {0, 0};
};

class kxSceneBattleRoot : public kxScene {
 public:
  static constexpr int32_t kSceneId = 16;
  static constexpr uint32_t kTaskMask = 0xfffdfffd;
  static constexpr int32_t kPushPassPriority = 31;
  static constexpr int32_t kAttackPassPriority = 35;
  static constexpr int32_t kSkillPriority = 44;

  // Scenes the root opens.
  static constexpr int32_t kLoadingScene = 13;
  static constexpr int32_t kBattleSelectScene = 20;
  static constexpr int32_t kRankMatchScene = 23;
  static constexpr int32_t kPracticeWaitScene = 24;
  static constexpr int32_t kModeSelectScene = 49;
  static constexpr int32_t kStaffRollScene = 81;
  static constexpr int32_t kTitleScene = 97;
  static constexpr int32_t kOfflineMenuScene = 98;

  kxSceneBattleRoot();
  ~kxSceneBattleRoot() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  // "btlRecord" of the running root, null when absent.
  static kxBattleRecord* GetBattleRecord();

  int32_t launched = 0;
  int32_t duelReturnType = 0;
  int32_t returnAux = 0;
  zokxFileLoadList* stageFiles;
  kxFileLoadListForUi* uiFiles;
  zokxFileLoadList* reloader;
  kxBattleRecord record;
  uint8_t btlselTutorial = 0;

 private:
  void ApplyPresetBattle();
  void ActOnReturnType();
};

// The load-retry scene (scene 12): loads the duel again through the battle
// loading control and replaces itself by the battle scene (the story
// mission in main-mode battles) once the loading has finished.
class kxSceneBattleLoadRetry : public kxScene {
 public:
  static constexpr int32_t kSceneId = 12;
  static constexpr int32_t kBattleScene = 8;
  static constexpr int32_t kStoryMissionScene = 85;

  ~kxSceneBattleLoadRetry() override;
  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  kxBattleLoadingCtrl* GetLoading() const { return loading_; }

 private:
  kxBattleLoadingCtrl* loading_ = nullptr;
  int32_t iconHidden_ = 0;
};

// True while practising and waiting for an online match (network manager
// wait state 2 with its waiting flag, duel mode 3).
bool kxIsPracticeWaitingOnline();
