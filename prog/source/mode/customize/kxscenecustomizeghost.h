#pragma once
// The CPU-behaviour settings scene (33): loads the setting window's class,
// runs the ghost settings screen and, once it has closed, pops itself with
// a resume value of 1 so that the scene below carries on where it was.
//
// States: 0 loading, 1 ready, 2 running, 3 leaving.

#include <cstdint>

#include "kxstatetablescene.h"

class kxFileLoadListForUi;
class kxUiCustomizeGhost;

class kxSceneCustomizeGhost : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 33;
  static constexpr const char* kSettingWindowClass = "kxUiPlayerSettingWindow";
  enum State : int32_t { kLoad = 0, kReady = 1, kRun = 2, kLeave = 3, kStateCount = 4 };

  kxSceneCustomizeGhost();
  ~kxSceneCustomizeGhost() override;

  void Begin(const char* previousName) override;
  void End() override;

  kxUiCustomizeGhost* GetScreen() const { return screen_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void ReadyState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);

  void DeleteScreen();

  kxFileLoadListForUi* files_ = nullptr;
  kxUiCustomizeGhost* screen_ = nullptr;
  bool popQueued_ = false;
};
