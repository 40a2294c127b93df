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

#include "battle/kxbattlerecord.h"
#include "kxscene.h"

class zokxFileLoadList;
class kxFileLoadListForUi;
class kxBattleLoadingCtrl;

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
