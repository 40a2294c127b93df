#pragma once
// A select list whose rows are scrolling texts of one width: the row under
// the cursor scrolls sideways (restarting whenever the cursor arrives), the
// others stand still. Each visible row has its own scrolling text, made
// when a row is added past the ones made so far.

#include <cstdint>
#include <string>
#include <vector>

#include "system/ui/cmn/kxuiselectlistapp.h"

class kxUiScrollFontApp;

class kxUiSelectListScroll : public kxUiSelectListApp {
 public:
  static constexpr int32_t kVisibleRows = 7;
  static constexpr float kRowSpacing = 8.0f;

  kxUiSelectListScroll();
  ~kxUiSelectListScroll() override;

  // Input and cursor steps, then the cursor row scrolls and the rows are
  // laid out (only while shown and holding rows).
  void Ctrl() override;
  void Draw() override;
  void AddRow(const char* text, int32_t byId, int32_t clear) override;
  void SetDepth(float z) override;
  // The rows draw their own texts.
  void PrintRows() override {}

  void SetFixedWidth(float w);
  void SetWindowWidth(float w);
  // The base's row size with x replaced by the fixed width when set: the
  // window that frames the list is made as wide as its rows.
  void Measure(zokxVector2* out, int32_t countVisible) override;
  void GetRowSize(zokxVector2* out) { Measure(out, 0); }
  void DeleteRows();
  void SetRowLimit(int32_t n);
  void ClearAll();

  int32_t GetRowElementCount() const { return static_cast<int32_t>(rowElements_.size()); }
  kxUiScrollFontApp* GetRowElement(int32_t k) const { return rowElements_[static_cast<size_t>(k)]; }
  bool IsRowScrolling(int32_t k) const { return scrolling_[static_cast<size_t>(k)]; }
  const std::vector<std::string>& GetRowTexts() const { return rowTexts_; }
  // The text each row element shows after the last layout.
  const std::string& GetShownText(int32_t k) const { return shown_[static_cast<size_t>(k)]; }
  float GetDepth() const { return depth_; }
  float GetRowWidth() const { return hasFixedWidth_ ? fixedWidth_ : widthFromWindow_ * 0.98f; }

 private:
  void LayoutRows();

  std::vector<std::string> rowTexts_;
  std::vector<kxUiScrollFontApp*> rowElements_;
  std::vector<bool> scrolling_;
  std::vector<std::string> shown_;
  float depth_ = -300.0f;
  float fixedWidth_ = 0.0f;
  bool hasFixedWidth_ = false;
  float widthFromWindow_ = 0.0f;
};
