#pragma once
// The pause of a running battle (scene 15): the game's pause scene with
// what a duel needs while it is paused: the pad that paused has sole use of
// the menu, the duel's update tasks stop (a block mask with bit 0) while
// drawing goes on, the voices and sounds pause; on closing the pads go back
// to the sides. Choices returned by the menu's sub-scenes take over a
// changed key configuration or input option.

#include <cstdint>

#include "mode/pause/kxscenepause.h"

class kxSceneBattlePause : public kxScenePause {
 public:
  static constexpr int32_t kSceneId = 15;
  static constexpr uint32_t kPauseBlockBit = 0x1;

  int32_t IsBusy() override;
  void OnPauseBegin() override;
  void OnPauseEnd() override;
  void OnLeaveMenu() override;
  // Value 2: key configuration changed; 3: input option changed; 4, 14, 15
  // and 16 are not taken (0); any other value 1.
  int32_t AcceptReturnValue(int32_t value) override;
  void SetReturnType(int32_t kind) override;
  // The pause menu for the duel mode.
  int32_t GetMenuKind() override;
  static int32_t MenuKindForMode(int32_t mode);

  // The pads as the battle gives them to the sides, online modes included.
  static void AssignPadsAfterPause();
  // Gives the pause its answers about the running duel (the application
  // does at start-up); Remove takes them back.
  static void InstallDuelHooks();
  static void RemoveDuelHooks();
};
