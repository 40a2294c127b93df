#pragma once
// The YEK fighter's leave as a support character (id 160): "Prepare" plays
// the leave animation; at its end the fighter falls out of sight and the
// move is back in "Default".

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

class kxPlAct_3_YEK_SupportLeave : public kxPlAct_SupportLeave {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStatePrepare = "Prepare";
  kxPlAct_3_YEK_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void OnEnterPrepare(zokxString previousState) override;
  int32_t UpdatePrepare(int32_t argument) override;
};
