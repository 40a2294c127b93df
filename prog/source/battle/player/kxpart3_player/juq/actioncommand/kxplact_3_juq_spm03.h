#pragma once
// The JUQ special move (kind "3juq_spm03") that can start only while the
// fighter's side has no usable partner hiding object, no partner and no
// reflector out.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_3_JUQ_SPM03 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_JUQ_SPM03(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool IsExecutable(int32_t buttonKind) override;
};
