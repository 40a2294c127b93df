#include "battle/player/health/kxhealthconditions.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthfighterclass.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"

namespace {

using Look = kxPlayerDamageExpression::Kind;

int32_t EventSide(const kxEventRecord& event) {
  return event.argCount > 0 ? static_cast<int32_t>(event.args[0].value) : -1;
}

}  // namespace

// ---- Timed periodic damage

kxHealthPoison::kxHealthPoison(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthTimedPeriodic(owner, request, Look::kPoison, false) {
  tick_.amountArg = 2;
}

kxHealthVirus::kxHealthVirus(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthTimedPeriodic(owner, request, Look::kVirus, true) {}

kxHealthFlip::kxHealthFlip(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthTimedPeriodic(owner, request, Look::kFlip, false) {
  tick_.amountArg = 2;
}

// ---- Timed

kxHealthBurn::kxHealthBurn(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthTimed(owner, request, Look::kBurn, kGateRoundNoDirection) {
  tick_.amountArg = 1;
}

kxHealthFreeze::kxHealthFreeze(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthTimed(owner, request, Look::kFreeze) {}

kxHealthHeavy::kxHealthHeavy(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthTimed(owner, request, Look::kHeavy, kGateRound) {}

kxHealthSealAll::kxHealthSealAll(kxPlayer* owner, const kxHealthRequest& request) : kxHealthTimed(owner, request, -1) {}

kxHealthSlowMotion::kxHealthSlowMotion(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthTimed(owner, request, Look::kSlowMotion) {}

kxHealthHairPlant::kxHealthHairPlant(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthTimed(owner, request, Look::kHairPlant, kGateRound) {}

void kxHealthHairPlant::StartAction() {
  if (GetOwner() != nullptr) kxHealthResetHairPlantValue(GetOwner()->GetEnemy());
}

kxHealthGasoline::kxHealthGasoline(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthTimed(owner, request, Look::kGas) {}

kxHealthIronDeficiency::kxHealthIronDeficiency(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthTimed(owner, request, Look::kIron) {}

// ---- Snails

kxHealthSnails::kxHealthSnails(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthCondition(owner, request), start_(&holder_), tick_(&holder_), look_(&holder_, Look::kSnails) {}

void kxHealthSnails::Begin() {
  start_.StartOnce();
  if (kxPlayer* owner = GetOwner()) owner->BeginSnail();
  tick_.posted = 0;
  SendBeginHealth();
}

void kxHealthSnails::End() {
  start_.started = 0;
  if (kxPlayer* owner = GetOwner()) owner->EndSnailRequest();
  look_.EndLook();
  SendEndHealth();
}

int32_t kxHealthSnails::Ctrl() {
  if (start_.started == 0) return 0;
  kxHealthFrameCounter& counter = start_.clock;
  if (counter.advanced != 0) counter.Add(1);
  const kxPlayer* owner = GetOwner();
  const kxPlayerDamage* damage = owner != nullptr ? owner->GetDamage() : nullptr;
  const int32_t hits = damage != nullptr ? damage->GetHitCounter() : -1;
  if (hits >= 0) {
    // Each new value of the hit counter brings the end closer; the first
    // reading only sets where the count starts from.
    if (hits != lastHitCount_ && lastHitCount_ >= 0) counter.Add(kxHealthWholeSigned(kxHealthArg(holder_, 1)));
    lastHitCount_ = hits;
  }
  if (counter.IsDone()) return 1;
  if (kxHealthGateOpen(false)) tick_.Tick(1);
  return 0;
}

int32_t kxHealthSnails::OnRefresh() {
  if (kxPlayer* owner = GetOwner()) owner->BeginSnail();
  return 1;
}

void kxHealthSnails::OnEvent(const kxEventRecord& event) {
  static const uint32_t kStartEffect = kxEventNameHash("ReachStartEffectSnails");
  if (event.nameHash == kStartEffect && GetOwner() != nullptr && EventSide(event) == GetOwner()->GetSide())
    look_.BeginLook();
}

// ---- Held values

void kxHealthLifeRate::StartAction() {
  kxPlayer* owner = GetOwner();
  if (owner == nullptr) return;
  const float rate = kxHealthArg(holder_, 0);
  if (rate < 1.0f)
    owner->SetLifeAndRecovery(rate * owner->GetMaxLife());
  else if (rate > 1.0f)
    owner->SetMaxLife(rate * owner->GetMaxLife());
}

void kxHealthGaugeAdd::StartAction() {
  if (kxPlayer* owner = GetOwner()) owner->SetGauge(kxHealthArg(holder_, 0) * owner->GetGaugeMax());
}

void kxHealthRoundTimer::StartAction() {
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager)
    duel->GetJudge().SetRemainingFrames(kxHealthWholeSigned(kxHealthArg(holder_, 0)));
}

kxHealthAging::kxHealthAging(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthHeld(owner, request, Look::kAging) {}

// ---- Held delay ticks

void kxHealthLifeRegen::StartAction() {
  if (kxPlayer* owner = GetOwner()) owner->SetLifeAndRecovery(tick_.GetCap());
}

void kxHealthLifeRegen::OnEvent(const kxEventRecord& event) {
  static const uint32_t kAttackPassive = kxEventNameHash("AttackPassive");
  if (event.nameHash == kAttackPassive && GetOwner() != nullptr && EventSide(event) == GetOwner()->GetSide())
    RestartWait();
}

void kxHealthGaugeRegen::OnEvent(const kxEventRecord& event) {
  static const uint32_t kAttackPassive = kxEventNameHash("AttackPassive");
  if (event.nameHash == kAttackPassive && GetOwner() != nullptr &&
      EventSide(event) == kxOtherSide(GetOwner()->GetSide()))
    RestartWait();
}

// ---- Held ticks

kxHealthDamageTick::kxHealthDamageTick(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthHeldTick(owner, request) {
  tick_.amountArg = 0;
}

kxHealthRoast::kxHealthRoast(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthHeldTick(owner, request, Look::kRoast, false) {}

kxHealthAirFriction::kxHealthAirFriction(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthHeldTick(owner, request, -1, true, true) {}

kxHealthAbsorbVitality::kxHealthAbsorbVitality(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthHeldTick(owner, request, Look::kAbsorb) {}

// ---- Held markers

void kxHealthGaugeFill::StartAction() {
  if (kxPlayer* owner = GetOwner()) owner->SetGauge(owner->GetGaugeMax());
}

// ---- The factory's creators

namespace {

template <class T>
kxHealthCondition* Create(kxPlayer* owner, const kxHealthRequest& request) {
  return kxNew<T>(owner, request);
}

}  // namespace

void kxRegisterHealthConditions(kxHealthFactory& factory) {
  struct Entry {
    int32_t id;
    kxHealthFactory::Creator creator;
  };
  static const Entry kEntries[] = {
      {1, &Create<kxHealthPoison>},
      {2, &Create<kxHealthVirus>},
      {3, &Create<kxHealthBurn>},
      {4, &Create<kxHealthFreeze>},
      {5, &Create<kxHealthHeavy>},
      {6, &Create<kxHealthSealAttackL>},
      {7, &Create<kxHealthSealAttackM>},
      {8, &Create<kxHealthSealAttackH>},
      {9, &Create<kxHealthSealHHA>},
      {10, &Create<kxHealthSealGHHA>},
      {11, &Create<kxHealthSealAction>},
      {12, &Create<kxHealthSealAttackAll>},
      {13, &Create<kxHealthDamageRate>},
      {14, &Create<kxHealthDefenceRate>},
      {15, &Create<kxHealthLifeRegen>},
      {16, &Create<kxHealthDamageTick>},
      {17, &Create<kxHealthGaugeRegen>},
      {18, &Create<kxHealthGaugeTick>},
      {19, &Create<kxHealthLifeRate>},
      {20, &Create<kxHealthGaugeAdd>},
      {21, &Create<kxHealthFlag21>},
      {22, &Create<kxHealthRoundTimer>},
      {23, &Create<kxHealthFlag23>},
      {24, &Create<kxHealthFlag24>},
      {25, &Create<kxHealthDamageValue25>},
      {26, &Create<kxHealthValue26>},
      {27, &Create<kxHealthFlag27>},
      {28, &Create<kxHealthSealSpecialMove>},
      {29, &Create<kxHealthSealStyle>},
      {30, &Create<kxHealthSealActionStyleHold>},
      {31, &Create<kxHealthSealAll>},
      {32, &Create<kxHealthSlowMotion>},
      {33, &Create<kxHealthSealActionHold>},
      {34, &Create<kxHealthFlip>},
      {36, &Create<kxHealthGaugeAdd>},
      {37, &Create<kxHealthGaugeFill>},
      {38, &Create<kxHealthGaugeRegen>},
      {39, &Create<kxHealthLifeRegen>},
      {40, &Create<kxHealthProximityDamage>},
      {41, &Create<kxHealthRoast>},
      {42, &Create<kxHealthFlag42>},
      {43, &Create<kxHealthFlag43>},
      {44, &Create<kxHealthGaugeFill>},
      {45, &Create<kxHealthSealHHAHold>},
      {46, &Create<kxHealthSealGHHAHold>},
      {47, &Create<kxHealthSealActionHold>},
      {48, &Create<kxHealthSealSpecialMoveHold>},
      {49, &Create<kxHealthRangeFlag>},
      {50, &Create<kxHealthDamageRate>},
      {51, &Create<kxHealthHairPlant>},
      {52, &Create<kxHealthSnails>},
      {53, &Create<kxHealthAging>},
      {54, &Create<kxHealthAirFriction>},
      {55, &Create<kxHealthSealHHAHold55>},
      {56, &Create<kxHealthSealActionHold56>},
      {57, &Create<kxHealthFlag57>},
      {58, &Create<kxHealthFlag58>},
      {59, &Create<kxHealthDamageRate>},
      {60, &Create<kxHealthDamageRate>},
      {61, &Create<kxHealthDamageRate>},
      {62, &Create<kxHealthDamageRate>},
      {63, &Create<kxHealthFlag63>},
      {64, &Create<kxHealthFlag64>},
      {65, &Create<kxHealthFlag65>},
      {66, &Create<kxHealthFlag66>},
      {67, &Create<kxHealthFlag67>},
      {68, &Create<kxHealthFlag68>},
      {69, &Create<kxHealthFlag69>},
      {70, &Create<kxHealthFlag70>},
      {71, &Create<kxHealthFlag71>},
      {72, &Create<kxHealthFlag72>},
      {73, &Create<kxHealthFlag73>},
      {74, &Create<kxHealthFlag74>},
      {75, &Create<kxHealthGasoline>},
      {76, &Create<kxHealthIronDeficiency>},
      {77, &Create<kxHealthRangeWatch>},
      {78, &Create<kxHealthAbsorbVitality>},
  };
  for (const Entry& e : kEntries) factory.Register(e.id, e.creator);
}
