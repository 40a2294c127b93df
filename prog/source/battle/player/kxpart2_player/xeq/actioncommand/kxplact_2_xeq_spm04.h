#pragma once
// A special move with a strength follow-up: once the derived-move window
// (cancel bit 4096) opens, the light or medium button switches its motion
// to "changeAnmID_L" or "changeAnmID_M", once per run.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_2_XEQ_SPM04 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr uint32_t kDerivedWindow = 4096;

  kxPlAct_2_XEQ_SPM04(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  // Shared by every instance: the fighter data of both sides holds the same.
  static int32_t changeAnmL;
  static int32_t changeAnmM;
  int32_t anmChanged = 0;
};
