#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Dead, "kxPlAct_Dmg_Dead", kxPlAct_Damage);

namespace {

constexpr int32_t kDeathVoice = 8260;

}  // namespace

kxPlAct_Dmg_Dead::kxPlAct_Dmg_Dead(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 596;
}

void kxPlAct_Dmg_Dead::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  owner->PlayVoiceSlot(kDeathVoice, 0, 1.0f);
  owner->OnDeathStep();
  anmId = SelectDeathAnm(602, 620, 596);
  if (!StartReactionAnm(previousId)) return;
  ApplyPushBack(false);
}

bool kxPlAct_Dmg_Dead::Ctrl() {
  CtrlDeathEnd();
  return true;
}
