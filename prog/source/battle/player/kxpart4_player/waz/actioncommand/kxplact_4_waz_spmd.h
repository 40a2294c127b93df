#pragma once
// The decorators of the fighter WAZ: "4waz_spm11_Exec" refuses the wrapped
// move while the fighter's Stand is in a damage action; "4waz_spm7_CmdDerived"
// is a command-derived decorator whose input step is that of the
// skill-driven move it wraps (the first action of the chain whose class is
// exactly kxPlAct_4_WAZ_SPM12). kxPlAct_4_WAZ_SPMD_CommandDerived is a
// registered class no key makes.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_commandderived.h"

class kxPlayer_4_WAZ;

class kxPlAct_4_WAZ_SPMD_SPM11_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_WAZ_SPMD_SPM11_Executability(kxPlAct_SpecialMove* inner, kxPlayer_4_WAZ* owner,
                                         kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;

  kxPlayer_4_WAZ* waz = nullptr;
};

class kxPlAct_4_WAZ_SPMD_SPM7_CommandDerived : public kxPlAct_SPMD_CommandDerived {
  KX_DECLARE_TYPEINFO()

 public:
  using kxPlAct_SPMD_CommandDerived::kxPlAct_SPMD_CommandDerived;
  bool CtrlInput() override;
};

class kxPlAct_4_WAZ_SPMD_CommandDerived : public kxPlAct_SPMD_CommandDerived {
  KX_DECLARE_TYPEINFO()

 public:
  using kxPlAct_SPMD_CommandDerived::kxPlAct_SPMD_CommandDerived;
};
