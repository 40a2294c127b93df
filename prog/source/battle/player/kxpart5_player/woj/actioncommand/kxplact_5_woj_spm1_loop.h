#pragma once
// The string-bind loop ("5woj_spm01_lp"): a move the partner performs
// while the fighter's string holds the opponent in the string bind. The
// fighter keeps its string hold while the loop runs; the step after the
// opponent leaves the bind (or has another action pending) the fighter
// goes to "endActID" (0 when the data gives none).

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_SPM1_Loop : public kxPlAct_SPM_Owner_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_SPM1_Loop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  kxPlayer_5_WOJ* woj = nullptr;
  int32_t endActId = 0;
};
