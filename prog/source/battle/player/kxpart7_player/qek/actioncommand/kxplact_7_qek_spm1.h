#pragma once
// The ball throw (key "7qek_galGalspm01"): a first throw up, straight or
// down by the button, and at most one second throw once its timing has come.

#include <cstdint>

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_specialmove_horseback.h"

class kxPlayer_7_QEK;

class kxPlAct_7_QEK_SPM1 : public kxPlAct_SpecialMove_Horseback {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_7_QEK_SPM1(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t buttonKind) override;
  uint32_t GetButtonStrength() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t secondThrowStarted = 0;
  int32_t cancelSecondTiming = 0;
  int32_t strengthIndex = 0;
  // First throw up, straight, down; then the second throw's.
  int32_t throwAnims[2][3] = {};
  kxPlayer_7_QEK* qek = nullptr;
};
