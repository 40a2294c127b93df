#pragma once
// A decorator fighter code puts on its moves to learn the action id the
// data file gave one: at load the id of "actID"/"actKind" goes into the
// target slot, the last one whose tag is "selectTag" (or empty) with that
// attribute, the first one without it.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_GetActId : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_GetActId(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                        int32_t priority);
  struct Slot {
    int32_t actionId = 0;
    const char* tag = "";
  };
  // Given by fighter code right after construction; not owned.
  void SetTarget(Slot* slots, int32_t count) {
    targets = slots;
    targetCount = count;
  }
  bool ReadParameters(const cmnXmlElement* element) override;

  Slot* targets = nullptr;
  int32_t targetCount = 0;
};
