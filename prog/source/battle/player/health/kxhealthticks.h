#pragma once
// The tick components of the status-condition classes: what one tick does
// to the owner's life, gauge or position, and which parameters a class
// answers. The condition classes decide when a tick runs.
//
// Damage is dealt as a no-reaction hit that the owner sends to itself at its
// "spine" bone: damage resolution then treats it like any other hit, so
// rates, guts and knock-out apply, but it starts no reaction.

#include <cstdint>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthparts.h"

struct kxEventRecord;

// ---- Parameter-only ticks.

// args[0] whatever the index (the rate and value classes).
class kxHealthValueTick : public kxHealthTick {
 public:
  using kxHealthTick::kxHealthTick;
  float GetParam(int32_t index) const override {
    (void)index;
    return Arg(paramArg);
  }
  int32_t paramArg = 0;
};

// args[index] (0..4).
class kxHealthArgsTick : public kxHealthTick {
 public:
  using kxHealthTick::kxHealthTick;
  float GetParam(int32_t index) const override { return Arg(index); }
};

// A constant seal kind and no parameters.
template <int32_t kSealKind>
class kxHealthSealTick : public kxHealthTick {
 public:
  using kxHealthTick::kxHealthTick;
  int32_t GetSealKind() const override { return kSealKind; }
};

// Slow motion: index 1 answers args[2], any other index args[1].
class kxHealthSlowMotionTick : public kxHealthTick {
 public:
  using kxHealthTick::kxHealthTick;
  float GetParam(int32_t index) const override { return Arg(index == 1 ? 2 : 1); }
};

// Aging: the aging level of the enemy of the aging fighter's class, else 0.
class kxHealthAgingTick : public kxHealthTick {
 public:
  using kxHealthTick::kxHealthTick;
  float GetParam(int32_t index) const override;
  // The start step: the enemy of that class ages by one level.
  void RaiseEnemyAging() const;
};

// ---- Damage.

// No-reaction damage of the amount argument, through the record the class
// keeps for all its hits.
class kxHealthDamageDealer : public kxHealthTick {
 public:
  kxHealthDamageDealer(const kxHealthRequestHolder* holder, int32_t amountArg = 0)
      : kxHealthTick(holder), amountArg(amountArg) {}
  void Tick(int32_t flag) override;
  float GetParam(int32_t index) const override;
  // The damage of one hit: the amount argument.
  virtual float GetAmount() const { return Arg(amountArg); }
  const kxDamageSpec& GetRecord() const { return record_; }

  int32_t amountArg;

 protected:
  // Fills the record (name, the no-reaction damage row, attribute bits 4,
  // 6, 14, 18 and 22 plus `extra`, the amount in the damage value or, with
  // `valueField`, in the value after it) and queues the owner's hit on
  // itself.
  void Deal(float amount, const kxFlagSet128& extra, bool valueField);

  kxDamageSpec record_;
};

// Virus: the amount scaled by the owner's "VirusDamper" (or, in its
// Stand's alternate mode, "VirusDamperDistortion") when the owner is of
// the fighter class that has them.
class kxHealthVirusTick : public kxHealthDamageDealer {
 public:
  explicit kxHealthVirusTick(const kxHealthRequestHolder* holder) : kxHealthDamageDealer(holder, 2) {}
  float GetAmount() const override;
};

// Proximity damage: while the enemy is within args[2] (the far range) the
// hit is args[3] x rate x (1 - (distance - args[1]) / (args[2] - args[1])),
// in the damage value, or in the value after it when args[0] is 1.0.
class kxHealthProximityTick : public kxHealthDamageDealer {
 public:
  explicit kxHealthProximityTick(const kxHealthRequestHolder* holder) : kxHealthDamageDealer(holder, 3) {}
  void Tick(int32_t flag) override;
  float GetParam(int32_t index) const override {
    (void)index;
    return 0.0f;
  }
  virtual float GetRate() const { return 1.0f; }
  // Run once on each change of the in-range flag.
  virtual void OnEnterRange() {}
  virtual void OnLeaveRange() {}

  int32_t inRange = 0;
  kxFlagSet128 extraAttributes;
};

// Roast: the rate of an enemy of the mode style in mode 2 or higher
// ("BurnDamageRateMode2"), attribute bit 25 on every hit, and the look
// "roast" while the enemy is in range.
class kxHealthRoastTick : public kxHealthProximityTick {
 public:
  explicit kxHealthRoastTick(const kxHealthRequestHolder* holder);
  float GetRate() const override;
  void OnEnterRange() override;
  void OnLeaveRange() override;
};

