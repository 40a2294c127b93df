#pragma once
// The network start-up that runs before online play: the game service
// log-on (with the online check started), then the online-services login.

#include <cstdint>

class kxNetStartup {
 public:
  enum State : int32_t { kPlatformLogOn = 0, kServicesLogIn = 1, kFinished = 3 };
  enum Error : int32_t { kNone = 0, kNotLoggedOn = 15, kLogInFailed = 16 };

  // Clears the error and enters the log-on state.
  void Start();
  void Update();
  bool IsDone() const { return state_ >= kFinished && error_ == 0 && detail_ == 0; }
  bool HasError() const { return error_ != 0 || detail_ != 0; }
  int32_t GetError() const { return error_; }
  int32_t GetErrorType() const { return 0; }
  int32_t GetErrorDetail() const { return detail_; }
  int32_t GetState() const { return state_; }
  // Forgets a held product user; a failure is kept as error 16.
  void Stop();

 private:
  void Enter(int32_t state);
  void Fail(int32_t error, int32_t detail);

  int32_t state_ = kFinished;
  int32_t error_ = 0;
  int32_t detail_ = 0;
};
