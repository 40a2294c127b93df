#pragma once
// The stylish guard (id 138): a just guard paid with guard gauge, run by an
// owned just guard in stylish mode with the fighter's stylish slide and
// cost. It gives way only while the gauge can pay for the next one.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Just_Guard;

class kxPlAct_Stylish_Guard : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Stylish_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // A fighter hands in its own just guard (made with ZOKX_NEW; owned).
  kxPlAct_Stylish_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority,
                        kxPlAct_Just_Guard* justGuard);
  ~kxPlAct_Stylish_Guard() override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CanCancelInto(int32_t requestedId) override;
  bool Ctrl() override;
  bool CtrlInterFrame() override;

  kxPlAct_Just_Guard* GetJustGuard() const { return justGuard; }

  kxPlAct_Just_Guard* justGuard = nullptr;
  float consumption = 0.0f;
};
