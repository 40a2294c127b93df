#pragma once
// The status-condition classes, in their eight families:
//
//   family                 clock                              ends by itself
//   held marker / value    both clocks, no duration           never
//   held tick              as held; ticks every duel frame    never
//                          under the tick gate
//   held delay tick        as held; ticks after a delay       never
//   timed                  once-only start, duration args[0]  when it expires
//   timed periodic damage  as timed, plus the period test     when it expires
//   seal counter           once-only start, counted frames    at the count
//   snails                 as the seal counter, hits add      at the count
//
// A class is made by its creator in the condition factory from (owner,
// request) and does nothing until Begin: no clock runs, no event is sent,
// no look starts. Begin starts the clocks and the class's start action and
// sends "BeginHealth" last; End undoes what the class undoes and sends
// "EndHealth" last; destruction ends the class's look again, without an
// event, whether or not the condition began.

#include <algorithm>
#include <cstdint>

#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/health/kxhealthparts.h"
#include "battle/player/health/kxhealthticks.h"

// ---- The families.

// Held classes: both clocks start at Begin and never expire. The look (a
// kind of kxPlayerDamageExpression, -1 none) starts at Begin unless the
// class starts it itself, and ends at End and destruction.
template <class TickT>
class kxHealthHeld : public kxHealthCondition {
 public:
  kxHealthHeld(kxPlayer* owner, const kxHealthRequest& request, int32_t look = -1, bool lookAtBegin = true)
      : kxHealthCondition(owner, request),
        duration_(&holder_, -1),
        tick_(&holder_),
        look_(&holder_, look),
        lookAtBegin_(lookAtBegin) {}

  void Begin() override {
    duration_.Start();
    StartAction();
    if (lookAtBegin_) look_.BeginLook();
    SendBeginHealth();
  }
  void End() override {
    look_.EndLook();
    SendEndHealth();
  }
  int32_t GetElapsedFrames() const override { return duration_.GetElapsedFrames(); }
  float GetParam(int32_t index) const override { return tick_.GetParam(index); }
  int32_t GetSealKind() const override { return tick_.GetSealKind(); }
  const TickT& GetTick() const { return tick_; }

 protected:
  // The class's start action, between the clocks and the look.
  virtual void StartAction() {}

  kxHealthDuration duration_;
  TickT tick_;
  kxHealthLookGuard look_;
  bool lookAtBegin_;
};

// Held tick: the tick every duel frame while the round runs undecided and,
// unless `withDirections`, no battle direction runs.
template <class TickT>
class kxHealthHeldTick : public kxHealthHeld<TickT> {
 public:
  kxHealthHeldTick(kxPlayer* owner, const kxHealthRequest& request, int32_t look = -1, bool lookAtBegin = true,
                   bool withDirections = false)
      : kxHealthHeld<TickT>(owner, request, look, lookAtBegin), withDirections_(withDirections) {}
  int32_t Ctrl() override {
    if (kxHealthGateOpen(!withDirections_)) this->tick_.Tick(1);
    return 0;
  }

 private:
  bool withDirections_;
};

// Held delay tick: the tick once more than max(args[delay], 10) duel
// frames have passed since the start (or the last restart of the wait).
template <class TickT>
class kxHealthHeldDelayTick : public kxHealthHeld<TickT> {
 public:
  using kxHealthHeld<TickT>::kxHealthHeld;
  int32_t Ctrl() override {
    const uint32_t n = std::max(kxHealthWholeUnsigned(kxHealthArg(this->holder_, this->tick_.delayArg)), 10u);
    if (this->duration_.GetElapsedFrames() > kxHealthEngineFrames(n)) this->tick_.Tick(1);
    return 0;
  }

 protected:
  // Both clocks again from now: the wait begins again.
  void RestartWait() {
    this->duration_.RestartDuration();
    this->duration_.sinceBeginTimer.Start(-1, 0);
  }
};

// Timed classes: the duration of args[0] from the first Begin; a refresh
// restarts it with the new duration. Some tick under a gate.
template <class TickT>
class kxHealthTimed : public kxHealthCondition {
 public:
  enum Gate : int32_t { kNoTick = 0, kGateRound, kGateRoundNoDirection };

  kxHealthTimed(kxPlayer* owner, const kxHealthRequest& request, int32_t look, Gate gate = kNoTick)
      : kxHealthCondition(owner, request), start_(&holder_, 0), tick_(&holder_), look_(&holder_, look), gate_(gate) {}

