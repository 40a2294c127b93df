#pragma once
// The hold decorator ("1jix_holdDeco"): the move goes on while its button
// stays held (a CPU fighter: within its pattern's keep time) and the
// fighter has a whole unit of gauge; otherwise the follow-up action
// "notHoldActId" is requested, on every step until the action changes.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_1_JIX_SPMD_Hold : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_1_JIX_SPMD_Hold(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                          int32_t priority);
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override { return CallInnerIsExecutable(button); }
  bool ReadParameters(const cmnXmlElement* element) override;

  // 0 without "notHoldActId".
  int32_t followUpId = 0;

 private:
  bool IsReleased() const;
};
