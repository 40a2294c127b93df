#pragma once
// QUK's provoke (id 144). Started while the fighter stands provoked (the
// opponent's provoke reached its end and QUK has not provoked since), it
// is the counter-provoke: the special poses 463 / 466 / 469 (the appeal
// poses 546-548 on a model without 463), the line "4quk01_provoke_19",
// 20 heart-heat gauge and the HUD's action notice 8. Otherwise the Stand
// style's provoke.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_provoke_stand.h"

class kxPlAct_4_QUK_Provoke01 : public kxPlAct_Provoke_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kCounterLine = "4quk01_provoke_19";
  static constexpr float kCounterGauge = 20.0f;
  static constexpr int32_t kGaugeKind = 6;
  static constexpr int32_t kHudNotice = 8;
  static constexpr int32_t kSpecialAnm = 463;

  kxPlAct_4_QUK_Provoke01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void OnEnterSt(zokxString previousState) override;
  void ChooseAnms() override;

  int32_t counterProvoke = 0;
};
