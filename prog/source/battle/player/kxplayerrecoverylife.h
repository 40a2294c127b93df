#pragma once
// The recoverable part of a fighter's life. Besides its life (kept in the
// duel manager's side slot) the fighter keeps a recoverable level: a hit
// lowers the life by the whole damage but the level by less, and after a
// delay without further damage the life regenerates step by step up to the
// level. Life drained from an opponent can be credited to the level instead
// of the life. The state sits behind the engine's copyable holder: a copy
// has its own state with the same values.

#include <cstdint>

#include "std/zokxpimpl.h"

class kxPlayer;
class kxPlayerRecoveryLifeImpl;

class kxPlayerRecoveryLife {
 public:
  // No recovery pending.
  static constexpr int32_t kIdle = 2147483647;

  explicit kxPlayerRecoveryLife(kxPlayer* owner);
  ~kxPlayerRecoveryLife();
  kxPlayerRecoveryLife(const kxPlayerRecoveryLife& other);
  kxPlayerRecoveryLife& operator=(const kxPlayerRecoveryLife& other);

  // The level back at the current life, nothing pending, the parameters
  // read again (battle and round starts).
  void Reset();
  // "cureLifeDelayTime" (1/30 s, truncated) and "cureLifeRecoverValue"
  // (life per logic step) from the fighter's constants; 0 when absent.
  void ReloadDelayTime();
  void ReloadRecoverValue();
  // Overrides until the next reload (fighter modes, draining conditions).
  void SetDelayTime(int32_t thirtieths);
  void SetRecoverValue(float value);
  // The level at the current life.
  void SyncToLife();
  float GetRecoverableLife() const;
  // The duel's normal clock (-1 without a duel manager).
  int32_t GetNow() const;
  // Credits `amount` to the level (capped at the maximum life, never below
  // the life); `restartDelay` makes the delay count from now.
  void AddRecoverable(float amount, int32_t restartDelay);
  // A hit of `damage` (the life already lowered): with `recoverable` >= 0
  // the level drops by the damage less that amount, otherwise by the part
  // (1 - rate) of the damage; the delay restarts.
  void OnDamage(float damage, float rate, float recoverable);
  // One logic step: the level follows a higher life; once the delay has
  // passed the life regenerates by the step, up to the level.
  void Update();

  int32_t GetWaitStartFrame() const;
  int32_t GetLastUpdateFrame() const;
  int32_t GetDelayTime() const;
  float GetRecoverValue() const;

 private:
  zokxPimpl<kxPlayerRecoveryLifeImpl> impl_;
};
