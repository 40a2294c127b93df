#pragma once
// The dictionary screen: nine category tabs over the entries the player
// has unlocked (a tab without entries is hidden and skipped), the list of
// the current category's entries six rows at a time, and the title and
// body of the entry under the cursor. An entry unlocked since it was last
// looked at carries a new mark on its row and on every tab that lists it;
// the mark goes (in the save record) when the cursor leaves the entry, when
// the category changes and on cancel. Shoulder buttons (0x400 / 0x800) and
// the pointer over a tab change the category; cancel closes with result 0.

#include <cstdint>
#include <string>
#include <vector>

#include "mode/gallery/soundtest/kxsoundtestlist.h"
#include "mode/gallery/soundtest/kxsoundtestlistcontrols.h"
#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiScrollFontApp;
struct kxDictionaryEntry;

class kxUiGalleryDictionary : public kxUiCmnBase {
 public:
  static constexpr int32_t kCategories = 9;
  static constexpr int32_t kRows = 6;
  static constexpr int32_t kPartCount = 54;
  enum Part : int32_t {
    kTopIn = 0,
    kWindow = 1,
    kBackdrop = 2,
    kContentTab0 = 3,
    kCursor = 12,
    kTabCursor = 13,
    kTitle = 14,
    kButtonL = 15,
    kButtonR = 16,
    kTab0 = 19,
    kLitTab0 = 28,
    kTabNew0 = 37,
    kRowNew0 = 46,
  };
  static constexpr uint32_t kPrevCategoryBit = 0x400u, kNextCategoryBit = 0x800u;
  static constexpr uint32_t kGuideOpen = 0xB33E6964u, kGuideBack = 0xB8513EB7u;
  static constexpr float kPulseMin = 0.5f, kPulseMax = 1.0f, kPulseStep = 10.0f;
  static constexpr float kListX = 170.0f, kListY = 255.0f, kRowGap = 5.0f;
  // The body text shrinks to the small glyphs when it runs deeper than this.
  static constexpr float kBodyGlyph = 24.0f, kBodySmallGlyph = 22.0f, kBodyMaxHeight = 210.0f;
  // The width the body wraps to (the content pane's, right of the list).
  static constexpr float kBodyWidth = 520.0f;

  kxUiGalleryDictionary();
  ~kxUiGalleryDictionary() override;

  // The base reset, the parts, the category lists of the visible entries,
  // the texts and the list of category 0.
  void Setup();
  // 0 requests the opening; other kinds go to the base.
  void RequestOpenClose(int32_t kind) override;
  void Ctrl() override;
  void Draw() override;

  // The entry's save word tests and its mark.
  static bool IsEntryVisible(const kxDictionaryEntry& entry);
  static bool IsEntryNew(const kxDictionaryEntry& entry);
  static void MarkEntrySeen(const kxDictionaryEntry& entry);

  // Steps the category by d, over non-empty lists only; with every list
  // empty the category stays.
  void StepCategory(int32_t d);
  // Refills the list of the current category, cursor at row 0.
  void FillList();
  int32_t GetCategory() const { return category_; }
  int32_t GetNonEmptyCount() const;
  const std::vector<const kxDictionaryEntry*>& GetList(int32_t k) const { return lists_[k]; }
  const kxSoundTestList& GetCursor() const { return list_; }
  // The entry under the cursor, or null.
  const kxDictionaryEntry* GetCurrentEntry() const;
  bool IsTabNewShown(int32_t k) const;
  bool IsRowNewShown(int32_t r) const;
  const std::string& GetTitleString() const { return title_; }
  const std::string& GetBodyString() const { return body_; }
  float GetPulse() const { return pulse_; }
  // Row r's title line (the cursor's row scrolls a title wider than the row).
  kxUiScrollFontApp* GetRowText(int32_t r) const { return r >= 0 && r < kRows ? rowTexts_[r] : nullptr; }
  kxUiAnm* Part(int32_t index) const;
  // The list's scroll bar and the pointer's hit rows over the six rows.
  const kxSoundTestListControls& GetControls() const { return controls_; }
  kxUiFontApp* GetBodyText() const { return bodyText_; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;
  void WhileClosed() override {}

 private:
  void BuildLists();
  void ClearMarkUnderCursor();
  void ChangeCategory(int32_t d);
  void Layout();
  void SetBody(const char* body);

  int32_t category_ = 0;
  std::vector<const kxDictionaryEntry*> lists_[kCategories];
  int32_t previousRow_ = 0;
  kxSoundTestList list_;
  kxSoundTestListControls controls_;
  kxUiScrollFontApp* rowTexts_[kRows] = {};
  kxUiFontApp* titleText_ = nullptr;
  kxUiFontApp* bodyText_ = nullptr;
  std::string title_;
  std::string body_;
  float rowHeight_ = 26.0f;
  float listLeft_ = kListX;
  float angle_ = 0.0f;
  float pulse_ = kPulseMin;
  int32_t keyHelpSet_ = 0;
};
