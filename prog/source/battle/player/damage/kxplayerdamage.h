#pragma once
// The damage component of a fighter. Attackers queue copies of their hit
// records on it; once per duel frame it judges the queued hits (hit, guard,
// throw, rejection ...), takes part in the exclusion of traded hits across
// the two sides, computes the damage of every kept hit with the defender's
// and the attacker's rates, sums the frame's hits into one current hit,
// hands the hits' status-condition requests to the health manager, applies
// hit stop, tells attackers and defender what happened and keeps a short
// history. While the opposing side stops time, hits are collected and
// resolved when the stop ends.
//
// The component is a handle owning one implementation object; copying the
// handle copies the whole state. Everything it does runs in the duel's
// damage steps on the thread that runs its fighter's steps, in an order
// fixed by the queue (never by addresses or timing), so that both machines
// of an online match reach the same state.

#include <cstdint>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"

class kxPlayer;
struct kxEventRecord;

// Tuning of a fighter's damage component, read from its constant
// parameters (an absent key keeps the default).
struct kxPlayerDamageParams {
  static constexpr int32_t kLevelCount = 15;

  float damageRateInGuard = 1.0f;
  float damageRateInTimeStopped = 1.0f;
  float gaugeRateDefenderHit = 1.0f;
  float gaugeRateAttackerGuard = 1.0f;
  float gaugeRateAttackerHit = 1.0f;
  float gaugeRateDefenderGuard = 1.0f;
  float gaugeRateInAbsorb = 1.0f;
  float gaugeRateInGaugeDamage = 1.0f;
  int32_t justGuardInvincibleTime = 0;
  float minimumDamageLowerLimit = 1.0f;
  float fixedRate = 0.01f;
  float throwRange = 100.0f;
  float throwRangeToHorseBack = 100.0f;
  float throwRangeGha = 100.0f;
  // Index 1-15: the action-count thresholds (0 = level unused) and rates.
  int32_t levelThreshold[kLevelCount + 1] = {};
  float levelRate[kLevelCount + 1] = {};
  int32_t levelDownOnCancel = 0;
  // Rates of the damage formula (1.0 when absent).
  float counterblowDamageRate = 1.0f;
  float counterblowAirDamageRate = 1.0f;
  float counterblowStiffRate = 1.0f;
  float counterblowHitStopRate = 1.0f;
  float loseSenseReactDmgRate = 1.0f;
  float attackToDownDmgRate = 1.0f;
  float attackToArmorDmgRateNormal = 1.0f;
  float attackToArmorDmgRateCrisis = 1.0f;
  float attackToGuardBreakDmgRate = 1.0f;
  float throwComboRevision = 1.0f;
  float counterAttackComboRevision = 1.0f;
};

// Combo counters of the damage component.
enum kxComboCounter : int32_t {
  kComboHitsGroupA = 0,  // reaction kinds 9, 22, 25
  kComboHitsKind2 = 1,   // reaction kind 2
  kComboHitsGroupC = 2,  // a third hit group
  kComboEventA = 3,      // CountComboEventA (not clamped)
  kComboThrows = 4,      // reaction kind 7
  kComboFinishes = 5,    // reaction kind 19
  kComboGaugeCancels = 6,
  kComboBit68 = 7,
  kComboBit70 = 8,
  kComboGuardBreaks = 9,
  kComboCounterAttacks = 10,
  kComboChanged = 11,
  kComboCounterCount = 12,
};

class kxPlayerDamage {
 public:
  static constexpr int32_t kHistorySize = 32;
  static constexpr int32_t kCounterLimit = 2147483646;

  // Hit results.
  enum Result : int32_t {
    kHit = 1,
    kGuardCrushed = 2,
    kHitKeepReaction = 3,
    kRejected = 4,
    kEvaded = 5,
    kGuarded = 6,
    kExcluded = 7,
    kCountered = 9,
    kState10 = 10,
    kReflected = 11,
    kAttackerGuard = 12,
    kStylishGuardContinued = 13,
    kAttackerHit = 14,
    kTakenOver = 15,
  };

