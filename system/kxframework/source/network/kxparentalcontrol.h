#pragma once
// The platform's parental-control query: whether online play is restricted
// for the user. The local game service answers a started query at its first
// update: granted, or restricted (error kRestricted) when its settings'
// [user] restricted is 1.

#include <cstdint>

class kxParentalControl {
 public:
  enum State : int32_t { kNotStarted = -1, kQuerying = 0, kFinished = 2 };
  // The error of a query that found online play restricted.
  static constexpr int32_t kRestricted = -1;

  kxParentalControl() = default;
  // The current state is told to stop.
  ~kxParentalControl();

  // Starts a query (a running one is stopped and starts over).
  void Start();
  // Runs the current state's step: a query finishes.
  void Update();
  // Stops the current query; the state stays where it was.
  void Cancel();
  bool IsGranted() const { return state_ >= kFinished && error_ == 0; }
  bool HasError() const { return error_ != 0; }
  int32_t GetError() const { return error_; }
  const void* GetData() const { return data_; }
  int32_t GetState() const { return state_; }

  // The names the network check scene uses.
  void Step() { Update(); }
  bool IsRunning() const { return state_ == kQuerying && !stopped_; }
  bool IsFinished() const { return state_ >= kFinished; }

 private:
  void Reset();

  int32_t state_ = kNotStarted;
  int32_t value_ = -1;
  int32_t error_ = 0;
  const void* data_ = nullptr;
  bool stopped_ = false;
};
