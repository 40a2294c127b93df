#pragma once
// The battle loading scene (scene 13): between the selection and the
// battle. It starts the battle data load, shows the versus screen (the
// introductory battle: the plain percentage), plays the versus call, and
// once the load is done and the screen has faded out replaces itself with
// the battle scene (8), in main-mode battles with the story mission menu
// (85), which opens the battle.
// Online it leaves at once when the peer is gone.

#include <cstdint>

#include "kxstatetablescene.h"
#include "ui/kxfileloadlistforui.h"

class kxBattleLoadingCtrl;
class kxUiCmnBase;

class kxSceneBattleLoading : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 13;
  static constexpr int32_t kBattleScene = 8;
  static constexpr int32_t kStoryMissionScene = 85;
  static constexpr int32_t kVersusSound = 14;
  static constexpr int32_t kMusicSituation = 46;
  static constexpr uint32_t kFadeTime = 1500;
  static constexpr int32_t kPathSize = 64;
  // The duel mode of the main mode's story battles.
  static constexpr int32_t kStoryMode = 2;

  enum State : int32_t { kStateLoad = 0, kStateFadeIn = 1, kStateWait = 2, kStateUnused = 3, kStateLeave = 4 };

  kxSceneBattleLoading();
  ~kxSceneBattleLoading() override;
  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  // Starts the select music, except before the introductory battle.
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // The progress in percent (0-100) of the running battle loading, 0 when
  // scene 13 is not on the stack.
  static int32_t GetProgress();

  // Told when the introductory battle is about to start (the title scene
  // installs it); null removes it.
  using IntroBattleNotifier = void (*)();
  static void SetIntroBattleNotifier(IntroBattleNotifier notifier);
  // Told once when a file of the introductory battle cannot load (the game
  // has named it and goes back to the title); null removes it.
  static void SetIntroBattleFailedNotifier(IntroBattleNotifier notifier);

  kxBattleLoadingCtrl* GetLoading() const { return loading_; }
  kxUiCmnBase* GetScreen() const { return screen_; }
  kxFileLoadListForUi& GetFiles() { return files_; }
  bool IsIntroBattle() const { return intro_ != 0; }
  bool IsStoryBattle() const { return story_ != 0; }
  // A story battle loaded and waiting for the player to go on.
  bool IsWaitingForPlayer() const { return nextShown_ != 0; }

 private:
  static void StateLoad(kxStateTableScene* scene, int32_t phase);
  static void StateFadeIn(kxStateTableScene* scene, int32_t phase);
  static void StateWait(kxStateTableScene* scene, int32_t phase);
  static void StateUnused(kxStateTableScene* scene, int32_t phase);
  static void StateLeave(kxStateTableScene* scene, int32_t phase);
  void AddFiles();
  void DeleteScreen();
  bool IsPeerLost() const;

  kxUiCmnBase* screen_ = nullptr;
  kxBattleLoadingCtrl* loading_ = nullptr;
  kxFileLoadListForUi files_;
  int32_t leaveCountdown_ = 0;
  int32_t online_ = 0;
  int32_t arcade_ = 0;
  int32_t intro_ = 0;
  int32_t ranked_ = 0;
  int32_t story_ = 0;
  int32_t nextShown_ = 0;
  int32_t begun_ = 0;
};
