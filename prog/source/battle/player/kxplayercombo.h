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

 private:
  int32_t count_ = 0;
};
