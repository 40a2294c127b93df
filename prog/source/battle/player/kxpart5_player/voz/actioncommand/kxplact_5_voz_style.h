#pragma once
// The style action of the style fighter (action 112): on the ground it
// puts the style on (animation 535) or takes it off (536), and falls back
// when the animation ends.

#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

class kxPlayer_5_VOZ;

class kxPlAct_5_VOZ_Style : public kxPlAct_Style {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kStyleInAnm = 535;
  static constexpr int32_t kStyleOutAnm = 536;

  kxPlAct_5_VOZ_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t previousId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_5_VOZ* voz = nullptr;
};
