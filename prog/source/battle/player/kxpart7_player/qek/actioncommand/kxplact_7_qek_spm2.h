#pragma once
// The scan shot (key "7qek_scanSpm02"): the ball it throws is steered
// while the button is held.

#include <cstdint>

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_specialmove_horseback.h"

class kxPlayer_7_QEK;

class kxPlAct_7_QEK_SPM2 : public kxPlAct_SpecialMove_Horseback {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_7_QEK_SPM2(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool IsExecutable(int32_t buttonKind) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t scanBallSetAnmId = 0;
  int32_t startAnmId = 0;
  kxPlayer_7_QEK* qek = nullptr;
};
