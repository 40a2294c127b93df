#pragma once
// The WEZ fighter's Ripple charge as a special move (kind "Jjjj01"): the
// charging poses of the Ripple style's own action, started from a move's
// command rather than the style button, never as a cancel of a normal
// attack.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer_ripple/kxplact_style_ripple.h"

class kxPlAct_3_WEZ_Style : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_WEZ_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlAct_Style_Ripple charge;
};
