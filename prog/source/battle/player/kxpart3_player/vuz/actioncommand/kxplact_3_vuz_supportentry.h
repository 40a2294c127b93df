#pragma once
// The support entry (action 157): a landing during the entry does not
// cut it into the landing action.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_SupportEntry : public kxPlAct_SupportEntry {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};
