#pragma once
// The arcade run as the battle setup reads it: the index of the battle
// being fought and the number of battles of the ladder. The arcade scene
// installs the run while it lives; null outside the arcade.

#include <cstdint>

class kxArcadeManager {
 public:
  static kxArcadeManager* GetInstance();
  // Null removes the run.
  static void SetInstance(kxArcadeManager* manager);

  int32_t GetBattleIndex() const { return battleIndex; }
  int32_t GetBattleCount() const { return battleCount; }

  // The battle being fought (0 the first, -1 none yet) of battleCount.
  int32_t battleIndex = -1;
  int32_t battleCount = 8;
};
