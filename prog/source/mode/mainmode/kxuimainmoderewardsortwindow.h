#pragma once
// Two small windows the main mode's reward list opens over itself: the sort
// window, where the player chooses the list's order (acquired first, not
// acquired first, list order) with a check mark on the current choice, and
// the thumbnail window, which shows the picture of the item reward under
// the cursor (a customisation piece's costume picture; other rewards show
// none).

#include <cstdint>
#include <string>
#include <vector>

#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxuiobjectbase.h"
#include "ui/kxfileloadlistforui.h"

class kxUiAnm;
class kxUiSprite;

class kxUiMainModeRewardSortWindow : public kxUiSelectWindowApp {
 public:
  static constexpr const char* kCheckNode = "cmn_check_icon00";
  // The orders: 0 acquired first, 1 not acquired first, 3 list order; the
  // four-choice form's value 2 toggles the gold rows.
  static constexpr int32_t kAcquiredFirst = 0, kNotAcquiredFirst = 1, kGoldRows = 2, kListOrder = 3;
  static constexpr float kDepthShift = -200.0f;
  static constexpr float kCheckGap = 40.0f;

  kxUiMainModeRewardSortWindow();
  kxUiMainModeRewardSortWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                               int32_t drawPriority, uint32_t drawMask);
  ~kxUiMainModeRewardSortWindow() override;

  // The window's parts, the title, the choices (the gold row only with
  // fourChoices), the key-help bar and one check mark per choice.
  void CreateSortParts(int32_t fourChoices);
  void SetState(int32_t newOrder, int32_t newGoldRowFlag);
  // Every mark at frame 0, then the gold row's and the chosen order's at 1.
  void RefreshChecks();
  // The row of an order: its value, except list order in the three-choice
  // form (row 2).
  int32_t RowOfOrder(int32_t value) const;

  int32_t GetChoiceCount() const { return static_cast<int32_t>(values_.size()); }
  int32_t GetChoiceValue(int32_t row) const;
  kxUiAnm* GetCheck(int32_t row) const;
  float GetWidestChoice() const { return widest_; }

  int32_t order = kListOrder;
  int32_t goldRowFlag = 0;

 protected:
  void OnOpenedEntered() override;
  void OnClosingEntered() override;

 private:
  std::vector<int32_t> values_;
  std::vector<kxUiAnm*> checks_;
  float widest_ = 0.0f;
};

class kxUiMainModeThumbnail : public kxUiObjectBase {
 public:
  static constexpr float kPictureScale = 0.6666667f;

  kxUiMainModeThumbnail();
  kxUiMainModeThumbnail(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                        int32_t drawPriority, uint32_t drawMask);
  ~kxUiMainModeThumbnail() override;

  // Chooses the reward's picture and starts loading its file; the picture
  // is made once the file has loaded, bound to the parent's node (or at
  // the screen's centre without a node).
  void SetThumbnail(int32_t kind, const char* item, kxUiObject* parent, const char* parentNode);
  void Ctrl() override;
  void Draw() override;
  void ReleaseAll() override;

  // The picture a reward shows: false when it shows none.
  static bool ChoosePicture(int32_t kind, const char* item, std::string* file, std::string* node);

  kxUiSprite* GetPicture() const { return picture_; }
  bool IsPending() const { return pending_; }
  const std::string& GetFile() const { return file_; }
  const std::string& GetNode() const { return node_; }

 private:
  void RemovePicture();

  kxUiSprite* picture_ = nullptr;
  kxFileLoadListForUi files_;
  std::string file_, node_;
  kxUiObject* parent_ = nullptr;
  std::string parentNode_;
  bool pending_ = false;
};
