#pragma once
// The KAQ fighter's gauge guard (kind "Dddd_01"): the common gauge guard
// with the Stand hidden from its start through its loop, out of reach of
// guard damage meanwhile, and shown again at its end or when the action
// goes.

#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguard.h"

class kxCharacter_Stand;

class kxPlAct_3_KAQ_GaugeGuard : public kxPlAct_GaugeGuard {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_KAQ_GaugeGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_3_KAQ_GaugeGuard() override;

 protected:
  void OnEnterStart(zokxString state) override;
  void OnLeaveStart(zokxString state) override;
  void OnEnterLoop(zokxString state) override;
  void OnLeaveLoop(zokxString state) override;
  int32_t UpdateLoop(int32_t argument) override;
  void OnEnterEnd(zokxString state) override;

 private:
  kxCharacter_Stand* Stand() const;
  void HideStand() const;
  void ShowStand() const;
};
