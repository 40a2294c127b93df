#pragma once
// The online check (scene 56): runs the framework's connectivity check until
// it has finished or failed, leaves its result and pops itself. A failed
// check stops the network start-up. The network check (scene 62) and the
// pre-process scene read the result.

#include <cstdint>

#include "kxscene.h"

class kxSceneNetOnlineCheck : public kxScene {
 public:
  static constexpr int32_t kSceneId = 56;
  enum Result : int32_t { kPending = 0, kPassed = 1, kFailed = 2 };
  enum State : int32_t { kStart = 0, kChecking = 2, kStopStartup = 3, kFail = 4, kDone = 5 };

  // A new check is pending from the moment it is made.
  kxSceneNetOnlineCheck();

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  int32_t GetState() const { return state_; }
  // The result of the last check (kPending while one runs).
  static int32_t GetResult();

 private:
  int32_t state_ = kStart;
  bool popRequested_ = false;
};
