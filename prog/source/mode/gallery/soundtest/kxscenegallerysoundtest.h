#pragma once
// The sound test scene (44), opened above the gallery: the common gallery
// frame with the two-item menu. The music player (79) and the voice test
// (80) open above it; when they return the menu replays its intro with the
// cursor kept and the new marks refreshed, and the gallery music starts
// again. Back closes the frame with the menu and pops back to the gallery.

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiCmnGallery;
class kxUiGallerySoundTest;

class kxSceneGallerySoundTest : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 44;
  static constexpr int32_t kGalleryMusicSituation = 24;
  enum State : int32_t { kLoad = 0, kPass = 1, kRun = 2, kReturn = 3, kStateCount = 4 };

  kxSceneGallerySoundTest();
  ~kxSceneGallerySoundTest() override;

  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiCmnGallery* GetFrame() const { return frame_; }
  kxUiGallerySoundTest* GetMenu() const { return menu_; }
  int32_t GetNextScene() const { return nextScene_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void PassState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void ReturnState(kxStateTableScene* scene, int32_t phase);
  void CreateScreens();

  int32_t nextScene_ = 0;
  kxUiCmnGallery* frame_ = nullptr;
  kxUiGallerySoundTest* menu_ = nullptr;
  int32_t opened_ = 0;  // the scene above was requested
  int32_t returned_ = 0;
};
