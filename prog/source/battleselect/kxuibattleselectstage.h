#pragma once
// The stage select screen: the 18 stage rows (17 stages and the random row)
// shown as five icons around the cursor, the current row's preview, name
// and tutorial window, the stage gimmick switch, the battle music option
// and its scrolling title. Deciding writes the stage into the duel setting
// (a random pick never gives the random row's key); in a ranked-match
// preset edit (game mode 16) the preset window confirms the choice
// instead. While a fighter of the match is still locked in the main mode,
// only the stages that let such a fighter in can be decided or drawn.
//
// Result: 0 after a cancel, 13 after a decision, 61 after a confirmed
// preset. Online, the host's choice reaches the guest through
// ApplyPeerChoice; a row outside the table is refused.

#include <cstdint>

#include "std/zokxvector.h"
#include "system/ui/kxuicmnbase.h"

class kxFileLoadListForUi;
class kxUiAnm;
class kxUiClump;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiObject;
class kxUiRankMatchPresetSettingWindow;
class kxUiScrollFontApp;
class kxUiSelectWindowApp;
class kxUiSprite;
class kxUiTutorial;
struct kxRankMatchPresetRecord;

class kxUiBattleSelectStage : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiBattleSelectStage";
  static constexpr const char* kFile = "data/ui/btlsel/ssel/ssel.tgbin";
  static constexpr const char* kTextFile = "data/ui/btlsel/ssel/LANG/ssel_txt.tgbin";
  static constexpr const char* kTutorialFile = "data/ui/btlsel/ssel/LANG/stg_tutorial.tgbin";
  // The pointer areas of the screen (the stage select scene's input layout).
  static constexpr const char* kPointerLayout = "kxSceneBattleSelectStage";
  static constexpr int32_t kRowCount = 18;
  static constexpr int32_t kRandomRow = 17;
  static constexpr uint32_t kRandomKey = 0xFFFFFFFFu;
  static constexpr int32_t kPartCount = 18;
  static constexpr int32_t kIconCount = 5;
  static constexpr int32_t kResultDecided = 13;
  static constexpr int32_t kResultPreset = 61;
  // Menu sounds.
  static constexpr int32_t kSoundCancel = 2, kSoundRefused = 5, kSoundMove = 8, kSoundDecided = 9, kSoundOpen = 30,
                           kSoundGimmick = 31;
  // Input permission bits.
  enum Permission : uint32_t {
    kAllowDecide = 1,
    kAllowCancel = 2,
    kAllowMusic = 4,
    kAllowGimmick = 8,
    kManualDecide = 16,
    kAllowStageInfo = 32,
    kAllowTips = 64,
  };
  // Pad bits.
  static constexpr uint32_t kPadRight = 0x20, kPadLeft = 0x80, kPadMusic = 0x1000, kPadGimmick = 0x8000,
                            kPadStageInfo = 0x800, kPadTips = 8;
  // Tutorial-shown entries of the save data.
  static constexpr int32_t kShownStageSelect = 1, kShownStageTips = 14;

  struct StageRow {
    uint32_t key;
    uint32_t firstFrameTime;
    uint32_t secondFrameTime;
    uint32_t reserved0;
    const char* code;
    const char* nameTextId;
    uint32_t flag;
    uint32_t reserved1;
    const char* tutorialTextId;
  };
  // The built-in rows in display order (keys from the stage database).
  static const StageRow* GetStageRows();

  kxUiBattleSelectStage(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                        int32_t drawPriority, uint32_t drawMask);
  ~kxUiBattleSelectStage() override;

  void Ctrl() override;
  // Builds the screen.
  void ResetState() override;
  void ReleaseAll() override;
  // 0 opens from the start, 1 closes; other kinds change nothing.
  void RequestOpenClose(int32_t kind) override;
  void SetOpenCloseKind(int32_t kind) { RequestOpenClose(kind); }
  // The tips tutorial is requested (from the save data).
  void SetHelpSwitch(bool on) { tipsRequested_ = on ? 1 : 0; }
  void SetKeyHelpActive(int32_t on);

  // The online stage exchange.
  bool IsWaitingForPeer() const { return state == kCmnOpening && openSub_ == 1; }
  void OnPeerReady();
  bool IsDecided() const { return decided_ != 0; }
  // {0, current row, gimmick switch}; 1.
  int32_t GetChoice(uint8_t* record) const;
  // Row and gimmick switch from the host's record; false (nothing applied)
  // for a row outside the table.
  bool ApplyPeerChoice(const uint8_t* record);
  void OnSessionLost();

  // Music.
  void OpenMusicOption();
  bool UpdateWindows();
  void UpdateMusicTitle();
  bool UpdatePresetWindow();

  virtual bool IsStageAllowed(int32_t row) const;
  bool HasRestrictedFighter() const;
  bool HasRestrictedSupport() const;
  void PickRandomStage(int32_t side);
  void RebuildIcons();
  void SetGimmickSwitch(int32_t on);

  int32_t GetRow() const { return row_; }
  int32_t GetGimmickSwitch() const { return gimmick_; }
  uint32_t GetPermissions() const { return permissions_; }
  int32_t GetRole() const { return role_; }
  int32_t GetMusicChoice() const { return musicChoice_; }
  int32_t IsRandomRowFlag() const { return randomRow_; }
  const char* GetBottomTextId() const { return bottomTextId_; }
  const char* GetMusicTitleId() const { return musicTitleId_; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiFontApp* GetInfoTitle() const { return infoTitle_; }
  kxUiObject* GetIcon(int32_t i) const { return i >= 0 && i < kIconCount ? icons_[i] : nullptr; }
  // The current row's preview (sliding in on the preview frame) and the
  // one it replaces (staying behind it).
  kxUiSprite* GetPreview() const { return building_; }
  kxUiSprite* GetPreviousPreview() const { return preview_; }
  kxUiSelectWindowApp* GetMusicWindow() const { return m_WindowMusicOption; }
  kxUiRankMatchPresetSettingWindow* GetPresetWindow() const { return presetWindow_; }
  const StageRow& Row(int32_t row) const { return rows_[static_cast<size_t>(row)]; }
  int32_t GetCycleRow() const;

 protected:
  // Whether a fighter id is still locked in the main mode (the battle
  // select's rule).
  virtual bool IsFighterLocked(int32_t charaId) const;

  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  kxUiAnm* Anm(int32_t part) const;
  void ChooseRole();
  void HandleInput();
  void Decide(int32_t side);
  void MarkDecided(int32_t side);
  void CompleteDecision();
  void MoveCursor(int32_t direction);
  void RefreshDisplay();
  void SwapPreview();
  void BuildPreview();
  void SetBottomText();
  void UpdateVampireIcon();
  void UpdateStageInfo();
  void StepStageInfoFade();
  void UpdateTips();
  void HideMusicTitle();
  void ShowMusicTitle();
  void ShowBottomText(int32_t on);
  void WritePracticeMatch() const;
  void FillPresetRecord(kxRankMatchPresetRecord* record) const;
  bool AnyLocked(bool support) const;
  const char* ThemeTitle(int32_t side) const;

  // Cursor.
  int32_t row_ = 0;
  int32_t rowCount_ = kRowCount;
  int32_t wrap_ = 1;
  int32_t decided_ = 0;
  int32_t randomRow_ = 0;
  int32_t secondDecision_ = 0;
  kxUiSprite* building_ = nullptr;
  kxUiSprite* preview_ = nullptr;

  int32_t side_ = 0;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiScrollFontApp* bottomText_ = nullptr;
  kxUiScrollFontApp* m_ScrollMusicTitle = nullptr;
  kxUiSelectWindowApp* m_WindowMusicOption = nullptr;
  int32_t gimmick_ = 1;
  kxFileLoadListForUi* files_ = nullptr;
  int32_t prefetched_ = 0;
  kxUiObject* icons_[kIconCount] = {};
  // Stage tutorial window.
  kxUiClump* infoWindow_ = nullptr;
  kxUiObject* infoPicture_ = nullptr;
  kxUiFontApp* infoTitle_ = nullptr;
  kxUiFontApp* infoBody_ = nullptr;
  int32_t infoShown_ = 0;
  float infoOpacity_ = 0.0f;
  int32_t infoFade_ = 3;
  // Tips tutorial.
  int32_t tipsRequested_ = 0;
  int32_t tipsActive_ = 0;
  kxUiTutorial* tips_ = nullptr;
  int32_t restricted_ = 0;
  kxUiRankMatchPresetSettingWindow* presetWindow_ = nullptr;
  int32_t openSub_ = 0;
  int32_t closeSub_ = 0;
  uint32_t permissions_ = 0;
  int32_t musicChoice_ = 0;
  int32_t pickerState_ = 0;  // the custom music picker: 0 idle, 8 finished
  zokxVector<StageRow> rows_;
  int32_t role_ = -1;
  const char* bottomTextId_ = nullptr;
  const char* musicTitleId_ = nullptr;
};
