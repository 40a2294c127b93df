#include "battle/player/kxpart5_player/zaj/kxstand_5_yaj.h"

#include "battle/player/kxpart5_player/zaj/kxplayer_5_zaj.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxStand_5_YAJ, "kxStand_5_YAJ", kxCharacter_Stand);

namespace {

constexpr int32_t kActSpm01 = 67;
constexpr int32_t kSpm01WeightIndex = 2;
constexpr float kSpm01Weight = 3.0f;

}  // namespace

kxStand_5_YAJ::kxStand_5_YAJ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_5_YAJ::kxStand_5_YAJ() { Construct(); }

void kxStand_5_YAJ::Construct() {
  zokxVector3 place = standOffsetDefault.target;
  place.x = 30.0f;
  standOffsetDefault = standOffset = kxStandOffset::Make(place, standOffsetDefault.targetScale);
}

float kxStand_5_YAJ::GetSpeedRate() const {
  if (m_zajOwner != nullptr && m_zajOwner->IsTimeSkipActive()) return 1.0f;
  return kxCharacter_Stand::GetSpeedRate();
}

void kxStand_5_YAJ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight())
    weights->SetWeight(kActSpm01, kSpm01WeightIndex, kSpm01Weight);
}

void kxStand_5_YAJ::AdjustAttackRecord(kxDamageInfo* record) {
  kxCharacter_Stand::AdjustAttackRecord(record);
  if (m_zajOwner != nullptr) m_zajOwner->CountSkippedHit();
}

void kxStand_5_YAJ::SetOwner(kxPlayer* player) {
  kxCharacter_Stand::SetOwner(player);
  if (player != nullptr) m_zajOwner = IsKindOf<kxPlayer_5_ZAJ>(player);
}
