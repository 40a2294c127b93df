#pragma once
// The throw of the JJJ fighter (id 127): the Stand style's throw, and a KKK
// Stand that is replaying a move vanishes the moment the grab catches.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_stand.h"

class kxPlAct_J_JJJ_Throw : public kxPlAct_Throw_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_J_JJJ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnCatch() override;
};
