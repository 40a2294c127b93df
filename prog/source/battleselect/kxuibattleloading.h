#pragma once
// The battle loading's screens. The versus screen (kxUiBattleLoading) shows
// both sides' fighters on panels (one per side, three per side in a team
// battle: bust-up image, name, player label, style label and support
// character), the "VS" animation, the endless battle's win count, the
// arcade ladder's stage counter, the online plates and the loading
// percentage. The plain screen (kxUiBattleLoadingProgress) and the
// introductory battle's screen (kxUiIntroBattleLoadingProgress) show the
// loading text with its percentage only.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"
#include "system/ui/kxuiobjectbase.h"

class kxBattleLoadingCtrl;
class kxUiAnm;
class kxUiNetBattleInfo;
class kxUiObject;

// The loading text's digits: ones, tens, hundreds; the ones digit always
// shows, the others when non-zero or at 100; each digit animation holds the
// frame of its digit. The three take one opacity that follows the text's
// time: from 1 down to 0.3 over its first second, back up to 1 at its end.
void kxShowLoadingPercent(kxUiAnm* text, kxUiAnm* const (&digits)[3], int32_t percent);

// One side's panel (one team member in a team battle): a child screen of
// the versus screen.
class kxUiBattleLoadingSide : public kxUiObjectBase {
 public:
  static constexpr int32_t kPartCount = 15;
  static constexpr int32_t kPathSize = 64;
  enum Part : int32_t { kImage = 3, kShadow = 4, kName = 5, kPlayer = 7, kStyle = 8, kStyle2 = 9, kSupport = 11 };

  kxUiBattleLoadingSide() = default;
  // Builds the panel of `member` of `side` under `parent` (team or single
  // template). A member whose character code is unknown gets no parts of
  // its own fighter, a missing support code none of the support's.
  void Build(int32_t side, int32_t member, bool team, kxUiObject* parent);

  int32_t GetSide() const { return side_; }
  // The names the panel's parts were made with ("" when left out).
  const char* GetNodeName(int32_t part) const { return part >= 0 && part < kPartCount ? nodes_[part] : ""; }
  const char* GetFileName(int32_t part) const { return part >= 0 && part < kPartCount ? files_[part] : ""; }

 private:
  int32_t side_ = 0;
  char files_[kPartCount][kPathSize] = {};
  char nodes_[kPartCount][kPathSize] = {};
  char attach_[kPartCount][kPathSize] = {};
};

class kxUiBattleLoading : public kxUiCmnBase {
 public:
  static constexpr int32_t kPartCount = 18;
  static constexpr const char* kVsFile = "data/ui/btlsel/vs/vs.tgbin";
  static constexpr const char* kVsTextFile = "data/ui/btlsel/vs/LANG/vs_txt.tgbin";
  static constexpr const char* kArcadeFile = "data/ui/btlsel/vs/vs_arcade.tgbin";
  static constexpr const char* kArcadeTextFile = "data/ui/btlsel/vs/LANG/vs_arcade_txt.tgbin";
  static constexpr const char* kLoadingTextFile = "data/ui/cmn/LANG/cmn_txt.tgbin";
  enum Part : int32_t { kAll = 0, kVsIn = 3, kVsLoop = 4, kLoadingText = 5, kDigit1 = 6, kTeamAll = 15 };

  // No frame tasks: driven by an owner.
  kxUiBattleLoading() = default;
  kxUiBattleLoading(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                    int32_t drawPriority, uint32_t drawMask);
  ~kxUiBattleLoading() override;

  void SetOpenCloseKind(int32_t kind) { openCloseKind_ = kind; }
  // The screen's set-up: parts, panels, the mode's extras, percentage 0.
  void Build();
  void Ctrl() override;
  void ShowPercent(int32_t percent);

  int32_t GetPanelCount() const { return panelCount_; }
  kxUiBattleLoadingSide* GetPanel(int32_t index) const {
    return index >= 0 && index < panelCount_ ? panels_[index] : nullptr;
  }
  kxUiAnm* GetPartAnm(int32_t index) const;
  kxUiAnm* GetDigit(int32_t index) const { return index >= 0 && index < 3 ? digits_[index] : nullptr; }
  // The endless battle's win digits (thousands first), null when absent.
  kxUiAnm* GetWinDigit(int32_t index) const { return index >= 0 && index < 4 ? winDigits_[index] : nullptr; }
  const char* GetWinDigitNode() const { return winDigitNode_; }
  kxUiAnm* GetArcadeText() const { return arcadeText_; }
  kxUiNetBattleInfo* GetPlate(int32_t side) const { return side >= 0 && side < 2 ? plates_[side] : nullptr; }

 private:
  void BuildEndlessWins(int32_t wins);
  void BuildArcadeCounter();

  int32_t openCloseKind_ = 0;
  kxUiBattleLoadingSide* panels_[6] = {};
  int32_t panelCount_ = 0;
  kxUiAnm* digits_[3] = {};
  kxUiAnm* winDigits_[4] = {};
  const char* winDigitNode_ = "";
  kxUiAnm* arcadeText_ = nullptr;
  kxUiNetBattleInfo* plates_[2] = {};
  int32_t vsRepeat_ = 0;
};

// The plain percentage screen: the loading text and its three digits.
class kxUiBattleLoadingProgress : public kxUiCmnBase {
 public:
  kxUiBattleLoadingProgress(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                            int32_t drawPriority, uint32_t drawMask, float textDepth = -250.0f)
      : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask), textDepth_(textDepth) {}

  void SetOpenCloseKind(int32_t kind) { openCloseKind_ = kind; }
  // Stores the loading control whose progress the screen shows and builds
  // the screen again.
  void SetLoadingCtrl(kxBattleLoadingCtrl* loading);
  // Resets, creates the four parts, places the text against the lower
  // right corner and shows 0.
  virtual void Build();
  void Ctrl() override;
  void ShowPercent(int32_t percent);

  kxUiAnm* GetText() const;
  kxUiAnm* GetDigit(int32_t index) const;

 private:
  int32_t openCloseKind_ = 0;
  kxBattleLoadingCtrl* loading_ = nullptr;
  float textDepth_;
};

// The introductory battle's loading screen: the plain screen with its text
// at depth -100, showing the battle loading scene's progress.
class kxUiIntroBattleLoadingProgress : public kxUiBattleLoadingProgress {
 public:
  kxUiIntroBattleLoadingProgress(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                 int32_t drawPriority, uint32_t drawMask)
      : kxUiBattleLoadingProgress(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask, -100.0f) {}
};
