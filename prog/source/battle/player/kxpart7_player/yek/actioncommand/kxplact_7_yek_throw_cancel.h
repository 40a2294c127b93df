#pragma once
// The fighter's throw escape (id 128): its escape voice is another one in
// the VIQ form.

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_cancel.h"

class kxPlayer_7_YEK;

class kxPlAct_7_YEK_Throw_Cancel : public kxPlAct_Throw_Cancel {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kViqVoice = 8296;

  kxPlAct_7_YEK_Throw_Cancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  int32_t GetVoiceId() const override;

  kxPlayer_7_YEK* rider = nullptr;
};
