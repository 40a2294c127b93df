#pragma once
// A side's support character in the duel: a fighter that fights beside the
// side's own under its control. The duel manager makes one for a side whose
// setting has a support character and deletes it with the side.

#include <cstdint>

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
  // The practice mode's settings of its side, and the reset that practice
  // asks for; the support rules fill what they change.
  virtual void ApplyPracticeSettings(const kxDuelPracticeSettings& settings) { (void)settings; }
  virtual void ResetForPractice() {}

  kxPlayer* GetFighter() const { return fighter_; }
  kxPlayer* GetEnemy() const { return enemy_; }
  int32_t GetSide() const { return side_; }

 private:
  kxPlayer* fighter_;
  kxPlayer* enemy_ = nullptr;
  int32_t side_ = -1;
  int32_t active_ = 0;
};
