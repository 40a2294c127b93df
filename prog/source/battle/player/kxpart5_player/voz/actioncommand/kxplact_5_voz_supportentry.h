#pragma once
// The style fighter's support entry (action 157): it comes in airborne and
// in the style body, with its front entry animation (the back one when the
// body lacks it) and no entry voice, and stands in neutral when the
// animation ends.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

class kxPlayer_5_VOZ;

class kxPlAct_5_VOZ_SupportEntry : public kxPlAct_SupportEntry {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_VOZ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;

  kxPlayer_5_VOZ* voz = nullptr;
};
