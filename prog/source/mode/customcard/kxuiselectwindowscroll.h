#pragma once
// A select window that frames a scrolling select list with the nine-piece
// menu window and a title. The window owns the attached list; attaching
// another deletes the one before.

#include <cstdint>
#include <string>

#include "math/zokxvector.h"

#include "system/ui/cmn/kxuiselectwindowapp.h"

class kxUiSelectListScroll;

class kxUiSelectWindowScroll : public kxUiSelectWindowApp {
 public:
  static constexpr int32_t kFramePieces = 9;
  static const char* const kFramePieceNames[kFramePieces];
  static constexpr float kTitleDrop = 0.65f;
  // Centre across, middle down.
  static constexpr int32_t kWideAnchor = 4;

  kxUiSelectWindowScroll(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                         int32_t drawPriority, uint32_t drawMask);
  ~kxUiSelectWindowScroll() override;

  void OnCtrl() override;

  // The list's spacing becomes 8, or 16 when its font has style bit 4 off;
  // the wide form also centres the list's font (alignment 3, middle).
  void AttachList(kxUiSelectListScroll* made);
  void AttachListWide(kxUiSelectListScroll* made);
  void SetTitleHeight(float h) { titleHeight_ = h; }
  float GetTitleHeight() const { return titleHeight_; }
  // The window, the list's depth and the title font.
  void SetWindowPosition(float x, float y, float z);
  void SetScrollTitle(const char* text);

  kxUiSelectListScroll* GetScrollList() const { return scrollList_; }
  bool IsWide() const { return wideList_; }
  // The frame pieces found in the title plate's model at the last layout.
  int32_t GetFramePiecesFound() const { return piecesFound_; }
  const std::string& GetScrollTitle() const { return scrollTitle_; }
  // Where the title was printed at the last control step: the plate's
  // centre, lowered by 0.65 of the title height.
  const zokxVector2& GetTitlePosition() const { return titleAt_; }

 private:
  void Attach(kxUiSelectListScroll* made, bool wide);
  void LayoutFrame();
  void PrintScrollTitle();

  kxUiSelectListScroll* scrollList_ = nullptr;
  bool wideList_ = false;
  float titleHeight_ = -1.0f;
  int32_t piecesFound_ = 0;
  std::string scrollTitle_;
  zokxVector2 titleAt_{0, 0};
};
