#pragma once
// Falling while the fighter is turned into a snail (id 11 while status
// condition 52 lasts): the snail falls in its standing shape and lands
// into a down.

#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"

class kxPlAct_SnailsFall : public kxPlAct_Fall {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnm = 662;  // "PL_ANM_SNAILS_NUT"

  kxPlAct_SnailsFall(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
};
