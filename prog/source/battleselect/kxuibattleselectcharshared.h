// What the two halves of the character select screen's code share: the
// duel's parameters, its mode and the screen's plain sounds.
#pragma once

#include <cstdint>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "sound/kxsndsys.h"

// The running duel's parameters; null before the duel manager exists.
inline kxDuelParam* CselDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

// The duel's mode, 0 without a duel manager.
inline int32_t CselMode() {
  const kxDuelParam* param = CselDuelParam();
  return param != nullptr ? param->GetMode() : 0;
}

// A plain sound of the screen on the default player.
inline void CselPlay(int32_t sound) {
  if (kxSndSys* snd = kxSndSys::GetInstance()) snd->Play(sound, -1);
}
