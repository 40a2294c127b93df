#pragma once
// The fighter of character id 20, who trades bodies with its Stand while
// its Zovidad runs. What stands here is what other fighters read of it:
// whether Zovidad is on.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_5_ZUJ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_5_ZUJ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_5_ZUJ() = default;

  int32_t zovidadActive = 0;
};
