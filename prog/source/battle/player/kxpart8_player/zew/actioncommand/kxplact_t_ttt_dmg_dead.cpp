#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_dmg_dead.h"

#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_deadstates.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_T_TTT_Dmg_Dead, "kxPlAct_T_TTT_Dmg_Dead", kxPlAct_Dmg_Dead);

kxPlAct_T_TTT_Dmg_Dead::kxPlAct_T_TTT_Dmg_Dead(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Dmg_Dead(owner, manager, name, priority), zek(IsKindOf<kxPlayer_T_TTT>(owner)) {
  anmId = kZekAnmDeadNormal;
  kxZekAddDeadStates(this);
}

void kxPlAct_T_TTT_Dmg_Dead::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  kxZekPlayKnockOutVoice(*owner);
  owner->OnDeathStep();
  anmId = kZekAnmDeadNormal;
  if (!StartReactionAnm(previousId)) return;
  kxZekSplitKnockback(*owner);
  RequestState(kZekDeadDown);
}

bool kxPlAct_T_TTT_Dmg_Dead::Ctrl() {
  CtrlStateManager();
  return true;
}

void kxPlAct_T_TTT_Dmg_Dead::OnEnterDeadLoop(zokxString) { kxZekEnterDeadLoop(*this); }
void kxPlAct_T_TTT_Dmg_Dead::OnEnterDeadRise(zokxString) { kxZekEnterDeadRise(*this); }
void kxPlAct_T_TTT_Dmg_Dead::OnEnterDeadLeave(zokxString) { PlayAnm(kZekAnmLeave); }
int32_t kxPlAct_T_TTT_Dmg_Dead::UpdateDeadDown(int32_t) { return kxZekUpdateDeadDown(*this); }
int32_t kxPlAct_T_TTT_Dmg_Dead::UpdateDeadLoop(int32_t) { return kxZekUpdateDeadLoop(*this); }
int32_t kxPlAct_T_TTT_Dmg_Dead::UpdateDeadRise(int32_t) { return kxZekUpdateDeadRise(*this); }
int32_t kxPlAct_T_TTT_Dmg_Dead::UpdateDeadLeave(int32_t) { return kxZekUpdateDeadLeave(*this); }

void kxZekPlayKnockOutVoice(kxPlayer& fighter) {
  fighter.PlayVoiceSlot(8252 + static_cast<int32_t>(fighter.Rand() % 6u), 0, 1.0f);
}

void kxZekSplitKnockback(kxPlayer& fighter) {
  const kxPlayerDamage* damage = fighter.GetDamage();
  if (damage == nullptr) return;
  const kxDamageInfo& hit = damage->GetCurrentHit();
  if (hit.damageId < 0) return;
  const float v = hit.GetReactionSpeedXY(damage->GetCurrentDamageRow());
  float horizontal = v, vertical = 0.0f;
  if (hit.attributes.Has(0)) {
    vertical = v;
    horizontal = 0.0f;
  }
  kxPlayer* attacker =
      hit.attackerObjectId >= 0
          ? IsKindOf<kxPlayer>(fighter.GetCharacterManager().Find(static_cast<uint32_t>(hit.attackerObjectId)))
          : nullptr;
  const auto* style =
      IsKindOf<kxCharacter_Stand>(attacker) != nullptr ? IsKindOf<kxPlayer_StandStyle>(attacker->GetMaster()) : nullptr;
  if (horizontal > 0.0f && style != nullptr && style->IsStandOut()) {
    vertical += horizontal;
    horizontal = 0.0f;
  }
  if (attacker != nullptr && attacker->IsSupportFighter())
    fighter.AddSupportKnockback(horizontal, vertical, 10);
  else
    fighter.AddKnockback(horizontal, vertical, 10);
}
