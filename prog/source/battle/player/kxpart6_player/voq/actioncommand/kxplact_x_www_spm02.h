#pragma once
// The second special move of fighter WWW ("6voq_spm02"): refused while a
// pending cloud or one of the move's objects of the side is out, except
// for a support character.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_X_WWW;

class kxPlAct_X_WWW_SPM02 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_X_WWW_SPM02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_X_WWW_SPM02() override = default;
  bool IsExecutable(int32_t buttonKind) override;

  kxPlayer_X_WWW* voq;
};
