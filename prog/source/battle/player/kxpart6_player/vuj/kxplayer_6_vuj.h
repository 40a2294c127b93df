#pragma once
// The Stand fighter of character id 23. What stands here is what its HUD
// meter reads: the seal mask of its limbs (bits 1 and 2 are shown), and
// the lock the sd06c stage's creature puts on it ("LockGimmickQZ" sets it,
// "UnLockGimmickQZ" clears it). The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_6_VUJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_6_VUJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_6_VUJ() = default;

  void OnEvent(const kxEventRecord* event) override;

  int32_t sealMask = 0;
  int32_t gimmickLock = 0;
};
