#pragma once
// The style action of the fighter of id 99 ("Stand", action 112): switches
// the weapon mode on the ground, machine-gun to UV with "PL_ANM_STY_S_IN",
// UV back to machine-gun with "PL_ANM_STY_S_OUT", and ends with its
// animation.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

class kxPlayer_A_AAA;

class kxPlAct_A_AAA_Style : public kxPlAct_Style {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kInAnm = 535;
  static constexpr int32_t kOutAnm = 536;

  kxPlAct_A_AAA_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_A_AAA* quj = nullptr;
};
