#pragma once
// The stylish stance (id 137): its animation's motion event 27 leads into
// the stylish guard (138); at the animation's end the fighter returns to
// neutral.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Stylish_Guard_Nut : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmStance = 183;

  kxPlAct_Stylish_Guard_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;

  int32_t anmId = kAnmStance;
};
