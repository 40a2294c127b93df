#pragma once
// One side of the duel: its fighter, its support character and the side's
// life. The fighters read and change their life only through their side.
// Every query works on the active entry, the first entry with a fighter.

#include <cstdint>

#include "std/zokxvector.h"

class kxPlayer;
class kxSupportChara;

class kxDuelSideSlot {
 public:
  static constexpr float kDefaultLife = 1000.0f;

  struct Entry {
    kxPlayer* fighter = nullptr;
    kxSupportChara* support = nullptr;
    float life = 0.0f;
    float maxLife = 0.0f;
  };

  virtual ~kxDuelSideSlot() = default;

  // Appends an entry with both life values from the fighter's parameter
  // row (1000 when the character has no row). A null fighter adds nothing.
  void AddPlayer(kxPlayer* fighter);
  void RemovePlayer(kxPlayer* fighter);

  Entry* GetActive();
  const Entry* GetActive() const;
  kxPlayer* GetPlayer() const;
  kxSupportChara* GetSupport() const;
  float GetLife() const;
  float GetMaxLife() const;

  // Removes up to the remaining life and tells the fighter what was removed.
  void SubLife(float amount);
  void AddLife(float amount);
  void SetLife(float value);
  void SetMaxLife(float value);
  void SetSupport(kxSupportChara* support);
  // Every entry back to 1000 of 1000.
  void ResetLife();

  bool IsEmpty() const { return entries_.empty(); }

  // The side's two pause words: while either is set no attack clash of
  // the side is decided.
  int32_t pauseWords[2] = {0, 0};
  bool IsPaused() const { return pauseWords[0] != 0 || pauseWords[1] != 0; }
  kxPlayer* GetFirstFighter() const { return entries_.empty() ? nullptr : entries_.front().fighter; }

 private:
  zokxVector<Entry> entries_;
};