  void Begin() override {
    start_.StartOnce();
    StartAction();
    look_.BeginLook();
    SendBeginHealth();
  }
  void End() override {
    start_.started = 0;
    look_.EndLook();
    SendEndHealth();
  }
  int32_t Ctrl() override {
    if (start_.started == 0) return 0;
    if (start_.clock.IsExpired()) return 1;
    if (gate_ != kNoTick && kxHealthGateOpen(gate_ == kGateRoundNoDirection)) tick_.Tick(1);
    return 0;
  }
  int32_t OnRefresh() override {
    start_.clock.RestartDuration();
    return 1;
  }
  int32_t GetElapsedFrames() const override { return start_.clock.GetElapsedFrames(); }
  float GetParam(int32_t index) const override { return tick_.GetParam(index); }
  int32_t GetSealKind() const override { return tick_.GetSealKind(); }
  const TickT& GetTick() const { return tick_; }

 protected:
  virtual void StartAction() {}

  kxHealthStartPart<kxHealthDuration> start_;
  TickT tick_;
  kxHealthLookGuard look_;
  Gate gate_;
};

// Timed periodic damage: a hit whenever the period test passes on the
// class's clock (`sinceBegin`: the clock from the first Begin, which a
// refresh leaves; otherwise the duration's, which it restarts).
template <class TickT>
class kxHealthTimedPeriodic : public kxHealthTimed<TickT> {
 public:
  kxHealthTimedPeriodic(kxPlayer* owner, const kxHealthRequest& request, int32_t look, bool sinceBegin)
      : kxHealthTimed<TickT>(owner, request, look), period_(&this->holder_), sinceBegin_(sinceBegin) {}
  int32_t Ctrl() override {
    if (this->start_.started == 0) return 0;
    const kxHealthDuration& clock = this->start_.clock;
    if (clock.IsExpired()) return 1;
    if (period_.Passes(sinceBegin_ ? clock.GetSinceBeginFrames() : clock.GetElapsedFrames())) this->tick_.Tick(0);
    return 0;
  }

 private:
  kxHealthPeriod period_;
  bool sinceBegin_;
};

// Seal counters: count the duel frames the owner spends out of the air and
// end at args[0] of them; a refresh counts from 0 again. No look.
template <int32_t kSealKind>
class kxHealthSealCounter : public kxHealthCondition {
 public:
  kxHealthSealCounter(kxPlayer* owner, const kxHealthRequest& request)
      : kxHealthCondition(owner, request), start_(&holder_) {}

  void Begin() override {
    start_.StartOnce();
    SendBeginHealth();
  }
  void End() override {
    start_.started = 0;
    SendEndHealth();
  }
  int32_t Ctrl() override {
    if (start_.started == 0) return 0;
    kxHealthFrameCounter& counter = start_.clock;
    if (kxHealthIsOwnerOnGround(GetOwner()) && counter.advanced != 0) counter.Add(1);
    return counter.IsDone() ? 1 : 0;
  }
  int32_t OnRefresh() override {
    start_.clock.sinceBeginTimer.Start(-1, 0);
    start_.clock.count = 0;
    start_.clock.lastElapsed = 0;
    return 1;
  }
  int32_t GetElapsedFrames() const override { return start_.clock.count; }
  float GetParam(int32_t index) const override {
    (void)index;
    return 0.0f;
  }
  int32_t GetSealKind() const override { return kSealKind; }

 private:
  kxHealthStartPart<kxHealthFrameCounter> start_;
};

// Held markers: no behaviour of their own; fighter code and the manager's
// queries give them their meaning. `kSealKind` is the kind the seal holds
// report.
template <int32_t kId, int32_t kSealKind = 0>
class kxHealthMarker : public kxHealthHeld<kxHealthSealTick<kSealKind>> {
 public:
  using kxHealthHeld<kxHealthSealTick<kSealKind>>::kxHealthHeld;
  int32_t Ctrl() override { return 0; }
};

// Held values: GetParam answers args[0].
template <int32_t kId>
class kxHealthValue : public kxHealthHeld<kxHealthValueTick> {
 public:
  using kxHealthHeld<kxHealthValueTick>::kxHealthHeld;
  int32_t Ctrl() override { return 0; }
};

// ---- Timed periodic damage (1, 2, 34).

class kxHealthPoison final : public kxHealthTimedPeriodic<kxHealthDamageDealer> {
 public:
  kxHealthPoison(kxPlayer* owner, const kxHealthRequest& request);
};

class kxHealthVirus final : public kxHealthTimedPeriodic<kxHealthVirusTick> {
 public:
  kxHealthVirus(kxPlayer* owner, const kxHealthRequest& request);
};

class kxHealthFlip final : public kxHealthTimedPeriodic<kxHealthDamageDealer> {
 public:
  kxHealthFlip(kxPlayer* owner, const kxHealthRequest& request);
};

// ---- Timed (3, 4, 5, 31, 32, 51, 75, 76).