  // Reads the parameter block from the owner's constants and registers the
  // event listener while the owner is a fighter of its own.
  explicit kxPlayerDamage(kxPlayer* owner);
  kxPlayerDamage(const kxPlayerDamage& other);
  kxPlayerDamage& operator=(const kxPlayerDamage& other);
  ~kxPlayerDamage();

  kxPlayer* GetOwner() const;
  // Reads the parameter block again (after the owner's constants load).
  void ReadParameters();
  // The component's event listener on and off (a support character's
  // activation); a partner character never listens.
  void Listen();
  void StopListening();
  const kxPlayerDamageParams& GetParams() const;
  // A fighter mode's gauge rate for absorbing, until the parameters are
  // read again.
  void SetGaugeRateInAbsorb(float rate);

  // ---- The frame's steps.
  void QueueDamage(const kxDamageInfo& hit);
  // Judges the incoming hits into the judged queue; answers whether the
  // owner stands or is airborne.
  bool JudgeIncoming();
  void ResolveDamage();
  // Applies the judged hits, then reports each skill object's hit back to
  // that object.
  void ApplyResults();
  void ReportSkillResults();
  void ClearIncoming();

  // ---- Reading the frame.
  int32_t GetIncomingCount() const;
  // The queued hits in arrival order; null outside them.
  const kxDamageInfo* GetIncomingHit(int32_t index) const;
  int32_t GetJudgedCount() const;
  // The judged hits in arrival order; the exclusion step changes results.
  kxDamageInfo* GetJudgedHit(int32_t index);
  const kxDamageInfo* GetJudgedHit(int32_t index) const;
  // The three frame flags of the last judgement: in hit reaction while
  // standing or airborne; down; in hit reaction while not airborne.
  bool GetFrameFlag(int32_t index) const;
  int32_t GetPendingRequestCount() const;
  const kxHealthRequest* GetPendingRequest(int32_t index) const;

  // ---- History.
  const kxDamageInfo& GetCurrentHit() const;
  const kxDamageInfo& GetLatestReactionHit() const;
  const kxDamageInfo& GetLastSentHit() const;
  void SetLastSentHit(const kxDamageInfo& hit);
  int32_t GetHistoryCount() const;
  // Newest first; null outside the stored entries.
  const kxDamageInfo* GetHistoryHit(int32_t index, int32_t* frame) const;
  // The newest entry to amend (a reaction that rewrites the hit it began
  // from); null when the history is empty.
  kxDamageInfo* GetNewestHitForUpdate();
  const kxDamageParamRow& GetCurrentDamageRow() const;
  void SetCurrentDamageRow(const kxDamageParamRow& row);

  // ---- Downs. The down word of the current hit, and the down flag and
  // count that a resolved down adds to (the count stays put at its top).
  int32_t GetDownWord() const { return GetCurrentHit().downHit; }
  void AddDownCount() {
    downFlag_ = 1;
    if (downCount_ < 2147483647) ++downCount_;
  }
  int32_t GetDownFlag() const { return downFlag_; }
  int32_t GetDownCount() const { return downCount_; }

  // ---- Combo state.
  int32_t GetComboCounter(int32_t index) const;
  bool IsComboFlagSet() const;
  int32_t GetActionCount() const;
  int32_t GetActionCountBase() const;
  int32_t GetLastCountedActionStartFrame() const;
  int32_t GetScalingLevel() const;
  float GetScalingRate() const;
  float GetComboDamageRate() const;
  // Repetition flags A, B, C (0-2) and the action-count limit flag (3).
  bool GetRepetitionFlag(int32_t index) const;
  void DropScalingLevel();
  void CountGaugeCancel();
  void CountComboEventA();
  void CountBit70Event();
  void CountGuardBreak();
  // One more action in the running combo (the damage scaling reads it).
  void AddActionCount();
  // A combo broken by the opponent's quick style call: the break counter
  // rises (saturating) and the combo's changed flag is set.
  void CountComboBreak();
  int32_t GetComboBreakCount() const;
  void CountCounterAttack();
  int32_t CountComboHits() const;
  // The hits the owner took (results 1 and 3), counted since the component
  // was made and kept within 0..2147483646; a status condition watches it
  // change.
  int32_t GetHitCounter() const;
  void ResetCombo();
  void ClearComboFlag();

