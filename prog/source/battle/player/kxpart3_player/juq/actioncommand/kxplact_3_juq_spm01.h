#pragma once
// The JUQ shot steered by the button (kind "3juq_spm01"): the projectile it
// fires (a late-homing arrow) flies on plainly, stops rising for the medium
// button on the ground, or in the air homes on the bone of the fighter's
// last placed skill start for the heavy button; the light button in the air
// ends the loop. A kind-17 motion event ends the loop and the projectile.
// Its end also ends the power-up.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"

class kxPlayer_3_JUQ;

class kxPlAct_3_JUQ_SPM01 : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr uint32_t kHashes[8] = {0x067347A1u, 0x3FEFFA52u, 0x54B81312u, 0x66912104u,
                                          0x7974608Cu, 0x904CAB90u, 0xC94C7CDDu, 0xDA480A01u};
  static constexpr int32_t kAfterHomingActor = 10;

  kxPlAct_3_JUQ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  int32_t UpdateSt(int32_t argument) override;

  // One steering step of the projectile (before the move's own step).
  void SteerProjectile();

  kxPlayer_3_JUQ* juq;
  int32_t projectileId = -1;
};
