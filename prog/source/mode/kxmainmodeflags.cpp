#include "mode/kxmainmodeflags.h"

#include <cstring>

bool kxMainModeFlags::IsCharaUnlocked(const kxSaveData* /*saveData*/, const char* /*code*/) { return true; }

uint8_t* kxMainMode::GetBattleBlock() {
  static uint8_t block[kBattleBlockSize] = {};
  return block;
}

void kxMainMode::ClearBattleBlock() { std::memset(GetBattleBlock(), 0, kBattleBlockSize); }
