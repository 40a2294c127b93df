#include "battle/player/kxpart4_player/quk/kxplayer_4_quk.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart4_player/quk/actioncommand/kxplact_4_quk_provoke01.h"
#include "battle/player/kxpart4_player/quk/kxstand_4_ziq.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_QUK, "kxPlayer_4_QUK", kxPlayer_StandStyle);

kxPlayer_4_QUK::kxPlayer_4_QUK(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_4_QUK::kxPlayer_4_QUK() { Construct(nullptr); }

void kxPlayer_4_QUK::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_4_ZIQ>(*manager), kxStand_4_ZIQ::kCharaId);
  standActionIds2[49] = 0;
  standActionIds2[50] = 0;
  standActionIds2[51] = 0;
  // Without the Stand no chain; with it medium, heavy, the seventh special
  // move, the first super.
  for (int32_t i = 0; i < 10; ++i) SetEasyBeatStep(i, 0, 0, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {73, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
  standOnSpmEntries[4] = {0, 7, 0};
}

kxPlayer_4_QUK::~kxPlayer_4_QUK() { ReleaseOwnStand(); }

kxStand_4_ZIQ* kxPlayer_4_QUK::GetZiq() const { return IsKindOf<kxStand_4_ZIQ>(GetStandCharacter()); }

void kxPlayer_4_QUK::DropItemOnKnockDown() {
  kxPlayer_StandStyle::DropItemOnKnockDown();
  kxPlayer* enemy = GetEnemy();
  kxHealthManager* health = enemy != nullptr ? enemy->GetHealthManager() : nullptr;
  if (health == nullptr) return;
  for (int32_t id : {6, 7, 8})
    if (enemy->GetHealthConditionCount(id) != 0) health->Remove(id);
  if (health->IsStyleSealed()) health->Remove(29);
}

void kxPlayer_4_QUK::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  AddAction<kxPlAct_4_QUK_Provoke01>(kProvokeId, "Provoke", 6);
}

int32_t kxPlayer_4_QUK::PlayVoiceSlotOnce(int32_t id) {
  const kxPlayer* enemy = GetEnemy();
  if (enemy != nullptr && enemy->GetCharaId() == kSwapOpponent && id == kSwappedVoice) id = kSwapVoice;
  return kxPlayer_StandStyle::PlayVoiceSlotOnce(id);
}

void kxPlayer_4_QUK::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys != nullptr) {
    static const uint32_t kDmg = kxHashedName("EC_EN_ACT_DMG_ON").hash;
    static const uint32_t kAirDmg = kxHashedName("EC_EN_ACT_AIRDMG_ON").hash;
    static const uint32_t kRunFront = kxHashedName("EC_EN_ACT_RUN_FRONT").hash;
    static const uint32_t kOwnDmg = kxHashedName("EC_ACT_DMG").hash;
    static const uint32_t kJumpAtk = kxHashedName("EC_ACT_JUMP_ATK").hash;
    if (const kxPlayer* enemy = GetEnemy()) {
      const int32_t act = enemy->GetActionManager().GetCurrentId();
      if (act == 16 || act == 22) keys->push_back(kDmg);
      if (act == 17 || act == 26) keys->push_back(kAirDmg);
      if (act == 5 || (act == 3 && enemy->GetCurrentAnmId() == 72)) keys->push_back(kRunFront);
    }
    if (IsKindOf<kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) keys->push_back(kOwnDmg);
    const float distance = GetEnemyDistance();
    if (distance >= 180.0f && distance <= 300.0f) keys->push_back(kJumpAtk);
  }
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}
