#pragma once
// The status conditions of one fighter. Requests are created as pending
// conditions, begin at the next Update and then tick once per duel frame in
// ascending id order (oldest first within an id) until their own rule, a
// removal, or the round or battle ends them. The manager decides whether a
// request starts a new condition, refreshes a running one, replaces one,
// toggles one off or is refused, and answers whether conditions are active
// and what their parameters are.
//
// The containers are ordered so that ticks and events run in the same order
// on both machines of an online match. Ids outside 0..78 (they come from
// attack blocks, skill settings and items) are ignored by every operation
// and every query answers them as inactive.

#include <cstdint>
#include <map>

#include "cmn/kxhealthrequest.h"
#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"

class kxPlayer;
class kxHealthCondition;
struct kxEventRecord;

// Strength of the seal ids that replace each other (lower is stronger):
// 10 for 6..11 and 29, 1 for 12, 2 for 28, -1 for every other id.
extern const int32_t kxHealthPrecedenceTable[80];

class kxHealthManager {
 public:
  static constexpr int32_t kIdCount = 79;
  static constexpr int32_t kCompositeId = 35;

  explicit kxHealthManager(kxPlayer* owner);
  ~kxHealthManager();
  kxHealthManager(const kxHealthManager&) = delete;
  kxHealthManager& operator=(const kxHealthManager&) = delete;

  kxPlayer* GetOwner() const { return owner_; }

  // ---- Requests and the frame step.
  void Add(const kxHealthRequest& request);
  void Update();
  // Ends the oldest live instance of the id (count decremented, at least 0).
  void Remove(int32_t id);
  // Ends every live instance of the id.
  void EndAll(int32_t id);
  // Discards the pending instances of the id without Begin or End.
  void RemovePending(int32_t id);
  // One instance of each active seal.
  void RemoveSeals();
  // Keeps the requests of 33 and 49 for ReapplySaved, then drops every
  // condition.
  void ClearAll();
  void ReapplySaved();
  // One instance of each active id that does not outlive a round.
  void RemoveRoundConditions();
  void OnEvent(const kxEventRecord& event);
  // The event manager's listener callback (listener = the manager).
  static void OnEventListener(void* listener, const kxEventRecord* record);

  // ---- Id sets.
  static bool IsValidId(int32_t id) { return id >= 0 && id < kIdCount; }
  static bool IsPrecedenceId(int32_t id);
  static bool IsStackingId(int32_t id);
  static bool IsKeptOnClear(int32_t id);
  static bool IsKeptAcrossRound(int32_t id);
  static bool IsNotVirusOrAbsorb(int32_t id);

  // ---- Counts and products.
  // Live instances of the id (0 outside 0..78).
  int32_t GetCount(int32_t id) const { return IsValidId(id) ? count_[id] : 0; }
  int32_t GetPendingCount() const { return static_cast<int32_t>(pending_.size()); }
  int32_t GetSavedCount() const { return static_cast<int32_t>(saved_.size()); }
  // Product of GetParam(index) over the live instances of the id; 0 when
  // none is live.
  float GetParamProduct(int32_t id, int32_t index) const;
  // Largest GetElapsedFrames of the live instances of the id; 0 when none
  // (or all are below 0).
  int32_t GetMaxElapsedFrames(int32_t id) const;

