#pragma once
// The character viewer's character list: eight name rows over every
// character that has a model to show, a scroll bar, a new mark per row, the
// portrait of the character under the cursor and pointer rows. Confirm sets
// the result to 111 (the scene then opens the costume window); cancel makes
// the guide speak and closes with result 0 once the guide is silent.

#include <cstdint>
#include <string>

#include <vector>
#include "system/ui/kxuicmnbase.h"
#include "ui/kxfileloadlistforui.h"

class kxUiAnm;
class kxUiFontApp;

class kxUiGalleryCharViewer : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiGalleryCharViewer";
  static constexpr int32_t kRows = 8;
  static constexpr int32_t kPartCount = 14;
  static constexpr int32_t kConfirmed = 111;
  enum Part : int32_t { kTopIn = 0, kCharIn = 1, kWindow = 2, kCursor = 3, kTitle = 4, kBackdrop = 5, kRowNew0 = 6 };
  static constexpr uint32_t kUpBit = 0x10u, kDownBit = 0x40u, kSkipBit = 0x08u;
  static constexpr uint32_t kGuideBack = 0x555E4D49u;
  static constexpr const char* kPointerRows = "CharList";

  struct Item {
    int32_t group;
    int32_t hasNew;
  };

  kxUiGalleryCharViewer();
  ~kxUiGalleryCharViewer() override;

  // The base reset, the parts, the listed characters, the row texts.
  void Setup();
  // 0 opens, 1 plays the parts backwards and closes; others go to the base.
  void RequestOpenClose(int32_t kind) override;
  void ReleaseAll() override;

  // The cursor step of the pad's rules: a wrap below 0 or past the end,
  // the window row following (a wrap lands on the first or last row).
  void MoveCursor(int32_t delta);
  // The portrait, the cursor's part and every row's text and new mark.
  void Refresh();
  // 1 when some variant of the group is new and available.
  static int32_t GroupHasNew(int32_t group);
  static std::string PortraitPath(const std::string& code);

  int32_t GetCurrentGroup() const;
  int32_t GetCursorIndex() const { return cursor_; }
  int32_t GetRow() const { return row_; }
  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
  const std::vector<Item>& GetItems() const { return items_; }
  bool IsRowShown(int32_t k) const { return rowShown_[k] != 0; }
  const std::string& GetRowName(int32_t k) const { return rowNames_[k]; }
  bool IsRowNewShown(int32_t k) const;
  kxUiAnm* GetPortrait() const { return portrait_; }
  const std::string& GetPortraitFile() const { return portraitFile_; }
  kxUiAnm* Part(int32_t index) const;

  int32_t chosenVariant = -1;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;
  void WhileClosed() override {}

 private:
  const std::string& CurrentCode() const;

  int32_t cursor_ = 0;
  int32_t wrap_ = 1;
  int32_t previousCursor_ = 0;
  int32_t row_ = 0;
  int32_t visibleRows_ = kRows;
  int32_t keyHelpSet_ = 0;
  kxUiAnm* portrait_ = nullptr;
  std::string portraitFile_;
  kxUiFontApp* rowTexts_[kRows] = {};
  std::string rowNames_[kRows];
  int32_t rowShown_[kRows] = {};
  kxFileLoadListForUi portraitFiles_;
  std::vector<Item> items_;
};
