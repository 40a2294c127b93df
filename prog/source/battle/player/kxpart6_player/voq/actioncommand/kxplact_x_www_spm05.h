#pragma once
// The fifth special move of fighter WWW ("6voq_spm05"), through its Stand:
// twice in a row at most, until a neutral state or a gauge cancel clears
// the count.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"

class kxPlayer_X_WWW;

class kxPlAct_X_WWW_SPM05 : public kxPlAct_SPM_Owner_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_X_WWW_SPM05(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_X_WWW_SPM05() override = default;
  static constexpr int32_t kUseLimit = 2;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t buttonKind) override;

  kxPlayer_X_WWW* voq;
};
