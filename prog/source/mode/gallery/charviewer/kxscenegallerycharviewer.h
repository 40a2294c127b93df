#pragma once
// The character viewer scene (40), opened above the gallery: the character
// list, then a window of the chosen character's costumes, then the chosen
// model in the viewer object; backing out of the viewer returns to the
// costume window on the viewed costume, out of that window to the list,
// and out of the list (once the guide is silent) back to the gallery.

#include <cstdint>
#include <string>
#include <vector>

#include "kxstatetablescene.h"
#include "mode/gallery/charviewer/kxgallerycharviewer.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "tgbin/zokxfileloadlist.h"
#include "ui/kxfileloadlistforui.h"

class kxUiAnm;
class kxUiGalleryCharViewer;

// The costume window: eight visible rows, a new and a lock mark per row
// (the new marks blink together), and the seen mark written into a
// costume's record when the cursor leaves it or the window closes on it.
class kxUiVariationSelectWindow : public kxUiSelectWindowApp {
 public:
  static constexpr int32_t kSlots = 30;
  static constexpr int32_t kVisibleRows = 8;

  kxUiVariationSelectWindow();
  ~kxUiVariationSelectWindow() override;

  void OnCreated() override;
  void OnCtrl() override;
  void OnDraw() override;
  void OnLayout() override;

  // The costume's record turns from new to seen.
  static void MarkSeen(int32_t group, int32_t variant);
  // The variant shown in item row r, -1 for none.
  int32_t VariantOfRow(int32_t r) const { return r >= 0 && r < kSlots ? variantOfRow[r] : -1; }
  kxUiAnm* GetNewIcon(int32_t j) const { return newIcons[j]; }
  kxUiAnm* GetLockIcon(int32_t j) const { return lockIcons[j]; }

  int32_t group = -1;
  int32_t variantOfRow[kSlots];
  int32_t lastCursor = 0;
  kxUiAnm* newIcons[kVisibleRows] = {};
  kxUiAnm* lockIcons[kVisibleRows] = {};

 protected:
  void OnClosingEntered() override;
};

// One costume the window lists.
struct kxCharViewerCostume {
  int32_t variant;
  int32_t owned;
};
// The costumes of the group in the window's order: a costume not owned of
// unlock kind 3 or 4 is left out, and one whose required card is an online
// reward (card kind 5) only while the card is owned or its campaign has
// started; at most 30.
std::vector<kxCharViewerCostume> CollectCharViewerCostumes(int32_t group);

class kxSceneGalleryCharViewer : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 40;
  enum State : int32_t {
    kLoad = 0,
    kReturnFromViewer = 1,
    kList = 2,
    kLoadModel = 3,
    kView = 4,
    kLeaveScene = 5,
    kFadeIn = 6,
    kFadeOut = 7,
    kCostume = 8,
    kStateCount = 9
  };
  static constexpr uint32_t kFadeUnits = 750;
  static constexpr uint32_t kGuideOpen = 0x810ED641u, kGuideChosen = 0x952996D1u, kGuideBack = 0x50D37567u;

  kxSceneGalleryCharViewer();
  ~kxSceneGalleryCharViewer() override;

  void Begin(const char* previousName) override;
  void End() override;

  kxUiGalleryCharViewer* GetListScreen() const { return listScreen_; }
  kxUiVariationSelectWindow* GetVariationWindow() const { return variationWindow_; }
  kxGalleryCharViewer& GetViewer() { return viewer_; }
  int32_t GetSavedCursor() const { return savedCursor_; }
  int32_t GetSavedRow() const { return savedRow_; }
  const std::string& GetLabel(int32_t v) const { return variationLabels_[v]; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void ReturnState(kxStateTableScene* scene, int32_t phase);
  static void ListState(kxStateTableScene* scene, int32_t phase);
  static void LoadModelState(kxStateTableScene* scene, int32_t phase);
  static void ViewState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  static void FadeInState(kxStateTableScene* scene, int32_t phase);
  static void FadeOutState(kxStateTableScene* scene, int32_t phase);
  static void CostumeState(kxStateTableScene* scene, int32_t phase);
  static void Fade(kxSceneGalleryCharViewer* self, int32_t phase, bool in);

  void CreateListScreen();
  void OpenListScreen();
  void PreloadCommonFiles();
  void CreateVariationWindow();
  void DeleteVariationWindow();
  void CostumeFrame();

  kxFileLoadListForUi files_;
  int32_t returnScene_ = 0;
  kxUiGalleryCharViewer* listScreen_ = nullptr;
  kxGalleryCharViewer viewer_;
  int32_t nextState_ = kLeaveScene;
  kxUiVariationSelectWindow* variationWindow_ = nullptr;
  std::string variationLabels_[kxUiVariationSelectWindow::kSlots];
  int32_t savedCursor_ = -1;
  int32_t savedRow_ = -1;
  int32_t awaitingChoice_ = 1;
  zokxFileLoadList commonFiles_;
  int32_t left_ = 0;
  int32_t ended_ = 0;
};
