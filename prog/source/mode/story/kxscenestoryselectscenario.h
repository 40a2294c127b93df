#pragma once
// The scenario select on its own (scene 90): it loads and opens the
// scenario selection screen of the current panel and, once the screen has
// closed, reports through "storySelResult" (1 the screen gave a result, 2
// none) and pops; a result fades out first.

#include <cstdint>

#include "kxstatetablescene.h"
#include "ui/kxfileloadlistforui.h"

class kxUiStorySelectScenario;

class kxSceneStorySelectScenario : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 90;
  static constexpr uint32_t kFadeTime = 750;
  enum State : int32_t { kLoad = 0, kCreated = 1, kRun = 2, kLeave = 3, kStateCount = 4 };

  kxSceneStorySelectScenario();
  ~kxSceneStorySelectScenario() override;
  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiStorySelectScenario* GetScreen() const { return screen_; }
  int32_t GetResult() const { return result_; }
  int32_t GetFadeWanted() const { return fadeWanted_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void CreatedState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  void DeleteScreen();

  kxFileLoadListForUi files_;
  kxUiStorySelectScenario* screen_ = nullptr;
  int32_t result_ = 0;
  int32_t fadeWanted_ = 1;
  int32_t filesAdded_ = 0;
};
