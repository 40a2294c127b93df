#pragma once
// The current duel as the shell reads it: the duel's frame counter, its
// speed factor (1.0 normally, lower during slow motion) and, per
// side, the first entry's fighter and support character. The battle core
// fills it; until a battle runs the entries are empty.

#include <cstdint>

class kxPlayer;
class kxGameObject;

class kxDuelManager {
 public:
  static constexpr int32_t kSideCount = 2;

  struct SideEntry {
    kxPlayer* player = nullptr;
    kxGameObject* supportChara = nullptr;
  };

  kxDuelManager() = default;
  virtual ~kxDuelManager() = default;

  int32_t frameCounter = 0;
  float gameSpeedRate = 1.0f;
  SideEntry sides[kSideCount];
};