class kxHealthBurn final : public kxHealthTimed<kxHealthDamageDealer> {
 public:
  kxHealthBurn(kxPlayer* owner, const kxHealthRequest& request);
};

class kxHealthFreeze final : public kxHealthTimed<kxHealthTick> {
 public:
  kxHealthFreeze(kxPlayer* owner, const kxHealthRequest& request);
};

class kxHealthHeavy final : public kxHealthTimed<kxHealthGravityTick> {
 public:
  kxHealthHeavy(kxPlayer* owner, const kxHealthRequest& request);
};

class kxHealthSealAll final : public kxHealthTimed<kxHealthSealTick<10>> {
 public:
  kxHealthSealAll(kxPlayer* owner, const kxHealthRequest& request);
};

class kxHealthSlowMotion final : public kxHealthTimed<kxHealthSlowMotionTick> {
 public:
  kxHealthSlowMotion(kxPlayer* owner, const kxHealthRequest& request);
};

class kxHealthHairPlant final : public kxHealthTimed<kxHealthHairPlantTick> {
 public:
  kxHealthHairPlant(kxPlayer* owner, const kxHealthRequest& request);

 protected:
  // The planting enemy's value starts from 0.
  void StartAction() override;
};

class kxHealthGasoline final : public kxHealthTimed<kxHealthTick> {
 public:
  kxHealthGasoline(kxPlayer* owner, const kxHealthRequest& request);
};

class kxHealthIronDeficiency final : public kxHealthTimed<kxHealthTick> {
 public:
  kxHealthIronDeficiency(kxPlayer* owner, const kxHealthRequest& request);
};

// ---- Seal counters (6-12, 28, 29).

using kxHealthSealAttackL = kxHealthSealCounter<0>;
using kxHealthSealAttackM = kxHealthSealCounter<1>;
using kxHealthSealAttackH = kxHealthSealCounter<2>;
using kxHealthSealHHA = kxHealthSealCounter<5>;
using kxHealthSealGHHA = kxHealthSealCounter<6>;
using kxHealthSealAction = kxHealthSealCounter<7>;
using kxHealthSealAttackAll = kxHealthSealCounter<8>;
using kxHealthSealSpecialMove = kxHealthSealCounter<3>;
using kxHealthSealStyle = kxHealthSealCounter<4>;

// ---- Snails (52): counts every duel frame, each new hit of the owner adds
// args[1]; the owner is a snail while it lasts.

class kxHealthSnails final : public kxHealthCondition {
 public:
  kxHealthSnails(kxPlayer* owner, const kxHealthRequest& request);

  void Begin() override;
  void End() override;
  int32_t Ctrl() override;
  // The owner turns into a snail again.
  int32_t OnRefresh() override;
  int32_t GetElapsedFrames() const override { return start_.clock.count; }
  // "ReachStartEffectSnails" of the owner's side starts the snail look.
  void OnEvent(const kxEventRecord& event) override;
  float GetParam(int32_t index) const override { return tick_.GetParam(index); }

 private:
  kxHealthStartPart<kxHealthFrameCounter> start_;
  kxHealthSnailsTick tick_;
  kxHealthLookGuard look_;
  // The owner's hit counter at the last step; -1 before the first.
  int32_t lastHitCount_ = -1;
};

// ---- Held values (13, 14, 19, 20, 22, 25, 26, 53 and the ids sharing
// their classes).

using kxHealthDamageRate = kxHealthValue<13>;
using kxHealthDefenceRate = kxHealthValue<14>;
using kxHealthDamageValue25 = kxHealthValue<25>;
using kxHealthValue26 = kxHealthValue<26>;

// r = args[0] below 1 sets life and recoverable life to r x the maximum;
// above 1 the maximum becomes r x the maximum.
class kxHealthLifeRate final : public kxHealthValue<19> {
 public:
  using kxHealthValue<19>::kxHealthValue;

 protected:
  void StartAction() override;
};

// The gauge set to args[0] x its maximum.
class kxHealthGaugeAdd final : public kxHealthValue<20> {
 public:
  using kxHealthValue<20>::kxHealthValue;

 protected:
  void StartAction() override;
};

// The round timer set to the whole part of args[0] seconds (negative:
// untimed).
class kxHealthRoundTimer final : public kxHealthValue<22> {
 public:
  using kxHealthValue<22>::kxHealthValue;

 protected:
  void StartAction() override;
};

class kxHealthAging final : public kxHealthHeld<kxHealthAgingTick> {
 public:
  kxHealthAging(kxPlayer* owner, const kxHealthRequest& request);
  int32_t Ctrl() override { return 0; }

 protected:
  void StartAction() override { tick_.RaiseEnemyAging(); }
};

