#pragma once
// The network start-up (scene 59): runs the framework's start-up until it is
// done or has failed and pops itself either way. The failure and its detail
// stay for the scene below.

#include <cstdint>

#include "kxscene.h"

class kxSceneNetStartup : public kxScene {
 public:
  static constexpr int32_t kSceneId = 59;
  enum State : int32_t { kStart = 0, kRunning = 1, kFailed = 2 };

  kxSceneNetStartup() = default;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  int32_t GetState() const { return state_; }
  // 1 when the last start-up failed, else 0; its error detail.
  static int32_t GetStartupError();
  static int32_t GetStartupErrorDetail();

 private:
  void Pop();

  int32_t state_ = kStart;
  bool popRequested_ = false;
};
