#pragma once
// The online check (scene 56) as the network check uses it: it asks the game
// service whether the user is connected, leaves its result and pops itself.
// The full check of the online layer replaces it when that is built.

#include <cstdint>

#include "kxscene.h"

class kxSceneNetOnlineCheck : public kxScene {
 public:
  static constexpr int32_t kSceneId = 56;
  enum Result : int32_t { kPending = 0, kPassed = 1, kFailed = 2 };

  kxSceneNetOnlineCheck();

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  // The result of the last check (kPending while one runs).
  static int32_t GetResult();

 private:
  bool popRequested_ = false;
};
