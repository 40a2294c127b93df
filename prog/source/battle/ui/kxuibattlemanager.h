#pragma once
// The battle HUD's manager and its per-side HUDs. This is the least form the
// skill objects need: each side's HUD shows its skill marker at a world
// position or hides it. The battle user interface fills in the rest.

#include <cstdint>

#include "math/zokxvector.h"

class kxUiBattleSideHud {
 public:
  void ShowSkillMarker(const zokxVector3& position) {
    skillMarkerShown_ = 1;
    skillMarkerPosition_ = position;
  }
  void HideSkillMarker() { skillMarkerShown_ = 0; }
  bool IsSkillMarkerShown() const { return skillMarkerShown_ != 0; }
  const zokxVector3& GetSkillMarkerPosition() const { return skillMarkerPosition_; }

 private:
  int32_t skillMarkerShown_ = 0;
  zokxVector3 skillMarkerPosition_;
};

class kxUiBattleManager {
 public:
  static constexpr int32_t kSideCount = 2;

  // The process's battle HUD, made on first use.
  static kxUiBattleManager* Get();

  // The HUD of side 0 or 1; null for another side.
  kxUiBattleSideHud* GetSideHud(int32_t side) { return side == 0 || side == 1 ? &huds_[side] : nullptr; }

 private:
  kxUiBattleSideHud huds_[kSideCount];
};
