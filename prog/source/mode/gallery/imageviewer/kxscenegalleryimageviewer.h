#pragma once
// The image viewer scene (42), opened above the gallery: loads the gallery
// layouts through the UI loader with the listed arts' thumbnail files,
// opens the viewer and, once it has closed, goes to its result scene (0
// pops back to the gallery). Without the art table it returns at once.

#include <cstdint>

#include "kxstatetablescene.h"

class kxFileLoadListForUi;
class kxUiGalleryImageViewer;

class kxSceneGalleryImageViewer : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 42;
  enum State : int32_t { kLoad = 0, kPass = 1, kRun = 2, kReturn = 3, kStateCount = 4 };

  kxSceneGalleryImageViewer();
  ~kxSceneGalleryImageViewer() override;

  void Begin(const char* previousName) override;
  void End() override;

  kxUiGalleryImageViewer* GetScreen() const { return screen_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void PassState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void ReturnState(kxStateTableScene* scene, int32_t phase);
  void DeleteScreen();

  kxFileLoadListForUi* thumbnails_ = nullptr;
  kxUiGalleryImageViewer* screen_ = nullptr;
  int32_t result_ = 0;
  int32_t returned_ = 0;
};