// ---- Held delay ticks (15/39, 17/38): "AttackPassive" of the owner's
// side (life) or of the enemy's side (gauge) starts the wait again.

class kxHealthLifeRegen final : public kxHealthHeldDelayTick<kxHealthLifeRegenTick> {
 public:
  using kxHealthHeldDelayTick<kxHealthLifeRegenTick>::kxHealthHeldDelayTick;
  void OnEvent(const kxEventRecord& event) override;

 protected:
  // Life and recoverable life start at args[2] percent of the maximum.
  void StartAction() override;
};

class kxHealthGaugeRegen final : public kxHealthHeldDelayTick<kxHealthGaugeRegenTick> {
 public:
  using kxHealthHeldDelayTick<kxHealthGaugeRegenTick>::kxHealthHeldDelayTick;
  void OnEvent(const kxEventRecord& event) override;
};

// ---- Held ticks (16, 18, 40, 41, 49, 54, 77, 78).

class kxHealthDamageTick final : public kxHealthHeldTick<kxHealthDamageDealer> {
 public:
  kxHealthDamageTick(kxPlayer* owner, const kxHealthRequest& request);
};

using kxHealthGaugeTick = kxHealthHeldTick<kxHealthGaugeTickEffect>;

class kxHealthProximityDamage final : public kxHealthHeldTick<kxHealthProximityTick> {
 public:
  using kxHealthHeldTick<kxHealthProximityTick>::kxHealthHeldTick;

 protected:
  void StartAction() override { tick_.inRange = 0; }
};

class kxHealthRoast final : public kxHealthHeldTick<kxHealthRoastTick> {
 public:
  kxHealthRoast(kxPlayer* owner, const kxHealthRequest& request);

 protected:
  void StartAction() override { tick_.inRange = 0; }
};

using kxHealthRangeFlag = kxHealthHeldTick<kxHealthRangeTick>;
using kxHealthRangeWatch = kxHealthHeldTick<kxHealthRangeWatchTick>;

class kxHealthAirFriction final : public kxHealthHeldTick<kxHealthAirFrictionTick> {
 public:
  kxHealthAirFriction(kxPlayer* owner, const kxHealthRequest& request);
  void OnEvent(const kxEventRecord& event) override { tick_.OnEvent(event); }

 protected:
  void StartAction() override { tick_.posted = 0; }
};

class kxHealthAbsorbVitality final : public kxHealthHeldTick<kxHealthAbsorbTick> {
 public:
  kxHealthAbsorbVitality(kxPlayer* owner, const kxHealthRequest& request);

 protected:
  void StartAction() override { tick_.ReadConstants(); }
};

// ---- Held markers (21, 23, 24, 27, 30, 33/47, 37/44, 42, 43, 45, 46, 48,
// 55-58, 63-74).

using kxHealthFlag21 = kxHealthMarker<21>;
using kxHealthFlag23 = kxHealthMarker<23>;
using kxHealthFlag24 = kxHealthMarker<24>;
using kxHealthFlag27 = kxHealthMarker<27>;
using kxHealthSealActionStyleHold = kxHealthMarker<30, 9>;
using kxHealthSealActionHold = kxHealthMarker<33, 7>;
using kxHealthFlag42 = kxHealthMarker<42>;
using kxHealthFlag43 = kxHealthMarker<43>;
using kxHealthSealHHAHold = kxHealthMarker<45, 5>;
using kxHealthSealGHHAHold = kxHealthMarker<46, 6>;
using kxHealthSealSpecialMoveHold = kxHealthMarker<48, 3>;
using kxHealthSealHHAHold55 = kxHealthMarker<55, 5>;
using kxHealthSealActionHold56 = kxHealthMarker<56, 7>;
using kxHealthFlag57 = kxHealthMarker<57>;
using kxHealthFlag58 = kxHealthMarker<58>;
using kxHealthFlag63 = kxHealthMarker<63>;
using kxHealthFlag64 = kxHealthMarker<64>;
using kxHealthFlag65 = kxHealthMarker<65>;
using kxHealthFlag66 = kxHealthMarker<66>;
using kxHealthFlag67 = kxHealthMarker<67>;
using kxHealthFlag68 = kxHealthMarker<68>;
using kxHealthFlag69 = kxHealthMarker<69>;
using kxHealthFlag70 = kxHealthMarker<70>;
using kxHealthFlag71 = kxHealthMarker<71>;
using kxHealthFlag72 = kxHealthMarker<72>;
using kxHealthFlag73 = kxHealthMarker<73>;
using kxHealthFlag74 = kxHealthMarker<74>;

// The gauge set to its maximum.
class kxHealthGaugeFill final : public kxHealthMarker<37> {
 public:
  using kxHealthMarker<37>::kxHealthMarker;

 protected:
  void StartAction() override;
};
