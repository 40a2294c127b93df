#pragma once
// The pause of a running battle (scene 15): the game's pause scene with
// what a duel needs while it is paused: the pad that paused has sole use of
// the menu, the duel's update tasks stop (a block mask with bit 0) while
// drawing goes on, the voices and sounds pause; on closing the pads go back
// to the sides. Choices returned by the menu's sub-scenes take over a
// changed key configuration or input option.

#include <cstdint>

#include "mode/kxscenepause.h"

class kxSceneBattlePause : public kxScenePause {
 public:
  static constexpr int32_t kSceneId = 15;
  static constexpr uint32_t kPauseBlockBit = 0x1;
  // The shared-object name of the running battle pause.
  static constexpr const char* kRegistryName = "scene_battle_pause";

  bool IsForcedClose() override;
  void OnOpen() override;
  void OnClose() override;
  void OnLeaveBattle() override;
  // Kind 2: key configuration changed; 3: input option changed; 4, 14, 15
  // and 16 are not taken (false); any other kind true.
  bool ApplyReturnedChoice(int32_t kind) override;
  void SetReturnType(int32_t value) override;
  // The pause menu for the duel mode.
  int32_t GetMenuKind() override;
  static int32_t MenuKindForMode(int32_t mode);

  // The pads as the battle gives them to the sides, online modes included.
  static void AssignPadsAfterPause();
};
