#pragma once
// The endless battle's result screen: the run's win count in the header,
// the history of bouts (five rows at a time, revealed one after another;
// decide skips to the last page), the new-record lettering with its sound
// when the run beat the save data's best, and then the list scrolls with up
// and down until decide closes the screen. Its rows are
// kxUiEndlessBattleHistoryRow.

#include <cstdint>

#include "std/zokxstring.h"
#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiObject;
class kxUiObjectList;

class kxUiEndlessBattleHistoryRow {
 public:
  enum Anim : int32_t { kIdle = 0, kFadingIn = 1, kMoved = 2, kFadingOut = 3 };
  kxUiEndlessBattleHistoryRow(kxUiObjectList* list, kxUiObject* window, int32_t index);

  void SetBattle(int32_t won, int32_t number, const char* playerName, const char* opponentName);
  void Appear(int32_t slot);
  void Place(int32_t slot);
  void ScrollUp();
  void FadeOut();
  void Attach();
  void Ctrl();
  void Hide();

  int32_t GetSlot() const { return slot_; }
  int32_t GetAnim() const { return anim_; }
  int32_t IsShown() const { return textsVisible_; }
  int32_t GetNumber() const { return number_; }
  int32_t IsWon() const { return effect_ == 0 ? 1 : 0; }
  const zokxString& GetPlayerText() const { return playerText_; }
  const zokxString& GetOpponentText() const { return opponentText_; }

 private:
  void ApplyTexts();
  kxUiAnm* Effect() const { return effects_[effect_ & 1]; }

  kxUiFontApp* texts_[3] = {};
  kxUiAnm* effects_[2] = {};
  int32_t textsVisible_ = 0;
  int32_t effect_ = 0;
  int32_t anim_ = kIdle;
  int32_t slot_ = 0;
  float fade_ = 0.0f;
  float offset_ = 0.0f;
  float alpha_ = 1.0f;
  kxUiObject* window_ = nullptr;
  int32_t number_ = 0;
  zokxString playerText_;
  zokxString opponentText_;
};

class kxUiEndlessBattleResult : public kxUiCmnBase {
 public:
  static constexpr const char* kFile = "data/ui/duel/result/result.tgbin";
  static constexpr const char* kTextFile = "data/ui/duel/result/LANG/result_txt.tgbin";
  static constexpr int32_t kRows = 7, kVisibleRows = 5, kMaxWins = 9999;
  static constexpr int32_t kNewRecordSound = 89;
  enum Part : int32_t { kPartAll = 0, kPartWindow = 1, kPartWin = 2, kPartNewIn = 3, kPartNewLoop = 4, kPartCount = 5 };
  enum ExtraState : int32_t { kCmnReveal = 6, kCmnAfterReveal = 7 };
  static constexpr uint32_t kPadUp = 0x10, kPadDown = 0x40;

  kxUiEndlessBattleResult(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                          int32_t drawPriority, uint32_t drawMask);
  ~kxUiEndlessBattleResult() override;

  // Raises the endless best, makes the parts, header and rows.
  void Open();
  void UpdateState() override;
  void ReleaseAll() override;

  int32_t GetWins() const { return wins_; }
  int32_t GetRowIndex() const { return rowIndex_; }
  int32_t GetRevealStep() const { return revealStep_; }
  int32_t IsNewRecord() const { return newRecord_; }
  const zokxString& GetHeaderText() const { return header_; }
  kxUiEndlessBattleHistoryRow* GetRow(int32_t i) const { return i >= 0 && i < kRows ? rows_[i] : nullptr; }
  // The bound of the top index while scrolling.
  int32_t GetLastTopIndex() const;
  void RefreshRows();

 private:
  kxUiAnm* Anm(int32_t part) const;
  void SetHeader(int32_t wins);
  bool DecidePressed() const;
  uint32_t RepeatBits() const;
  void FillRow(kxUiEndlessBattleHistoryRow* row, int32_t index);
  void RevealStep();
  void AfterRevealStep();
  void OpenStep();
  int32_t RangeTotal() const;

  kxUiFontApp* headerText_ = nullptr;
  kxUiEndlessBattleHistoryRow* rows_[kRows] = {};
  int32_t newRecord_ = 0;
  int32_t rowIndex_ = 0;
  int32_t revealStep_ = 0;
  int32_t afterStep_ = 0;
  int32_t wins_ = 0;
  int32_t shown_ = 0;
  zokxString header_;
};
