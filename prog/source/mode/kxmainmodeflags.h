#pragma once
// What the battle setup asks of the main mode: the unlock test of a
// character by the main mode's panels, and the battle block the main mode
// hands to its battles. Until the main mode's board is played every
// character counts as unlocked.

#include <cstdint>

class kxSaveData;

class kxMainModeFlags {
 public:
  // True when the character of `code` is unlocked by the main mode's
  // panels of the save data (true for every code while the board has no
  // panel rows).
  static bool IsCharaUnlocked(const kxSaveData* saveData, const char* code);
};

class kxMainMode {
 public:
  static constexpr int32_t kBattleBlockSize = 1024;

  // Sets the main mode's 1,024-byte battle block to zero.
  static void ClearBattleBlock();
  static uint8_t* GetBattleBlock();
};