// The drain: life and gauge flow from the owner to the enemy, by the six
// "Absorb" constants of an enemy of the draining fighter's class (read at
// the start) or their built-in values.
class kxHealthAbsorbTick : public kxHealthDamageDealer {
 public:
  explicit kxHealthAbsorbTick(const kxHealthRequestHolder* holder) : kxHealthDamageDealer(holder, -1) {}
  void Tick(int32_t flag) override;
  float GetParam(int32_t index) const override {
    (void)index;
    return 0.0f;
  }
  void ReadConstants();

  float lifeDamage = 1.0f;
  float lifeRecover = 1.0f;
  float gaugeDamage = 1.0f;
  float gaugeRecover = 1.0f;
  float recoverRate = 1.0f;
  float recoverDelay = 90.0f;
  // 0 once the enemy's recovery took the drain's rate; -1 before.
  int32_t recoveryHandle = -1;
};

// ---- Gauge and life.

// Gauge change of args[0] (kind 5), unless the owner's gauge is in its
// timed mode or the owner is held by the other side's time stop.
class kxHealthGaugeTickEffect : public kxHealthValueTick {
 public:
  using kxHealthValueTick::kxHealthValueTick;
  void Tick(int32_t flag) override;
};

// After its delay (args[1]): the gauge tick, also not while the owner's
// combo runs.
class kxHealthGaugeRegenTick : public kxHealthValueTick {
 public:
  using kxHealthValueTick::kxHealthValueTick;
  void Tick(int32_t flag) override;
  int32_t delayArg = 1;
};

// After its delay (args[0]): life toward the cap of args[2] percent of the
// maximum, args[1] a tick while the enemy's combo is empty.
class kxHealthLifeRegenTick : public kxHealthArgsTick {
 public:
  using kxHealthArgsTick::kxHealthArgsTick;
  void Tick(int32_t flag) override;
  float GetCap() const;
  int32_t delayArg = 0;
  int32_t regenArg = 1;
  int32_t capArg = 2;
};

// ---- Range checks and posts.

// Whether the enemy stands within args[0] (measured flat); GetParam(0)
// answers it as 1.0 or 0.0, other indices args[i].
class kxHealthRangeTick : public kxHealthTick {
 public:
  using kxHealthTick::kxHealthTick;
  void Tick(int32_t flag) override;
  float GetParam(int32_t index) const override { return index == 0 ? (inRange != 0 ? 1.0f : 0.0f) : Arg(index); }
  int32_t inRange = 0;
};

// The range watch: while the owner's range reaction is on, the flag also
// needs the owner not invincible and its second range query.
class kxHealthRangeWatchTick : public kxHealthRangeTick {
 public:
  using kxHealthRangeTick::kxHealthRangeTick;
  void Tick(int32_t flag) override;
};

// Heavy: "OutofRangeGravity" for the owner's side once the fighters are
// farther apart than the enemy's "GravityRange".
class kxHealthGravityTick : public kxHealthTick {
 public:
  using kxHealthTick::kxHealthTick;
  void Tick(int32_t flag) override;
  // The range: the enemy's constant, or its side's support character's when
  // the enemy's is nearly 0.
  float GetGravityRange() const;
};

// Hair plant: "ReachReleaseHairPlantDamage" for the owner's side every tick
// while the planting enemy's value is at args[1] or more.
class kxHealthHairPlantTick : public kxHealthTick {
 public:
  using kxHealthTick::kxHealthTick;
  void Tick(int32_t flag) override;
};

// Snails: "ReachStartEffectSnails" once for the owner's side when 60 or
// fewer counted frames remain.
class kxHealthSnailsTick : public kxHealthArgsTick {
 public:
  using kxHealthArgsTick::kxHealthArgsTick;
  void Tick(int32_t flag) override;
  int32_t posted = 0;
};

// Air friction: Burn {args[1], args[2]} on the owner while the enemy is
// within args[0] (flat) and an attack of the owner, its Stand, its mount or
// its linked object is due within 150 time units; "BurnedByAirFriction"
// the first time until the owner's action changes to 0, 13 or 14.
class kxHealthAirFrictionTick : public kxHealthTick {
 public:
  using kxHealthTick::kxHealthTick;
  void Tick(int32_t flag) override;
  void OnEvent(const kxEventRecord& event);
  int32_t posted = 0;
};
