#pragma once
// The combo counter of a fighter: the hits that one side's attacks chain
// together. A support character counts into its owner's counter.

#include <cstdint>

class kxPlayerCombo {
 public:
  kxPlayerCombo() = default;
  virtual ~kxPlayerCombo() = default;
  kxPlayerCombo(const kxPlayerCombo&) = delete;
  kxPlayerCombo& operator=(const kxPlayerCombo&) = delete;

  int32_t GetCount() const { return count_; }
  void Reset() { count_ = 0; }
  // Adds a frame's hit count; the count stays within 0-2147483646.
  void Add(int32_t hits) {
    const int64_t sum = static_cast<int64_t>(count_) + hits;
    count_ = sum < 0 ? 0 : sum > 2147483646 ? 2147483646 : static_cast<int32_t>(sum);
  }

 private:
  int32_t count_ = 0;
};
