#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_throw_cancel.h"

#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_Throw_Cancel, "kxPlAct_7_YEK_Throw_Cancel", kxPlAct_Throw_Cancel);

kxPlAct_7_YEK_Throw_Cancel::kxPlAct_7_YEK_Throw_Cancel(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_Throw_Cancel(owner, manager, name, priority), rider(IsKindOf<kxPlayer_7_YEK>(owner)) {}

int32_t kxPlAct_7_YEK_Throw_Cancel::GetVoiceId() const {
  if (rider != nullptr && rider->GetModeWord() == 1) return kViqVoice;
  return kxPlAct_Throw_Cancel::GetVoiceId();
}
