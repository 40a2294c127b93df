#pragma once
// Decorator "6wek_14wordExecutability" of fighter 6_WEK: with
// "bGaugeMaxExec" true (the default) the wrapped move runs only once the
// fighter has spoken all fourteen words.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_6_WEK;

class kxPlAct_6_WEK_SPMD_14_Word_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_WEK_SPMD_14_Word_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                           const char* name, int32_t priority);
  ~kxPlAct_6_WEK_SPMD_14_Word_Executability() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_6_WEK* wek = nullptr;
  int32_t requireFullCount = 1;
};
