#pragma once
// Decorator "replaceComboWeightId": at load the combo weights of the move
// named by "actID"/"actKind" count its hits under the move named by
// "replaceID"/"replaceActKind" ("spm" when absent); "asOwnerIndex" is the
// move's combo-weight index mode.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_ReplaceComboWeightID : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_ReplaceComboWeightID(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                    const char* name, int32_t priority);
  int32_t GetComboWeightIndexMode() const override { return asOwnerIndex; }
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t asOwnerIndex = 0;
};
