#pragma once
// The two decorators that serve Zovidad on the moves of the fighter of id
// 20. "zovidad" reads the move's command-list parameters: "zovidadActID"
// names a move whose command the Zovidad start installs, "originalActID"
// one whose command it withdraws (each read appends; an id no command of
// the data has adds nothing). "zovidadExecutability" offers the move only
// in Zovidad ("execType" 0), only outside it (1, the default) or always
// (any other value); without a fighter of id 20 it refuses the move.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_5_ZUJ;
class kxSpmData;

// The command-list parameters of `element` into the fighter's two lists.
void kxReadZovidadCommandLists(kxPlayer_5_ZUJ* owner, const cmnXmlElement* element, const kxSpmData* data);

class kxPlAct_5_ZUJ_SPMD_Zovidad : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_ZUJ_SPMD_Zovidad(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
  bool LoadParameters(const cmnXmlElement* element, kxSpmData* data) override;

  kxPlayer_5_ZUJ* zuj;
};

// Answers the decorator base's type information.
class kxPlAct_5_ZUJ_SPMD_ZovidadExecutability : public kxPlAct_SpecialMove_Decorator {
 public:
  kxPlAct_5_ZUJ_SPMD_ZovidadExecutability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                          const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_5_ZUJ* zuj;
  int32_t execType = 1;
};
