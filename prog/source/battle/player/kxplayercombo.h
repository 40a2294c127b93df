#pragma once
// Combo tracking of a fighter: the counter of the hits it lands on its
// opponent in one combo (with the count as shown on the HUD and the side's
// longest combo in the duel record), and the per-frame check whether the
// opponent has regained control, which ends the combo, and, independently,
// whether the opponent's combo damage scaling ends. A support character or
// a Stand counts into its owner's combo. The Stand style replaces the
// object by a class of its own, so the operations are virtual.

#include <cstdint>

class kxPlayer;

class kxPlayerComboCounter {
 public:
  // The duel record's counter that keeps the side's longest combo.
  static constexpr int32_t kLongestComboRecord = 6;

  explicit kxPlayerComboCounter(kxPlayer* player) : player_(player) {}
  virtual ~kxPlayerComboCounter() = default;
  kxPlayerComboCounter(const kxPlayerComboCounter&) = delete;
  kxPlayerComboCounter& operator=(const kxPlayerComboCounter&) = delete;

  // Hits counted by the damage resolution and the motion events: nothing
  // while the fighter's input is locked; the count never goes below 0; the
  // shown count follows unless a battle direction runs; the side's longest
  // combo grows to the count.
  virtual void AddHits(int32_t hits);
  // A hit counted directly (combo opening, guard break, down transition):
  // the count only.
  virtual void AddDirect(int32_t hits);
  // Count, shown count, the work word and the fighter's combo words to 0.
  virtual void Reset();
  // The shown count catches up with the count.
  virtual void SyncShown() { shown_ = count_; }

  int32_t GetCount() const { return count_; }
  int32_t GetShownCount() const { return shown_; }
  int32_t GetWork() const { return work_; }

 private:
  kxPlayer* player_;
  int32_t count_ = 0;
  int32_t shown_ = 0;
  int32_t work_ = 0;
};

class kxPlayerCombo {
 public:
  explicit kxPlayerCombo(kxPlayer* player);
  virtual ~kxPlayerCombo();
  kxPlayerCombo(const kxPlayerCombo&) = delete;
  kxPlayerCombo& operator=(const kxPlayerCombo&) = delete;

  // The frame's check (in-between frames, outside battle directions): a
  // running combo ends once the opponent is free again; the opponent's
  // combo scaling ends by the same tests, except that a jump start does not
  // end it.
  virtual void Update();
  // Mark the ended word of the opponent's side when the opponent regained
  // control.
  virtual void CheckComboEnd();
  virtual void CheckScalingEnd();
  int32_t IsComboEnded() const;
  int32_t IsScalingEnded() const;
  // Attack ids (49-111, 114-124, 127) and the style, axis run, stylish
  // guard and provoke ids: the opponent acts again.
  static bool IsComboBreakingAction(int32_t id);

  kxPlayerComboCounter* GetCounter() { return counter_; }
  const kxPlayerComboCounter* GetCounter() const { return counter_; }
  // The counter's values (0 without one) and its operations.
  int32_t GetCount() const { return counter_ != nullptr ? counter_->GetCount() : 0; }
  int32_t GetShownCount() const { return counter_ != nullptr ? counter_->GetShownCount() : 0; }
  void AddHits(int32_t hits) {
    if (counter_ != nullptr) counter_->AddHits(hits);
  }
  void AddDirect(int32_t hits) {
    if (counter_ != nullptr) counter_->AddDirect(hits);
  }
  void Reset() {
    if (counter_ != nullptr) counter_->Reset();
  }
  // Combos of the opponent this fighter broke out of (quick style calls).
  void CountBreak() { ++breaks_; }
  int32_t GetBreakCount() const { return breaks_; }

 protected:
  // The opponent's side (the word both checks mark); 1 for side 0, else 0.
  int32_t OpponentSide() const;
  // The shared tests; `jumpEnds` adds the jump start.
  bool OpponentRegainedControl(bool jumpEnds) const;

  kxPlayer* player_;
  kxPlayerComboCounter* counter_ = nullptr;
  int32_t comboEnded_[2] = {0, 0};
  int32_t scalingEnded_[2] = {0, 0};
  int32_t breaks_ = 0;
};
