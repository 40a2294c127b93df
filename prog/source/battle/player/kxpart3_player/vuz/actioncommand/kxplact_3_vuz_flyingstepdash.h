#pragma once
// Special move "3vuz_flyingStepDash": a dash along the duel axis, once per
// flight segment while flying; it plays its start animation and brakes
// at 0.35 each frame.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_FlyingStepDash : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_FlyingStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool CtrlInterFrame() override;

  kxPlayer_3_VUZ* vuz = nullptr;
  int32_t loopAnmId = 0;
  int32_t endAnmId = 0;
  // Dashing backward (voice 8232, the axis facing inverted); it starts
  // forward.
  int32_t backWord = 0;
};
