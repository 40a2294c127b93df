#pragma once
// The running round (scene 19): it only waits for the judge to decide the
// round (the judge decides in its own task) and for any revival to end,
// then hands over to the round end (scene 18).

#include <cstdint>

#include "kxscene.h"

class kxSceneBattleRoundMain : public kxScene {
 public:
  static constexpr int32_t kSceneId = 19;
  static constexpr int32_t kRoundEndScene = 18;
  static constexpr int32_t kActionRevive = 156;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;
};
