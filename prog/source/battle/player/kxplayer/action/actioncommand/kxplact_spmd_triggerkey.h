#pragma once
// Decorator: carries a keyed command for fighter code: "pattern" (digits
// 1-9, each a lever direction) ending in the "trigger" button within
// "enableFrame" frames, kept for "holdFrame" frames, under the name hash of
// "key". A decorator without a key refuses its data.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/kxinputcommand.h"
#include "std/zokxstring.h"

class kxPlAct_SPMD_TriggerKey : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_TriggerKey(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                          int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  // Registers the command in the owner's keyed command table, then starts
  // the inner move.
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // The name hash of the key.
  uint32_t GetKeyHash() const;

  zokxString key;
  kxInputCommand command;
  int32_t holdFrames = 0;
};
