#pragma once
// The re-call penalty of a support character: after the support has left,
// a time (from its owner's constant parameters, in 30-Hz frames) keeps it
// from being called again; damage its side takes shortens the time.

#include <cstdint>

#include "battle/duelmanager/kxdueltimermanager.h"

class kxDamageInfo;
class kxPlayer;

class kxSupportPenalty {
 public:
  // Reads its fourteen values from the owner's constants (0 without one).
  explicit kxSupportPenalty(const kxPlayer* owner);
  virtual ~kxSupportPenalty() = default;

  // The names of the owner's constants, in field order.
  static constexpr int32_t kConstantCount = 14;
  static const char* const kConstantNames[kConstantCount];

  // Table frames (30 Hz) of a call kind at the stock sizes, scaled by the
  // rate; 0 for kinds without a penalty.
  int32_t GetFrames(int32_t kind, int32_t bombLevel, int32_t reversalLevel) const;
  float GetRate(int32_t kind) const;
  // 1 while no penalty runs; otherwise the share already run out.
  float GetRatio() const;
  int32_t GetType() const;
  bool IsActive() const;
  bool Applies(int32_t stockSum) const;
  void Reduce(int32_t factorIndex, const kxDamageInfo* hit);
  void Reset();
  void Set(int32_t kind, int32_t stockSum, int32_t bombLevel, int32_t reversalLevel);
  void Start();
  void Cancel();

  int32_t GetPenaltyFrames() const { return frames_; }
  int32_t GetElapsed() const;
  int32_t GetReversalCount() const { return reversalCount_; }
  int32_t GetLastKind() const { return lastKind_; }
  const kxDuelTimer& GetTimer() const { return timer_; }

 private:
  int32_t frames_ = 0;
  float guard_[3] = {};
  float damage_[3] = {};
  float cancel_[3] = {};
  float reduceDamageTaken_ = 0.0f;
  float reduceAttack_ = 0.0f;
  float reduceAttackToGuard_ = 0.0f;
  float secondGuardRate_ = 0.0f;
  float secondDamageRate_ = 0.0f;
  int8_t reversalCount_ = 0;
  int32_t type_ = 0;
  int32_t lastKind_ = 0;
  kxDuelTimer timer_;
};
