#pragma once
// The card shop scene (30): loads the shop screen's class files, runs the
// screen until it closes, asks for an automatic save and, once that has
// run, pops itself with a kxSceneHelperChangeParam of 1 (the menu below
// takes it as the return from a sub-mode). The customisation character
// list lives as long as the scene.
//
// States: 0 load, 1 create, 2 run, 3 end.

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiCardList;

class kxSceneCardList : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 30;
  enum State : int32_t { kLoad = 0, kCreate = 1, kRun = 2, kEnd = 3, kStateCount = 4 };

  kxSceneCardList();
  ~kxSceneCardList() override;

  void Begin(const char* previousName) override;
  void End() override;

  kxUiCardList* GetScreen() const { return screen_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void CreateState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void EndState(kxStateTableScene* scene, int32_t phase);

  void DeleteScreen();

  kxUiCardList* screen_ = nullptr;
  bool popQueued_ = false;
};