  // ---- Predicates.
  // For id 0: any of 48, 55 and 56.
  bool IsConditionActive(int32_t id) const;
  bool IsPoisonActive() const { return Active(1); }
  bool IsVirusActive() const { return Active(2); }
  bool IsFreezeActive() const { return Active(4); }
  bool IsHeavyActive() const { return Active(5); }
  bool IsSealAttackLActive() const { return Active(6); }
  bool IsSealAttackMActive() const { return Active(7); }
  bool IsSealAttackHActive() const { return Active(8); }
  bool IsSealAttackAllActive() const { return Active(12); }
  bool IsAttackLSealed() const { return Active(6) || Active(12); }
  bool IsAttackMSealed() const { return Active(7) || Active(12); }
  bool IsAttackHSealed() const { return Active(8) || Active(12); }
  bool IsHhaSealedCore() const { return Active(9) || Active(45) || Active(55); }
  bool IsHhaSealed() const { return IsHhaSealedCore() || Active(12) || Active(5); }
  bool IsGhhaSealedCore() const { return Active(10) || Active(46); }
  bool IsGhhaSealed() const { return IsGhhaSealedCore() || Active(12) || Active(5) || Active(43); }
  bool IsActionSealedCore() const { return Active(11) || Active(30) || Active(33) || Active(47) || Active(56); }
  bool IsActionSealed() const { return IsActionSealedCore() || Active(12) || Active(5); }
  bool IsSpecialMoveSealedCore() const { return Active(28) || Active(48); }
  bool IsSpecialMoveSealed() const { return IsSpecialMoveSealedCore() || Active(12) || Active(5); }
  bool IsStyleSealed() const { return Active(29) || Active(30); }
  bool IsSealAllActive() const { return Active(31); }
  bool IsThrowSealed() const { return Active(43) || Active(12); }
  bool IsFlag43Active() const { return Active(43); }
  bool IsFlag21Active() const { return Active(21); }
  bool IsFlag42Active() const { return Active(42); }
  bool IsFlag57Active() const { return Active(57); }
  bool IsFlag58Active() const { return Active(58); }
  bool IsFlag23Active() const { return Active(23); }
  bool IsGaugeFillActive() const { return Active(37) || Active(44); }
  bool IsRoastActive() const { return Active(41); }
  bool IsRangeFlagActive() const { return Active(49); }
  bool IsHairPlantActive() const { return Active(51); }
  bool IsSnailsActive() const { return Active(52); }
  bool IsAgingAtLeast1() const { return AgingAtLeast(1.0f); }
  bool IsAgingAtLeast2() const { return AgingAtLeast(2.0f); }
  bool IsAgingAtLeast3() const { return AgingAtLeast(3.0f); }
  bool IsAgingAtLeast3OrIronDeficiency() const { return IsAgingAtLeast3() || Active(76); }
  bool IsAirFrictionActive() const { return Active(54); }
  // With requireElapsed, 75 must also have counted at least one frame.
  bool IsGasolineActive(bool requireElapsed) const;
  bool IsIronDeficiencyActive() const { return Active(76); }
  bool IsRangeWatchActive() const { return Active(77); }
  bool IsAbsorbVitalityActive() const { return Active(78); }

  // ---- Value queries. Every out pointer may be null; apart from
  // GetAttackRate it is written only when the query returns true.
  // 1.0 x product(13) x product(50) x, for a support body, product(50) of
  // its side's main fighter; true when any factor applied.
  bool GetAttackRate(float* rate) const;
  float GetRate50() const;
  bool GetDefenceRate(float* rate) const { return RateOf(14, rate); }
  bool GetDamageValue25(float* value) const { return RateOf(25, value); }
  bool GetRate59(float* rate) const { return RateOf(59, rate); }
  bool GetRate60(float* rate) const { return RateOf(60, rate); }
  bool GetRate61(float* rate) const { return RateOf(61, rate); }
  bool GetRate62(float* rate) const { return RateOf(62, rate); }
  bool GetSlowMotionParams(float* a, float* b) const;
  float GetRangeFlagParam() const { return Active(49) ? GetParamProduct(49, 0) : 0.0f; }
  float GetRangeWatchParam() const { return Active(77) ? GetParamProduct(77, 0) : 0.0f; }
  int32_t GetSnailsDuration() const;
  int32_t GetSnailsRemainFrames() const;

 private:
  struct PendingEntry {
    int32_t id;
    kxHealthCondition* condition;
  };
  using LiveMap = std::multimap<int32_t, kxHealthCondition*, std::less<int32_t>,
                                zokxStdAllocator<std::pair<const int32_t, kxHealthCondition*>>>;

  bool Active(int32_t id) const { return IsValidId(id) && count_[id] > 0; }
  bool AgingAtLeast(float level) const;
  bool RateOf(int32_t id, float* out) const;
  void Decrement(int32_t id);
  // End, then delete, a live instance and take it out of the map.
  LiveMap::iterator EndLive(LiveMap::iterator it);
  void SplitComposite(const kxHealthRequest& request);
  // False when the request is refused.
  bool ApplyPendingPrecedence(int32_t id);
  bool ApplyLivePrecedence(int32_t id);
  bool IsRoundDecided() const;
  void DestroyPending();

  kxPlayer* owner_;
  // The heap current when the manager was made: conditions are created and
  // deleted in it.
  zokxStlAllocator heap_;
  zokxList<PendingEntry> pending_;
  LiveMap live_;
  zokxList<kxHealthRequest> saved_;
  int32_t count_[kIdCount] = {};
};
