#pragma once
// Combo weights: per action id, the weights by which the defender's damage
// resolution counts a hit of that action towards a combo's repetition
// limits. A weight is addressed by up to three indices 0-2 (i: the hit's
// weight slot, j: its air state, k: the repetition table); the kind of an
// id's entry decides which indices it keeps. Fighters lower chosen weights
// at set-up.

#include <cstdint>

class kxComboWeightEntry {
 public:
  kxComboWeightEntry(int32_t actionId) : id(actionId) {}
  virtual ~kxComboWeightEntry() = default;
  // An index outside 0-2 makes a setter do nothing and a getter answer 1.0.
  virtual void SetAll(float x) = 0;
  virtual void SetByLast(int32_t k, float x) = 0;
  virtual void SetByPair(int32_t j, int32_t k, float x) = 0;
  virtual void SetByTriple(int32_t i, int32_t j, int32_t k, float x) = 0;
  virtual float GetDefault() const = 0;
  virtual float GetByLast(int32_t k) const = 0;
  virtual float GetByPair(int32_t j, int32_t k) const = 0;
  virtual float GetByTriple(int32_t i, int32_t j, int32_t k) const = 0;

  int32_t id;
  // The id the damage resolution counts the hit under instead (0 = none).
  int32_t replacementId = 0;
};

class kxActionComboWeight {
 public:
  static constexpr int32_t kCount = 161;

  // One entry per id, of the kind the id's range gives.
  kxActionComboWeight();
  ~kxActionComboWeight();
  kxActionComboWeight(const kxActionComboWeight&) = delete;
  kxActionComboWeight& operator=(const kxActionComboWeight&) = delete;

  // The entry of an id; null outside 0-160.
  kxComboWeightEntry* GetEntry(int32_t id) const;
  // Ids outside 0-160 are ignored.
  void SetAll(int32_t id, float x);
  void SetWeight(int32_t id, int32_t k, float x);

 private:
  kxComboWeightEntry* entries_[kCount] = {};
};
