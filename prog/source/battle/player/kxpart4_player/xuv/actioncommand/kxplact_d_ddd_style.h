#pragma once
// The style action of fighter D_DDD (112): switches the unit mode on the
// ground with the units' vanish and appear effects. It cannot start under
// the wait order, while a group leaves or returns, or in the air.

#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

class kxPlayer_D_DDD;

class kxPlAct_D_DDD_Style : public kxPlAct_Style {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kSwitchAnm = 535;  // "PL_ANM_STY_S_IN"
  static constexpr int32_t kToArmyVoice = 8270;
  static constexpr int32_t kToHeliTankVoice = 8266;

  kxPlAct_D_DDD_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CanStart(int32_t currentId) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_D_DDD* fighter = nullptr;
};
