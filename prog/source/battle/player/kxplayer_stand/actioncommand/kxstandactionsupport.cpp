#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/stand/kxcharacter_stand.h"

kxPlayer_StandStyle* kxStandStyleOf(kxPlayer* owner) { return IsKindOf<kxPlayer_StandStyle>(owner); }

kxCharacter_Stand* kxStandOf(const kxPlayer_StandStyle* style) {
  return style != nullptr ? style->GetStandCharacter() : nullptr;
}

void kxRefaceStand(kxCharacter_Stand* stand) {
  if (stand == nullptr) return;
  stand->SetDirectionOnDuelAxis(stand->GetFacing(), 0, 1);
  stand->UpdateFacing(0);
}

int32_t kxStandIdleAnm(const kxPlayer_StandStyle* style, const kxCharacter_Stand* stand, int32_t anmId) {
  int32_t twin = anmId;
  if (style != nullptr && style->MapStandAnimation(&twin, anmId) != 0 && stand != nullptr && stand->HasAnm(twin))
    return twin;
  return anmId;
}

void kxMirrorStandIdle(const kxPlayer_StandStyle* style, kxCharacter_Stand* stand, int32_t anmId) {
  if (stand == nullptr) return;
  const int32_t chosen = kxStandIdleAnm(style, stand, anmId);
  if (stand->HasAnm(chosen)) stand->SetAnm(chosen, 1.0f, -1, 0, 0, 0, 0);
}

void kxReloadCommandListForAnimation(kxPlayer* owner, kxPlayerActionManager* manager) {
  if (manager == nullptr) return;
  manager->LoadCommandList(owner != nullptr && owner->GetModel() != nullptr ? owner->GetCurrentAnmId() : 1);
}

void kxBreakEnemyHeldCombo(kxPlayer* owner) {
  kxPlayer* enemy = owner != nullptr ? owner->GetEnemy() : nullptr;
  kxPlayerDamage* enemyDamage = enemy != nullptr ? enemy->GetDamage() : nullptr;
  if (enemyDamage == nullptr || enemyDamage->GetDeferredCount() <= 0) return;
  if (kxPlayerCombo* combo = owner->GetCombo()) combo->CountBreak();
  enemyDamage->CountComboBreak();
}

bool kxRequestNeutralOnAnimationEnd(kxPlayer* owner, kxPlayerActionManager* manager) {
  if (owner != nullptr && manager != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}
