#pragma once
// The knife throw of the YEK fighter ("3yek_throwKnives"): the wrapped move
// starts only while the knife limit allows another knife (in the fighter's
// own time stop fewer than nine time-stop knives and objects, else fewer
// than three normal knives), and every time-stop knife it fires joins the
// fighter's list of knives that hang until time runs again. It reads no
// attributes of its own.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_3_YEK_SPMD_ThrowKnives : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_YEK_SPMD_ThrowKnives(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsExecutable(int32_t button) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};
