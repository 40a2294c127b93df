#pragma once
// The player setting window of the character select: one fighter's costume,
// colour, two taunt presets, victory preset, handicap and easy-beat switch
// as value rows of a small select window. The costume and colour rows come
// from the character's obtained customisation items and the preview colour
// table; the host opens it (mode 0 all rows, mode 1 costume and colour
// only), gives it the side and the character, and reads the values back.
// The window writes neither the duel setting nor the save data.
//
// kxUiPlayerSettingWindowWithCustomizeWindow adds the preview panel that
// shows what the current row selects; kxUiPlayerSettingWindowNoFrame has no
// frame and no rows (its queries answer the defaults).

#include <cstdint>

#include "math/zokxcolor.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"

class kxUiClump;
class kxUiPlayerCustomizeWindow;

class kxUiPlayerSettingWindow : public kxUiSelectWindowApp {
 public:
  static constexpr const char* kLoaderName = "kxUiPlayerSettingWindow";
  enum RowKind : int32_t {
    kCostumeRow = 0,
    kColourRow = 1,
    kTauntRow1 = 2,
    kTauntRow2 = 3,
    kVictoryRow = 4,
    kHandicapRow = 5,
    kComputerRow = 6,
    kEasyBeatRow = 7,
    kRowKindCount = 8
  };
  static constexpr int32_t kMaxItems = kxUiSelectListAppItemSource::kMaxValues;
  // Costume texts "cmn_costume_01" .. "cmn_costume_09".
  static constexpr int32_t kCostumeTextCount = 9;
  static constexpr int32_t kNoSpecialCostume = 9999;
  using ColourList = zokxVector<zokxColor>;

  kxUiPlayerSettingWindow();
  kxUiPlayerSettingWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                          int32_t drawPriority, uint32_t drawMask);
  ~kxUiPlayerSettingWindow() override;

  virtual const char* GetUiLoader() const { return kLoaderName; }
  virtual void Open(int32_t mode);
  virtual void SetCharacter(int32_t charaId);
  virtual void BuildRows();
  // The frame; empty in the frameless window.
  virtual void CreateFrame() { CreateDefault(); }

  void SetSide(int32_t side);
  void SetCostume(int32_t value);
  void SetColour(int32_t value);
  void SetProvokePreset1(int32_t value) { SetRowValue(kTauntRow1, value); }
  void SetProvokePreset2(int32_t value) { SetRowValue(kTauntRow2, value); }
  void SetWinPreset(int32_t value) { SetRowValue(kVictoryRow, value); }
  void SetHandicap(int32_t value) { SetRowValue(kHandicapRow, value); }
  void SetEasyBeat(int32_t value) { SetRowValue(kEasyBeatRow, value); }
  int32_t GetCostume() const;
  int32_t GetColour() const { return GetRowValue(kColourRow); }
  int32_t GetProvokePreset1() const { return GetRowValue(kTauntRow1); }
  int32_t GetProvokePreset2() const { return GetRowValue(kTauntRow2); }
  int32_t GetWinPreset() const { return GetRowValue(kVictoryRow); }
  int32_t GetHandicap() const { return GetRowValue(kHandicapRow); }
  int32_t GetComputerSetting() const { return GetRowValue(kComputerRow); }
  int32_t GetEasyBeat() const { return GetRowValue(kEasyBeatRow); }
  int32_t RowIndexOfKind(int32_t kind) const;
  int32_t ItemIndexOfValue(int32_t kind, int32_t value) const;
  void AddPresetSwitchIcons();
  // 0.25, 0.5, 0.75, 1.0 for handicaps 0-3; 1.0 for anything else.
  static float GetHandicapRate(int32_t index);
  // What a query answers for a row that is not offered.
  static int32_t GetRowDefault(int32_t kind);

  const zokxVector<int32_t>& GetCostumeIds() const { return costumeIds_; }
  const zokxVector<int32_t>& GetColourIds() const { return colourIds_; }
  const zokxVector<ColourList>& GetColourTable() const { return colourTable_; }
  uint32_t GetRowMask() const { return rowMask_; }
  int32_t GetSpecialCostumeBase() const { return specialBase_; }
  int32_t GetRowCountShown() const { return static_cast<int32_t>(rows_.size()); }
  int32_t GetRowKindAt(int32_t i) const;
  // The text id of a costume item (null: none).
  const char* GetCostumeTextAt(int32_t item) const;
  kxUiClump* GetPresetKeyIcon(int32_t right) const { return right != 0 ? rightKey_ : leftKey_; }
  // The colour row's thumbnail: shown and its colour.
  int32_t IsThumbnailShown() const;
  zokxVector4 GetThumbnailColour() const;

 protected:
  struct Row {
    int32_t kind;
    int32_t initialItem;
  };

  void OnCtrl() override;
  void OnOpenedEntered() override;
  void OnClosingEntered() override;
  void RebuildIdLists(int32_t charaId);
  void RefreshColourCount();
  void RefreshThumbnail();
  void SetRowValue(int32_t kind, int32_t value);
  int32_t GetRowValue(int32_t kind) const;
  int32_t SelectedCostumeIndex() const;
  void AttachThumbnail();
  int32_t GameMode() const;

  zokxVector<ColourList> colourTable_;
  zokxVector<int32_t> costumeIds_;
  zokxVector<int32_t> colourIds_;
  int32_t thumbnailAttached_ = 0;
  zokxVector<Row> rows_;
  int32_t charaId_ = 0;
  int32_t side_ = -1;
  uint32_t rowMask_ = 0xFFFFFFFFu;
  kxUiClump* leftKey_ = nullptr;
  kxUiClump* rightKey_ = nullptr;
  int32_t specialBase_ = 0;
  int32_t mode_ = 0;
  // The records handed to the list (the list keeps their texts' pointers).
  kxUiSelectListAppItemSource records_[kRowKindCount];
};

class kxUiPlayerSettingWindowWithCustomizeWindow : public kxUiPlayerSettingWindow {
 public:
  using kxUiPlayerSettingWindow::kxUiPlayerSettingWindow;
  ~kxUiPlayerSettingWindowWithCustomizeWindow() override;

  void Open(int32_t mode) override;
  void SetCharacter(int32_t charaId) override;
  void ReleaseParts() override;
  void OnMoved(float x, float y, float z) override;

  void ShowPreview(int32_t flag);
  void HidePreviewThumbnail();
  void SetPreviewTargetAlpha(float alpha);
  void PreviewRow(int32_t kind);
  kxUiPlayerCustomizeWindow* GetPreview() const { return preview_; }

 protected:
  void OnCtrl() override;
  void OnOpenedEntered() override;
  void OnClosedEntered() override;

 private:
  void DeletePreview();
  void PlacePreview();

  kxUiPlayerCustomizeWindow* preview_ = nullptr;
};

class kxUiPlayerSettingWindowNoFrame : public kxUiPlayerSettingWindow {
 public:
  using kxUiPlayerSettingWindow::kxUiPlayerSettingWindow;
  ~kxUiPlayerSettingWindowNoFrame() override;

  void CreateFrame() override {}
  void BuildRows() override {}

 private:
  zokxString spare_;
};
