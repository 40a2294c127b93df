#pragma once
// The battle loading scene (scene 13) of the battle modes in its least form:
// it runs the battle loading control and, once the loading has finished,
// replaces itself by the battle scene (8). It shows no user interface of
// its own; the modes' loading screen with its progress comes with them.

#include <cstdint>

#include "kxscene.h"

class kxBattleLoadingCtrl;

class kxSceneBattleLoading : public kxScene {
 public:
  static constexpr int32_t kSceneId = 13;
  static constexpr int32_t kBattleScene = 8;

  ~kxSceneBattleLoading() override;
  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  kxBattleLoadingCtrl* GetLoading() const { return loading_; }

 private:
  kxBattleLoadingCtrl* loading_ = nullptr;
};
