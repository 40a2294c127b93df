#pragma once
// The platform's parental-control query: whether online play is restricted
// for the user. The local game service has no restriction, so a query
// finishes at its first step without error.

#include <cstdint>

class kxParentalControl {
 public:
  // The error of a query that found online play restricted.
  static constexpr int32_t kRestricted = -1;

  // Starts a query (a running one starts over).
  void Start();
  // Advances a running query.
  void Step();
  bool IsRunning() const { return running_ != 0; }
  // A query was started and has finished (with or without an error).
  bool IsFinished() const { return finished_ != 0; }
  bool HasError() const { return error_ != 0; }
  int32_t GetError() const { return error_; }

 private:
  int32_t running_ = 0;
  int32_t finished_ = 0;
  int32_t error_ = 0;
};
