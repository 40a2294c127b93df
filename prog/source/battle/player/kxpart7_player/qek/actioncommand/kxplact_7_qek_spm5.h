#pragma once
// The riding two-ball move (key "7qek_habitSpm05"): it keeps the facing it
// started with.

#include <cstdint>

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_specialmove_horseback.h"

class kxPlayer_7_QEK;

class kxPlAct_7_QEK_SPM5 : public kxPlAct_SpecialMove_Horseback {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_7_QEK_SPM5(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t buttonKind) override;

  int32_t facing = 1;
  kxPlayer_7_QEK* qek = nullptr;
};
