#include "battle/player/kxplayer/action/kxactioncomboweight.h"

#include "memory/zokxmemory.h"

namespace {

bool InRange(int32_t index) { return index >= 0 && index <= 2; }

// Ids 0-15: no weights; every getter answers 0.
class NoWeights final : public kxComboWeightEntry {
 public:
  using kxComboWeightEntry::kxComboWeightEntry;
  void SetAll(float) override {}
  void SetByLast(int32_t, float) override {}
  void SetByPair(int32_t, int32_t, float) override {}
  void SetByTriple(int32_t, int32_t, int32_t, float) override {}
  float GetDefault() const override { return 0.0f; }
  float GetByLast(int32_t) const override { return 0.0f; }
  float GetByPair(int32_t, int32_t) const override { return 0.0f; }
  float GetByTriple(int32_t, int32_t, int32_t) const override { return 0.0f; }
};

// Weights by the last index only: w[k].
class WeightsByK final : public kxComboWeightEntry {
 public:
  using kxComboWeightEntry::kxComboWeightEntry;
  void SetAll(float x) override {
    for (float& v : w_) v = x;
  }
  void SetByLast(int32_t k, float x) override {
    if (InRange(k)) w_[k] = x;
  }
  void SetByPair(int32_t j, int32_t k, float x) override {
    if (InRange(j)) SetByLast(k, x);
  }
  void SetByTriple(int32_t i, int32_t j, int32_t k, float x) override {
    if (InRange(i) && InRange(j)) SetByLast(k, x);
  }
  float GetDefault() const override { return w_[0]; }
  float GetByLast(int32_t k) const override { return InRange(k) ? w_[k] : 1.0f; }
  float GetByPair(int32_t j, int32_t k) const override { return InRange(j) ? GetByLast(k) : 1.0f; }
  float GetByTriple(int32_t i, int32_t j, int32_t k) const override {
    return InRange(i) && InRange(j) ? GetByLast(k) : 1.0f;
  }

 private:
  float w_[3] = {1.0f, 1.0f, 1.0f};
};

// Weights by all three indices: w[i][j][k] at 9i + 3j + k.
class WeightsByIJK final : public kxComboWeightEntry {
 public:
  using kxComboWeightEntry::kxComboWeightEntry;
  void SetAll(float x) override {
    for (float& v : w_) v = x;
  }
  void SetByLast(int32_t k, float x) override {
    if (!InRange(k)) return;
    for (int32_t i = 0; i < 3; ++i)
      for (int32_t j = 0; j < 3; ++j) w_[9 * i + 3 * j + k] = x;
  }
  void SetByPair(int32_t j, int32_t k, float x) override {
    if (!InRange(j) || !InRange(k)) return;
    for (int32_t i = 0; i < 3; ++i) w_[9 * i + 3 * j + k] = x;
  }
  void SetByTriple(int32_t i, int32_t j, int32_t k, float x) override {
    if (InRange(i) && InRange(j) && InRange(k)) w_[9 * i + 3 * j + k] = x;
  }
  float GetDefault() const override { return w_[3]; }
  float GetByLast(int32_t k) const override { return GetByTriple(0, 1, k); }
  float GetByPair(int32_t j, int32_t k) const override { return GetByTriple(0, j, k); }
  float GetByTriple(int32_t i, int32_t j, int32_t k) const override {
    return InRange(i) && InRange(j) && InRange(k) ? w_[9 * i + 3 * j + k] : 1.0f;
  }

 private:
  float w_[27] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

// Weights by the last two indices: w[j][k] at 3j + k.
class WeightsByJK final : public kxComboWeightEntry {
 public:
  using kxComboWeightEntry::kxComboWeightEntry;
  void SetAll(float x) override {
    for (float& v : w_) v = x;
  }
  void SetByLast(int32_t k, float x) override {
    if (!InRange(k)) return;
    for (int32_t j = 0; j < 3; ++j) w_[3 * j + k] = x;
  }
  void SetByPair(int32_t j, int32_t k, float x) override {
    if (InRange(j) && InRange(k)) w_[3 * j + k] = x;
  }
  void SetByTriple(int32_t i, int32_t j, int32_t k, float x) override {
    if (InRange(i)) SetByPair(j, k, x);
  }
  float GetDefault() const override { return w_[3]; }
  float GetByLast(int32_t k) const override { return GetByPair(1, k); }
  float GetByPair(int32_t j, int32_t k) const override { return InRange(j) && InRange(k) ? w_[3 * j + k] : 1.0f; }
  float GetByTriple(int32_t i, int32_t j, int32_t k) const override { return InRange(i) ? GetByPair(j, k) : 1.0f; }

 private:
  float w_[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
};

kxComboWeightEntry* MakeEntry(int32_t id) {
  if (id <= 15) return ZOKX_NEW NoWeights(id);
  if (id >= 49 && id <= 51) return ZOKX_NEW WeightsByIJK(id);
  if (id >= 52 && id <= 111) return ZOKX_NEW WeightsByJK(id);
  return ZOKX_NEW WeightsByK(id);
}

}  // namespace

kxActionComboWeight::kxActionComboWeight() {
  for (int32_t id = 0; id < kCount; ++id) entries_[id] = MakeEntry(id);
}

kxActionComboWeight::~kxActionComboWeight() {
  for (kxComboWeightEntry*& entry : entries_) {
    zokxDestroy(entry);
    entry = nullptr;
  }
}

kxComboWeightEntry* kxActionComboWeight::GetEntry(int32_t id) const {
  return id >= 0 && id < kCount ? entries_[id] : nullptr;
}

void kxActionComboWeight::SetAll(int32_t id, float x) {
  if (kxComboWeightEntry* entry = GetEntry(id)) entry->SetAll(x);
}

void kxActionComboWeight::SetWeight(int32_t id, int32_t k, float x) {
  if (kxComboWeightEntry* entry = GetEntry(id)) entry->SetByLast(k, x);
}
