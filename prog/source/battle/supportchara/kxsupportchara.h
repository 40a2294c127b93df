#pragma once
// A side's support character in the duel: a fighter that fights beside the
// side's own under its control. The duel manager makes one for a side whose
// setting has a support character and deletes it with the side.

#include <cstdint>

class kxPlayer;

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

  kxPlayer* GetFighter() const { return fighter_; }
  kxPlayer* GetEnemy() const { return enemy_; }
  int32_t GetSide() const { return side_; }

 private:
  kxPlayer* fighter_;
  kxPlayer* enemy_ = nullptr;
  int32_t side_ = -1;
};
