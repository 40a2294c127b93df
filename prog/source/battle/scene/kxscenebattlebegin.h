#pragma once
// The fighters' entrance (scene 9): each side's entrance action in the
// order the battle-start speaking line gives, skippable with the skip
// button, then the ready state that fades in and starts the battle HUD.
// Its state machine runs in its own frame task
// "kxSceneBattleBegin::UpdateState"; its Update only hands over to the
// match loop (scene 14) once the entrance is done.

#include <cstdint>

#include "kxstatetablescene.h"

class kxSceneBattleBegin : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 9;
  static constexpr int32_t kNextScene = 14;
  static constexpr int32_t kStatePriority = 20;
  static constexpr uint32_t kTaskMask = 0xfffdfffd;
  static constexpr uint32_t kFadeTime = 750;
  static constexpr uint32_t kSkipBit = 0x8;
  enum State : int32_t { kBoth = 0, kSide0 = 1, kSide1 = 2, kSkipped = 3, kReady = 4 };

  kxSceneBattleBegin();
  ~kxSceneBattleBegin() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // The frame task: the current state's frame phase.
  void UpdateState();
  // One side's entrance (-1 both); answers whether it is done.
  bool UpdateEntrance(int32_t phase, int32_t side);
  // The skip button of the pads that may skip this frame.
  static bool IsSkipPressed();

  int32_t firstSpeaker = 0;
  int32_t holdFrames = -1;
  int32_t entranceDone = 0;
  int32_t battleUiStarted = 0;

 private:
  static void StateBoth(kxStateTableScene* scene, int32_t phase);
  static void StateSide0(kxStateTableScene* scene, int32_t phase);
  static void StateSide1(kxStateTableScene* scene, int32_t phase);
  static void StateSkipped(kxStateTableScene* scene, int32_t phase);
  static void StateReady(kxStateTableScene* scene, int32_t phase);
  int32_t ended_ = 0;
  // Whether the online control held the last frame's state step: the
  // control answers once a frame, so the scene's own update goes by it.
  int32_t held_ = 0;
};
