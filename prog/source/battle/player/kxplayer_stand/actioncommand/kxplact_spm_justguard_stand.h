#pragma once
// The just-guard special move of a Stand-style fighter ("justGuardStand"):
// its inner guard is the Stand-style just guard, shaped by the move's data
// as the common move shapes its own, except that the inner guard keeps its
// own guard-gauge change ("csmGrdGaugeAmount" only sets the move's start
// threshold).

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_justguard.h"

class kxPlayer_StandStyle;

class kxPlAct_SPM_JustGuard_Stand : public kxPlAct_SPM_JustGuard {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_JustGuard_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_SPM_JustGuard_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_StandStyle* style;
};
