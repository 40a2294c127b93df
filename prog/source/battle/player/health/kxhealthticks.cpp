#include "battle/player/health/kxhealthticks.h"

#include <algorithm>
#include <cmath>

#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/health/kxhealthfighterclass.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "kxeventmanager.h"

namespace {

constexpr float kLargestFloat = 3.4028235e38f;
constexpr float kSmallestConstant = 0.0001f;
// A constant whose magnitude is below this counts as 0.
constexpr float kNearlyZero = 1.1920929e-7f;

float ClampConstant(float value) { return std::clamp(value, kSmallestConstant, kLargestFloat); }

float Distance(const kxPlayer* owner, bool flat) { return owner->GetEnemyDistance(flat ? 1 : 0); }

void PostToSide(const char* name, const kxPlayer* owner) { kxPostEventTo(name, 0, owner->GetSide()); }

kxFlagSet128 Bits(std::initializer_list<int32_t> bits) {
  kxFlagSet128 set;
  for (int32_t bit : bits) set.Set(bit);
  return set;
}

}  // namespace

// ---- Aging

float kxHealthAgingTick::GetParam(int32_t index) const {
  (void)index;
  int32_t level = 0;
  const kxPlayer* enemy = Owner() != nullptr ? Owner()->GetEnemy() : nullptr;
  return kxHealthGetAgingLevel(enemy, &level) ? static_cast<float>(level) : 0.0f;
}

void kxHealthAgingTick::RaiseEnemyAging() const {
  if (Owner() != nullptr) kxHealthRaiseAging(Owner()->GetEnemy());
}

// ---- Damage

void kxHealthDamageDealer::Tick(int32_t flag) {
  (void)flag;
  Deal(GetAmount(), kxFlagSet128{}, false);
}

float kxHealthDamageDealer::GetParam(int32_t index) const {
  (void)index;
  return GetAmount();
}

void kxHealthDamageDealer::Deal(float amount, const kxFlagSet128& extra, bool valueField) {
  kxPlayer* owner = Owner();
  if (owner == nullptr) return;
  static const kxFlagSet128 kNoReaction = Bits({4, 6, 14, 18, 22});
  kxFlagSet128 bits;
  kxFlagSet128::Or(kNoReaction, extra, &bits);
  // The value the record already carries stays where this hit writes the
  // other field.
  const float kept = valueField ? record_.damage : record_.subDamage;
  record_.SetCodeDamage("ダメージ汎用ノーリアクション", "DAMAGE_ID_DUMMY_NOREACTION", bits, valueField ? kept : amount);
  if (valueField) record_.subDamage = amount;
  record_.active = 1;
  owner->AttackAsStatusDamage(owner, &record_, "spine");
}

float kxHealthVirusTick::GetAmount() const {
  const float amount = Arg(amountArg);
  bool alternate = false;
  if (!kxHealthGetVirusDamperMode(Owner(), &alternate)) return amount;
  const float damper = Owner()->GetConstParam().GetFloat(alternate ? "VirusDamperDistortion" : "VirusDamper");
  return ClampConstant(amount * damper);
}

void kxHealthProximityTick::Tick(int32_t flag) {
  (void)flag;
  kxPlayer* owner = Owner();
  if (owner == nullptr || owner->GetEnemy() == nullptr) return;
  const float distance = Distance(owner, false);
  const float nearRange = Arg(1);
  const float farRange = Arg(2);
  if (distance > farRange) {
    if (inRange != 0) {
      inRange = 0;
      OnLeaveRange();
    }
    return;
  }
  if (inRange == 0) {
    inRange = 1;
    OnEnterRange();
  }
  const float d = std::clamp(distance - nearRange, 0.0f, kLargestFloat);
  const float span = std::clamp(farRange - nearRange, 0.001f, kLargestFloat);
  Deal(GetRate() * (1.0f - d / span) * Arg(3), extraAttributes, Arg(0) == 1.0f);
}

kxHealthRoastTick::kxHealthRoastTick(const kxHealthRequestHolder* holder) : kxHealthProximityTick(holder) {
  extraAttributes.Set(25);
}

float kxHealthRoastTick::GetRate() const {
  const kxPlayer* enemy = Owner() != nullptr ? Owner()->GetEnemy() : nullptr;
  int32_t mode = 0;
  if (kxHealthGetStyleMode(enemy, &mode) && mode >= 2) return enemy->GetConstParam().GetFloat("BurnDamageRateMode2");
  return 1.0f;
}

