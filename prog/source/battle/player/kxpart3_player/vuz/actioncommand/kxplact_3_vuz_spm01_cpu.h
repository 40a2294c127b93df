#pragma once
// Special move "3vuz_spm01_cpu": the computer's bullets. Once its
// pattern's keep time has passed the bullets appear, and from the next
// frame on the fire move is requested until it starts; a move whose
// request keeps failing falls when its animation ends.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_SPM01_CPU : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_SPM01_CPU(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_3_VUZ* vuz = nullptr;
  int32_t fireDecided = 0;
  int32_t bulletsSpawned = 0;
};
