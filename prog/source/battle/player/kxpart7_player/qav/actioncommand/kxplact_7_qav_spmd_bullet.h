#pragma once
// The bullet condition of the gunman's moves ("7qav_bullet"): "bulletL",
// "bulletM", "bulletH" and "bulletS" are the bullets a move needs at light,
// medium, heavy and style strength (the computer's choice of strength when
// it plays him, else the button). A support character shoots without
// bullets.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_7_QAV;

class kxPlAct_7_QAV_SPMD_BULLET : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_QAV_SPMD_BULLET(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                            const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // The bullets the strength (button 5, 6, 7, 9) needs.
  int32_t GetNeededBullets(int32_t button) const;

  int32_t bulletsLight = 0;
  int32_t bulletsMedium = 0;
  int32_t bulletsHeavy = 0;
  int32_t bulletsStyle = 0;
  kxPlayer_7_QAV* qav = nullptr;
};
