#pragma once
// Special move "Pppp01" of the fighter of id 35: once, while the move runs,
// it steers the projectile the fighter launched last (an arrow that homes
// late) by the strength of the move: the medium or the heavy set of its
// parameters gives the point the arrow turns toward and its turn rates; a
// light move only marks the arrow steered, and it flies on as launched.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_0_VUQ_SPM03 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  // The arrow kind that homes late.
  static constexpr int32_t kAfterHomingActor = 10;
  struct Steering {
    float targetW = 0.0f;
    float targetH = 0.0f;
    float halfW = 0.0f;
    float halfH = 0.0f;
    float rateInit = -1.0f;
    float rateScale = 0.0f;
  };

  kxPlAct_0_VUQ_SPM03(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // One steering step of the fighter's last projectile.
  void SteerProjectile();

  Steering medium;
  Steering heavy;
};
