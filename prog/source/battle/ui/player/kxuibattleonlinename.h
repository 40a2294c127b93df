#pragma once
// A side's online name plate: in an online duel it owns the plate object of
// the online screens (the player's platform name and, on this machine's
// side, the connection icon), hung on the side's life frame, and decides
// when it is drawn: not while a presentation direction runs nor during the
// round-end poses.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiNetBattleInfo;

class kxUiBattleOnlineName : public kxUiBattleObject {
 public:
  static constexpr int32_t kPlateCtrlPriority = 28;
  static constexpr int32_t kPlateDrawPriority = 115;
  static constexpr uint32_t kPlateTaskMask = 0xfffdfff4;
  // Directions under which the plates stand aside, in the order tested.
  static constexpr int32_t kHidingKinds[7] = {4, 5, 6, 19, 9, 13, 14};

  kxUiBattleOnlineName() = default;
  // Deleting the plate with its HUD deletes the plate object too.
  ~kxUiBattleOnlineName() override;

  // In an online duel: the plate object with its own tasks, set up on the
  // side's life frame with the side's player name. Offline nothing.
  void Build(int32_t side, kxUiObject* parent);
  // Switches the plate's drawing by the directions, then the screen step.
  void Ctrl() override;
  // The plate object goes first, then the parts.
  void ReleaseAll() override;
  // Passes z to the plate's icon and name; -z restores them.
  void AddDepthOffset(float z);

  int32_t GetSide() const { return side_; }
  kxUiNetBattleInfo* GetInfo() const { return info_; }
  // Whether the plate is drawn now.
  static bool IsPlateShown();

 private:
  void DeleteInfo();

  int32_t side_ = 0;
  kxUiNetBattleInfo* info_ = nullptr;
};
