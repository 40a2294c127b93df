#pragma once
// The player card mode (scene 29): loads the player card screen's files,
// runs kxPlayerCardManager until the player leaves it, asks for an automatic
// save and pops itself with a kxSceneHelperChangeParam of 1 (the menu below
// takes it as the return from a sub-mode).
//
// Steps: 0 load, 1 next, 2 run, 3 leave.

#include <cstdint>

#include "kxstatetablescene.h"

class kxPlayerCardManager;

class kxSceneBrowsePlayerCard : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 29;
  enum Step : int32_t { kLoad = 0, kNext = 1, kRun = 2, kLeave = 3, kStepCount = 4 };

  kxSceneBrowsePlayerCard();
  ~kxSceneBrowsePlayerCard() override;

  void Begin(const char* previousName) override;
  void End() override;

  void CreateManager();
  kxPlayerCardManager* GetManager() const { return manager_; }

 private:
  static void LoadStep(kxStateTableScene* scene, int32_t phase);
  static void NextStep(kxStateTableScene* scene, int32_t phase);
  static void RunStep(kxStateTableScene* scene, int32_t phase);
  static void LeaveStep(kxStateTableScene* scene, int32_t phase);
  void ReleaseManager();

  kxPlayerCardManager* manager_ = nullptr;
  int32_t released_ = 0;
};
