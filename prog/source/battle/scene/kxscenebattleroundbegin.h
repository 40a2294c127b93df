#pragma once
// The round call (scene 17): starts the next round in the judge, resets the
// timers and the fighters, calls the round with its overlay (fading in from
// the second round on) and, when the call is over, turns the fighters'
// input on and hands over to the running round (scene 19). In practice the
// pause opens at the round call until the player has seen it.

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiBattleRoundBegin;

class kxSceneBattleRoundBegin : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 17;
  static constexpr int32_t kRoundMainScene = 19;
  static constexpr int32_t kPauseScene = 15;
  static constexpr int32_t kPracticePauseValue = 14;
  static constexpr uint32_t kFadeTime = 750;
  static constexpr uint32_t kOverlayMask = 0xfffdfffd;
  enum State : int32_t { kRoundCall = 0, kFight = 1, kAfterPracticePause = 2 };

  kxSceneBattleRoundBegin();
  ~kxSceneBattleRoundBegin() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // The practice flags of the save data open the pause at this round call
  // unless the player has already been shown it.
  static bool ShouldOpenPracticePause(uint32_t flags);

  kxUiBattleRoundBegin* overlay = nullptr;
  int32_t cameraPlaced = 0;
  int32_t fadeStarted = 0;

 private:
  static void StateRoundCall(kxStateTableScene* scene, int32_t phase);
  static void StateFight(kxStateTableScene* scene, int32_t phase);
  static void StateAfterPause(kxStateTableScene* scene, int32_t phase);
  void DeleteOverlay();
};
