#pragma once
// The trap move of the Stand KUJ (kind "3kuj_qvbSpm"): its start sets a
// laid trap off and resets the trap; when the Stand fires the move's skill
// object (motion event 18) the Stand awaits that object's report, with the
// trap's distance for the strength ("BtnL", "BtnM", "BtnH").

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxStand_3_KUJ;

class kxPlAct_3_KUJ_SPM2 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_KUJ_SPM2(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // The trap distance of the strength the move runs with.
  float Distance();

  kxStand_3_KUJ* stand = nullptr;
  float btnL = 0.0f;
  float btnM = 0.0f;
  float btnH = 0.0f;
};
