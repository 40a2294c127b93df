#pragma once
// The dictionary scene (41), opened above the gallery: loads the gallery
// layouts, opens the dictionary screen and, once it has closed, goes to its
// result scene (0 pops back to the gallery).

#include <cstdint>

#include "kxstatetablescene.h"

class kxFileLoadListForUi;
class kxUiGalleryDictionary;

class kxSceneGalleryDictionary : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 41;
  enum State : int32_t { kLoad = 0, kPass = 1, kRun = 2, kReturn = 3, kStateCount = 4 };

  kxSceneGalleryDictionary();
  ~kxSceneGalleryDictionary() override;

  void Begin(const char* previousName) override;
  void End() override;

  kxUiGalleryDictionary* GetScreen() const { return screen_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void PassState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void ReturnState(kxStateTableScene* scene, int32_t phase);

  kxFileLoadListForUi* files_ = nullptr;
  kxUiGalleryDictionary* screen_ = nullptr;
  int32_t result_ = 0;
  int32_t returned_ = 0;
};
