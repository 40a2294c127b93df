#pragma once
// The gallery scene (39): the gallery's top menu inside the common menu
// frame. The chosen screen opens as a scene above the gallery (the shop
// 43, the character viewer 40, the image viewer 42, the sound test 44, the
// dictionary 41) and the menu opens again once it was popped; the staff
// roll (81) is reached through a fade to black with the menu frame hidden,
// which comes back on return. Back requests the automatic save, then pops
// the gallery. The "GALLERY" tutorial shows on the first visit and again
// on the tips button.
//
// States: 0 loading, 1 opening, 2 tutorial, 3 menu, 4 the scene above, 5
// leaving through the automatic save, 6 the fade before the staff roll.

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiGallery;
class kxUiTutorial;

class kxSceneGallery : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 39;
  static constexpr int32_t kStaffRollScene = 81;
  static constexpr int32_t kTutorialEntry = 5;
  static constexpr uint32_t kStaffRollFade = 750;
  static constexpr uint32_t kGuideGreeting = 0x9CD5C4ABu;
  enum State : int32_t {
    kLoad = 0,
    kOpen = 1,
    kTutorial = 2,
    kMenu = 3,
    kAbove = 4,
    kLeave = 5,
    kFadeForStaffRoll = 6,
    kStateCount = 7,
  };

  kxSceneGallery();
  ~kxSceneGallery() override;

  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // The gallery scene alive now, or null.
  static kxSceneGallery* GetCurrent() { return current_; }
  // Whether the menu frame was hidden for the staff roll.
  static bool IsFrameHiddenForStaffRoll() { return staffRollFlag_ != 0; }

  kxUiGallery* GetMenu() const { return menu_; }
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  int32_t GetSelection() const { return selection_; }

  void CreateMenu();
  // The common menu frame hidden for the staff roll, and shown again.
  void HideCommonMenu();
  void RestoreCommonMenu();

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void OpenState(kxStateTableScene* scene, int32_t phase);
  static void TutorialState(kxStateTableScene* scene, int32_t phase);
  static void MenuState(kxStateTableScene* scene, int32_t phase);
  static void AboveState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  static void FadeState(kxStateTableScene* scene, int32_t phase);

  static kxSceneGallery* current_;
  static int32_t staffRollFlag_;

  int32_t selection_ = 0;
  kxUiGallery* menu_ = nullptr;
  kxUiTutorial* tutorial_ = nullptr;
  int32_t showTutorial_ = 1;
  int32_t decided_ = 0;
  int32_t aboveRequested_ = 0;
  int32_t saveRequested_ = 0;
  int32_t tipsShown_ = 0;
};