void kxHealthRoastTick::OnEnterRange() {
  if (kxPlayerDamageExpression* looks = Owner()->GetDamageExpression())
    looks->BeginStatusLook(kxPlayerDamageExpression::kRoast);
}

void kxHealthRoastTick::OnLeaveRange() {
  if (kxPlayerDamageExpression* looks = Owner()->GetDamageExpression())
    looks->EndStatusLook(kxPlayerDamageExpression::kRoast);
}

void kxHealthAbsorbTick::ReadConstants() {
  const kxPlayer* enemy = Owner() != nullptr ? Owner()->GetEnemy() : nullptr;
  if (!kxHealthIsAbsorbSource(enemy)) return;
  const kxConstParamTable& constants = enemy->GetConstParam();
  lifeDamage = ClampConstant(constants.GetFloat("AbsorbLifeDamage"));
  lifeRecover = ClampConstant(constants.GetFloat("AbsorbLifeRecover"));
  gaugeDamage = ClampConstant(constants.GetFloat("AbsorbHHGDamage"));
  gaugeRecover = ClampConstant(constants.GetFloat("AbsorbHHGRecover"));
  recoverRate = ClampConstant(constants.GetFloat("AbsorbRecoverRate"));
  recoverDelay = ClampConstant(constants.GetFloat("AbsorbRecoverDelay"));
}

void kxHealthAbsorbTick::Tick(int32_t flag) {
  (void)flag;
  kxPlayer* owner = Owner();
  if (owner == nullptr || owner->IsDead() || kxBattleDirectionManager::IsDirecting(-1)) return;
  kxPlayer* enemy = owner->GetEnemy();
  const float gauge = owner->GetGauge();
  if (gauge > 0.0f) {
    const float ratio = std::min(1.0f, gauge / std::fabs(gaugeDamage));
    owner->ChangeGauge(-gaugeDamage, 5);
    if (enemy != nullptr) enemy->ChangeGauge(ratio * gaugeRecover, 5);
  }
  const float life = owner->GetLife();
  if (life <= 1.0f) return;
  const float ratio = std::min(1.0f, std::max(0.0f, life - 1.0f) / std::fabs(lifeDamage));
  static const kxFlagSet128 kDrain = Bits({80});
  Deal(lifeDamage, kDrain, false);
  if (enemy == nullptr || !(enemy->GetLife() < enemy->GetMaxLife())) return;
  kxPlayerRecoveryLife* recovery = enemy->GetRecoveryLife();
  if (recovery == nullptr) return;
  int32_t restartDelay = 1;
  if (recoveryHandle < 0) {
    // The first drain sets the enemy's recovery to the drain's pace.
    recovery->SetRecoverValue(recoverRate);
    recovery->SetDelayTime(static_cast<int32_t>(std::min(recoverDelay, 2147483520.0f)));
    recoveryHandle = 0;
  } else {
    restartDelay = enemy->GetLife() == recovery->GetRecoverableLife() ? 1 : 0;
  }
  recovery->AddRecoverable(ratio * lifeRecover, restartDelay);
}

// ---- Gauge and life

void kxHealthGaugeTickEffect::Tick(int32_t flag) {
  (void)flag;
  kxPlayer* owner = Owner();
  if (owner == nullptr || owner->IsInTimeMode() || owner->IsTimeStopped()) return;
  owner->ChangeGauge(Arg(paramArg), 5);
}

void kxHealthGaugeRegenTick::Tick(int32_t flag) {
  (void)flag;
  kxPlayer* owner = Owner();
  if (owner == nullptr || owner->IsInTimeMode() || owner->GetComboCount() >= 1 || owner->IsTimeStopped()) return;
  owner->ChangeGauge(Arg(paramArg), 5);
}

float kxHealthLifeRegenTick::GetCap() const {
  return Owner() != nullptr ? Owner()->GetMaxLife() * Arg(capArg) * 0.01f : 0.0f;
}

