#pragma once
// The style action: the fighter switches its battle style or mode.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Style : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  // Told of each style action a side starts (the action manager calls it
  // once the action began); none by default.
  using BeginObserver = void (*)(int32_t side, const kxPlAct_Style* action);
  static void SetBeginObserver(BeginObserver observer);
  static BeginObserver GetBeginObserver();
};
