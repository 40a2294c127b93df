#pragma once
// The rush contest's winner (id 131): the finishing blow, then neutral.

#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"

class kxPlAct_RushSpeedCompare_Finish : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_RushSpeedCompare_Finish(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanCancelInto(int32_t requestedId) override { return requestedId == kPlActNut; }
  bool Ctrl() override;
};