void kxHealthLifeRegenTick::Tick(int32_t flag) {
  (void)flag;
  kxPlayer* owner = Owner();
  if (owner == nullptr) return;
  const float cap = GetCap();
  if (owner->GetLife() > cap) owner->SetLifeAndRecovery(cap);
  const kxPlayer* enemy = owner->GetEnemy();
  const bool enemyComboRuns = enemy != nullptr && enemy->GetComboCount() >= 1;
  if (enemyComboRuns || owner->IsTimeStopped()) return;
  if (owner->GetLife() < cap) {
    owner->AddLife(Arg(regenArg));
    if (owner->GetLife() > cap) owner->SetLifeAndRecovery(cap);
  }
}

// ---- Range checks and posts

void kxHealthRangeTick::Tick(int32_t flag) {
  (void)flag;
  const kxPlayer* owner = Owner();
  inRange = owner != nullptr && owner->GetEnemy() != nullptr && Distance(owner, true) <= Arg(0) ? 1 : 0;
}

void kxHealthRangeWatchTick::Tick(int32_t flag) {
  kxHealthRangeTick::Tick(flag);
  const kxPlayer* owner = Owner();
  if (owner != nullptr && kxHealthIsRangeReactionOn(owner) &&
      (owner->IsInvincible() || !kxHealthTestSecondRange(owner)))
    inRange = 0;
}

float kxHealthGravityTick::GetGravityRange() const {
  const kxPlayer* enemy = Owner() != nullptr ? Owner()->GetEnemy() : nullptr;
  if (enemy == nullptr) return 0.0f;
  float range = enemy->GetConstParam().GetFloat("GravityRange");
  if (std::fabs(range) < kNearlyZero) {
    if (const kxPlayer* support = enemy->GetSupportFighter()) range = support->GetConstParam().GetFloat("GravityRange");
  }
  return range;
}

void kxHealthGravityTick::Tick(int32_t flag) {
  (void)flag;
  const kxPlayer* owner = Owner();
  if (owner == nullptr || owner->GetEnemy() == nullptr) return;
  if (Distance(owner, false) > GetGravityRange()) PostToSide("OutofRangeGravity", owner);
}

void kxHealthHairPlantTick::Tick(int32_t flag) {
  (void)flag;
  const kxPlayer* owner = Owner();
  float value = 0.0f;
  if (owner == nullptr || !kxHealthGetHairPlantValue(owner->GetEnemy(), &value)) return;
  if (value >= Arg(1)) PostToSide("ReachReleaseHairPlantDamage", owner);
}

void kxHealthSnailsTick::Tick(int32_t flag) {
  (void)flag;
  const kxPlayer* owner = Owner();
  const kxHealthManager* health = owner != nullptr ? owner->GetHealthManager() : nullptr;
  if (posted != 0 || health == nullptr || health->GetSnailsRemainFrames() > 60) return;
  posted = 1;
  PostToSide("ReachStartEffectSnails", owner);
}

void kxHealthAirFrictionTick::Tick(int32_t flag) {
  (void)flag;
  kxPlayer* owner = Owner();
  if (owner == nullptr || owner->GetEnemy() == nullptr || !(Distance(owner, true) <= Arg(0))) return;
  const kxCharacterBase* stand = owner->GetStand();
  const kxCharacterBase* mount = kxHealthGetMount(owner);
  const kxCharacterBase* linked = kxHealthGetLinkedObject(owner);
  const bool attackComing = owner->HasComingAttack() || (stand != nullptr && stand->HasComingAttack()) ||
                            (mount != nullptr && mount->HasComingAttack()) ||
                            (linked != nullptr && linked->HasComingAttack());
  if (!attackComing) return;
  kxHealthRequest burn;
  burn.Fill(3, {Arg(1), Arg(2), 0.0f, 0.0f, 0.0f});
  if (kxHealthManager* health = owner->GetHealthManager()) health->Add(burn);
  if (posted == 0) {
    posted = 1;
    PostToSide("BurnedByAirFriction", owner);
  }
}

void kxHealthAirFrictionTick::OnEvent(const kxEventRecord& event) {
  static const uint32_t kChangedAction = kxEventNameHash("ChangedAction");
  if (event.nameHash != kChangedAction || event.argCount < 2 || Owner() == nullptr) return;
  if (static_cast<int32_t>(event.args[0].value) != Owner()->GetSide()) return;
  const int32_t action = static_cast<int32_t>(event.args[1].value);
  if (action == 0 || action == 13 || action == 14) posted = 0;
}