  // ---- Totals and parameters.
  void AddDamageTaken(float value);
  void AddSpecialKindDamage(float value);
  float GetDamageTaken() const;
  float GetSpecialKindDamage() const;
  float GetMinimumDamage() const;
  float GetDamageRateInGuard() const;
  float GetGaugeRateDefenderHit() const;
  float GetGaugeRateAttackerGuard() const;
  float GetGaugeRateAttackerHit() const;
  float GetGaugeRateDefenderGuard() const;
  float GetGaugeRateInAbsorb() const;
  float GetGaugeRateInGaugeDamage() const;
  void SetAbsorbGaugeRate(float value);

  // ---- Damage, stops and gauge.
  // The damage of one hit against the owner with the frame's counter kind.
  float ComputeHitDamage(kxDamageInfo& hit, int32_t counterKind);
  // The counter kind of the frame (0 none, 1 counter, 2 late counter).
  int32_t ComputeCounterKind() const;
  void ApplyHitGaugeGain(const kxDamageInfo& hit, float rate, bool useGauge);
  void ApplyRowStop(const kxDamageInfo& hit, const kxDamageParamRow& row);
  // Each requests the owner's freeze and answers its length.
  int32_t ApplyHitStop(const kxDamageInfo& hit, const kxDamageParamRow* row, const kxDamageSpec* spec);
  int32_t ApplyGuardStop(const kxDamageInfo& hit, const kxDamageParamRow* row, const kxDamageSpec* spec);
  void RefundCurrentDamage();

  // ---- What the owner's hit application asks of the current hit.
  // Raises the owner's invincibility countdown to the hit's invincibility
  // frames plus the row's (paramC), counting from the next frame.
  void GrantHitInvincibility(const kxDamageInfo& hit, const kxDamageParamRow* row);
  // The owner's gauge change for a landed hit: the defender-hit rate times
  // the raw damage; with absorption (bit 42) the absorbed amount and with
  // gauge damage (bit 50) the gauge-damage amount, both taken from the
  // owner (negative); for a guard the defender-guard rate times the raw
  // damage.
  float GetHitGauge(const kxDamageInfo& hit) const;
  float GetAbsorbGauge(const kxDamageInfo& hit) const;
  float GetOppositeGauge(const kxDamageInfo& hit) const;
  float GetGuardGauge(const kxDamageInfo& hit) const;
  // Adds a gauge change of the hit to the owner under the rules of
  // ApplyHitGaugeGain (no gain for bit 51, a support attacker or the own
  // side); `absorbed` marks a change the attacker took away.
  void AddGauge(const kxDamageInfo& hit, float value, bool absorbed);
  // Whether a counter shape's lock bit (57) holds the attacker: the owner's
  // acceptance of the bit.
  bool AcceptsLockBit(int32_t bit) const;
  // Hold words 1-3 of the reaction choice: the judgement's frame flags (in
  // a reaction standing or airborne, down, in a reaction on the ground).
  bool GetHoldWord(int32_t word) const { return GetFrameFlag(word - 1); }
  // Gives the current hit (when this frame has one) another damage row.
  void SetCurrentHitDamageId(int16_t id);

  // ---- Throw range.
  // Within the attacker's throw range; with a hit, measured from the
  // character the attacker measures that hit's throw from.
  bool IsThrowReachable(const kxPlayer* attacker, bool greatThrow, const kxDamageInfo* hit = nullptr) const;
  float GetThrowRange(bool toHorse, bool great) const;

  // ---- Time stop.
  void BeginTimeStopDeferral();
  void EndTimeStopDeferral();
  // Leaves the collecting state and drops what it held, applying nothing.
  void DropTimeStopDeferral();
  // 0 none, 1 collecting, 2 to be released.
  int32_t GetDeferralState() const;
  int32_t GetDeferredCount() const;

  // ---- Resets.
  void ResetAll();
  void ClearReactionHistory();
  void ResetLastSentHit();
  // The hit record of the current duel frame back to its reset state.
  void ResetCurrentHit();

  // The event listener (listener = the implementation object).
  void OnEvent(const kxEventRecord& event);

 private:
  class Impl;
  Impl* impl_;
  int32_t downFlag_ = 0;
  int32_t downCount_ = 0;
};
