#pragma once
// A support character enters as a reversal (id 158): as the entry, with
// the reversal animation.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_SupportReversal : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SupportReversal(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CtrlInterFrame() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
};
