#include "battle/player/kxplayercombo.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "kxkernelmemory.h"

namespace {

constexpr int32_t kRcvDown = 45;

}  // namespace

// ---- Counter ----

void kxPlayerComboCounter::AddHits(int32_t hits) {
  if (player_ != nullptr && player_->IsInputLocked()) return;
  const int64_t sum = static_cast<int64_t>(count_) + hits;
  count_ = sum < 0 ? 0 : sum > 2147483647 ? 2147483647 : static_cast<int32_t>(sum);
  if (!kxBattleDirectionManager::IsDirecting(-1)) shown_ = count_;
  if (player_ == nullptr) return;
  player_->comboWork[1] = 1;
  // The duel record keeps the longest combo in 16 bits.
  if (uint16_t* record = player_->GetSideRecord()) {
    uint16_t& longest = record[kLongestComboRecord];
    if (static_cast<int32_t>(longest) < count_) longest = static_cast<uint16_t>(count_ > 0xFFFF ? 0xFFFF : count_);
  }
}

void kxPlayerComboCounter::AddDirect(int32_t hits) {
  const int64_t sum = static_cast<int64_t>(count_) + hits;
  count_ = sum < 0 ? 0 : sum > 2147483647 ? 2147483647 : static_cast<int32_t>(sum);
}

void kxPlayerComboCounter::Reset() {
  count_ = 0;
  shown_ = 0;
  work_ = 0;
  if (player_ != nullptr) player_->comboWork[0] = player_->comboWork[1] = player_->comboWork[2] = 0;
}

// ---- Combo ----

kxPlayerCombo::kxPlayerCombo(kxPlayer* player) : player_(player), counter_(kxNew<kxPlayerComboCounter>(player)) {}

kxPlayerCombo::~kxPlayerCombo() {
  if (counter_ != nullptr) kxDelete(counter_);
  counter_ = nullptr;
}

int32_t kxPlayerCombo::OpponentSide() const {
  const kxPlayer* opponent = player_ != nullptr ? player_->GetEnemy() : nullptr;
  if (opponent != nullptr) return opponent->GetSide() == 1 ? 1 : 0;
  return player_ != nullptr && player_->GetSide() == 0 ? 1 : 0;
}

int32_t kxPlayerCombo::IsComboEnded() const { return comboEnded_[OpponentSide()]; }

int32_t kxPlayerCombo::IsScalingEnded() const { return scalingEnded_[OpponentSide()]; }

bool kxPlayerCombo::IsComboBreakingAction(int32_t id) {
  return IsAttackActionId(id) || id == kPlActStyle || id == kPlActRunAxis || id == kPlActStylishGuardNut ||
         id == kPlActProvoke;
}

bool kxPlayerCombo::OpponentRegainedControl(bool jumpEnds) const {
  const kxPlayer* opponent = player_ != nullptr ? player_->GetEnemy() : nullptr;
  if (opponent == nullptr) return false;
  const kxPlayerActionManager& actions = opponent->GetActionManager();
  if (actions.IsInFreeState()) return true;
  const int32_t id = actions.GetCurrentId();
  if (id == kRcvDown || (jumpEnds && id == kPlActJmpPrepare)) return true;
  if (opponent->IsDead() && IsKindOf<kxPlAct_Dmg_Down>(actions.GetCurrentAction()) != nullptr) return true;
  return IsComboBreakingAction(id);
}

void kxPlayerCombo::CheckComboEnd() {
  if (player_ == nullptr || player_->GetEnemy() == nullptr) return;
  if (OpponentRegainedControl(true)) comboEnded_[OpponentSide()] = 1;
}

void kxPlayerCombo::CheckScalingEnd() {
  if (player_ == nullptr || player_->GetEnemy() == nullptr) return;
  if (OpponentRegainedControl(false)) scalingEnded_[OpponentSide()] = 1;
}

void kxPlayerCombo::Update() {
  kxPlayer* opponent = player_ != nullptr ? player_->GetEnemy() : nullptr;
  if (GetCount() > 0) {
    CheckComboEnd();
    if (comboEnded_[OpponentSide()] != 0) {
      comboEnded_[0] = comboEnded_[1] = 0;
      Reset();
      // The opponent drops the hits of the finished combo.
      if (opponent != nullptr && opponent->GetDamage() != nullptr) opponent->GetDamage()->ClearReactionHistory();
    }
  }
  kxPlayerDamage* damage = opponent != nullptr ? opponent->GetDamage() : nullptr;
  if (damage == nullptr || (damage->GetDeferredCount() <= 0 && !damage->IsComboFlagSet())) return;
  CheckScalingEnd();
  if (scalingEnded_[OpponentSide()] == 0) return;
  scalingEnded_[0] = scalingEnded_[1] = 0;
  damage->ResetCombo();
}
