#pragma once
// The auto-save warning shown once at boot: it fades in, waits for a decide
// press (at most five seconds), plays the decide sound, fades out and pops
// itself.

#include <cstdint>

#include "kxscene.h"

class kxSceneAutoSaveCaution : public kxScene {
 public:
  static constexpr int32_t kSceneId = 7;
  static constexpr int32_t kWaitSeconds = 5;
  static constexpr int32_t kDecideSound = 1;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  int32_t GetStep() const { return step_; }
  int32_t GetFrameCounter() const { return frameCounter_; }

 private:
  int32_t step_ = 0;
  int32_t frameCounter_ = 0;
};
