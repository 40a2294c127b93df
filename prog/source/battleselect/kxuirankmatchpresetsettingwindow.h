#pragma once
// The ranked-match preset window: the preset's main fighter with its
// costume, colour and settings, its assist fighter with costume and colour
// (a second page, switched with the page keys), and its stage with icon and
// name. Confirm mode (1) shows a preset the player has just put together,
// view mode (0) the one saved; decide asks a yes/no question whose first
// answer accepts, cancel backs out. The owner polls the transition until it
// is closed and reads whether the preset was accepted.

#include <cstdint>

#include "system/ui/cmn/kxuiwindowapp.h"

class kxUiClump;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiPlayerSettingWindowWithCustomizeWindow;
class kxUiSelectWindowApp;

struct kxRankMatchPresetRecord {
  int32_t charaId;
  int32_t appearanceA;  // costume
  int32_t appearanceB;  // colour
  uint8_t custom[3];    // the two taunt presets and the victory preset
  uint8_t rateIndex;    // handicap
  uint8_t human;        // easy beat
  int32_t supportId;
  int32_t supportA;
  int32_t supportB;
  uint32_t stageKey;
  uint8_t gimmick;
  uint8_t music;
};

// The record as the save data keeps it (38 bytes, little-endian).
struct kxSaveRankMatchPreset;
kxRankMatchPresetRecord kxReadRankMatchPreset(const kxSaveRankMatchPreset& stored);

class kxUiRankMatchPresetSettingWindow : public kxUiWindowApp {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kTextFile = "data/ui/cmn/LANG/cmn_txt.tgbin";
  static constexpr const char* kFrameNode = "cmn_preset_window";
  static constexpr const char* kLayoutNode = "dmy_cmn_preset_layout";
  static constexpr const char* kPointerGroup = "kxUiRankMatchPresetSettingWindow";
  static constexpr uint32_t kPageLeft = 0x400u, kPageRight = 0x800u;
  static constexpr int32_t kPresetDuelMode = 16;
  enum Mode : int32_t { kView = 0, kConfirm = 1 };

  kxUiRankMatchPresetSettingWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                   int32_t drawPriority, uint32_t drawMask);
  ~kxUiRankMatchPresetSettingWindow() override;

  void Setup(int32_t mode, const kxRankMatchPresetRecord& record);
  // Opens on page 0 with the main fighter and the key help.
  void Open();
  void ReleaseParts() override;
  // The window, then its key-help bar.
  void Ctrl() override;
  void Draw() override;

  bool IsAccepted() const { return accepted_ != 0; }
  const kxRankMatchPresetRecord& GetRecord() const { return record_; }
  int32_t GetMode() const { return mode_; }
  int32_t GetPage() const { return page_; }
  int32_t GetPageCount() const { return fighters_[1] != nullptr ? 2 : 1; }
  kxUiPlayerSettingWindowWithCustomizeWindow* GetFighterWindow(int32_t page) const {
    return page == 0 || page == 1 ? fighters_[page] : nullptr;
  }
  kxUiSelectWindowApp* GetQuestion() const { return question_; }
  kxUiKeyHelpApp* GetKeyHelpBar() const { return keyHelp_; }
  // The text id of the question asked last; null before.
  const char* GetQuestionText() const { return questionText_; }
  // The stage list's entry shown: the preset's stage, or the first entry
  // for a stage the list does not hold (the other machine plays entry 0
  // then).
  int32_t GetShownStage() const { return shownStage_; }
  // Costume and colour a page's fighter is shown in.
  int32_t GetShownCostume(int32_t page) const { return page == 0 || page == 1 ? shownCostume_[page] : 0; }
  int32_t GetShownColour(int32_t page) const { return page == 0 || page == 1 ? shownColour_[page] : 0; }

 protected:
  void OnCtrl() override;

 private:
  void BuildFighter(int32_t page);
  void ShowFace(int32_t charaId, const char* node);
  void ShowStage();
  void FillKeyHelp();
  void CloseAll();
  void DeleteQuestion();
  void TurnPage(int32_t step);

  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiPlayerSettingWindowWithCustomizeWindow* fighters_[2] = {nullptr, nullptr};
  kxUiSelectWindowApp* question_ = nullptr;
  kxUiClump* layout_ = nullptr;
  kxUiFontApp* stageName_ = nullptr;
  int32_t accepted_ = 0;
  int32_t page_ = 0;
  int32_t mode_ = kView;
  int32_t shownStage_ = -1;
  int32_t shownCostume_[2] = {0, 0};
  int32_t shownColour_[2] = {0, 0};
  const char* questionText_ = nullptr;
  kxRankMatchPresetRecord record_{};
};
