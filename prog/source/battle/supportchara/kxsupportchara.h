#pragma once
// A side's support character in the duel: a fighter that fights beside the
// side's own under its control. The duel manager makes one for a side whose
// setting has a support character and deletes it with the side.

#include <cstdint>

#include "battle/supportchara/kxsupportcharaparam.h"
#include "math/zokxvector.h"

class kxDamageInfo;
class kxPlayer;
struct kxDuelPracticeSettings;

class kxSupportChara {
 public:
  explicit kxSupportChara(kxPlayer* fighter) : fighter_(fighter) {}
  virtual ~kxSupportChara() = default;

  void Init(int32_t side) { side_ = side; }
  // Registers its fighter's steps and its own control step.
  virtual void StartCtrl() {}
  // Teardown before delete: the wrapped fighter is released with it.
  virtual void Release();
  virtual void FinishBattle() {}
  void SetEnemy(kxPlayer* enemy) { enemy_ = enemy; }
  // Whether it is on the stage now (called and not yet gone).
  virtual bool IsActive() const { return active_ != 0; }
  void SetActive(int32_t active) { active_ = active; }
  // On the stage and acting: it has a body, is active, and its body is
  // neither appealing (159) nor leaving (160).
  bool IsActing() const;
  // Its body's position; the origin without a body.
  zokxVector3 GetPosition() const;
  // The practice mode's settings of its side, and the reset that practice
  // asks for; the support rules fill what they change.
  virtual void ApplyPracticeSettings(const kxDuelPracticeSettings& settings) { (void)settings; }
  virtual void ResetForPractice() {}
  // A hit of its side's fighters (attacker or defender) handed over by the
  // hit application, its own body's being hit, and the attacker its body
  // locked with a counter; the support rules fill what they do with them.
  virtual void OnSideHit(const kxDamageInfo& hit) { (void)hit; }
  virtual void OnHit() {}
  virtual void OnLockedAttacker(kxPlayer* attacker) { (void)attacker; }

  // The support character of a side of the current duel; null for a side
  // without one or without a duel.
  static kxSupportChara* GetForSide(int32_t side);
  // Whether the side's support character may be called this frame (while
  // the calls and their stocks are not built: whether it exists).
  static bool CanCallNow(int32_t side);
  // The computer opponent's chances of calling this support character (its
  // row of the support-character parameter table).
  kxSupportCharaCpuRates GetCpuRates() const;

  kxPlayer* GetFighter() const { return fighter_; }
  // Shows (non-zero) or hides the body; nothing without a body.
  void SetDisplay(int32_t on);
  kxPlayer* GetEnemy() const { return enemy_; }
  int32_t GetSide() const { return side_; }

 private:
  kxPlayer* fighter_;
  kxPlayer* enemy_ = nullptr;
  int32_t side_ = -1;
  int32_t active_ = 0;
};

// The side's support character exists and may be called now.
int32_t kxSupportCharaCanCall(int32_t side);
// Calls the side's support character when it may be called; 1 when called
// (the call itself is not built yet: 0, nothing happens).
int32_t kxSupportCharaCall(int32_t side);
// Starts the follow-up of a support character called this frame, after its
// caller's attack or easy-beat step was accepted.
void kxSupportCharaStartFollowUp(int32_t side);
