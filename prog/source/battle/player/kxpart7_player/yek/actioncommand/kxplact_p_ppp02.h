#pragma once
// The power-up switch of the fighter 102: off, it costs "checkConsumption"
// gauge and starts the power-up with the start motion; on, it ends it with
// "endAnmID" for free. A sealing condition refuses switching on only. With
// "isEndMode" its "actID" is the action that ends a power-up run out.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_P_PPP;

class kxPlAct_P_PPP02 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_P_PPP02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override {
    (void)nextId;
    (void)next;
  }
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsReplacedWhenSealed() const override;

  kxPlayer_P_PPP* player = nullptr;
  int32_t endAnimationId = 0;
  float gaugeCost = 100.0f;
};
