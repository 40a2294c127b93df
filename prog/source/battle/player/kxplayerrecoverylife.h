#pragma once
// The life a fighter may win back after a hit: the recoverable part of its
// side's life and the delay before it starts to come back.

class kxPlayerRecoveryLife {
 public:
  kxPlayerRecoveryLife() = default;
  virtual ~kxPlayerRecoveryLife() = default;
  kxPlayerRecoveryLife(const kxPlayerRecoveryLife&) = delete;
  kxPlayerRecoveryLife& operator=(const kxPlayerRecoveryLife&) = delete;

  float GetRecoverable() const { return recoverable_; }

 private:
  float recoverable_ = 0.0f;
};
