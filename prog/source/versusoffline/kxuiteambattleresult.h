#pragma once
// The team battle's result screen: the header with both teams' labels,
// one row per bout (number, both members' names with a win or lose
// symbol) revealed one after another, each team marked as winner or loser
// (no mark when the wins are even), then it waits for decide. Its rows are
// kxUiTeamBattleHistoryRow.

#include <cstdint>

#include "std/zokxstring.h"
#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiObject;
class kxUiObjectList;

class kxUiTeamBattleHistoryRow {
 public:
  enum Anim : int32_t { kIdle = 0, kFadingIn = 1, kReset = 2, kFadingOut = 3 };

  // winner: the side that won the row's bout, -1 for a draw or no bout
  // (the row's effect then stays inactive).
  kxUiTeamBattleHistoryRow(kxUiObjectList* list, kxUiObject* window, int32_t index, int32_t winner);
  void Appear(int32_t slot);
  void SetBout(int32_t winner, int32_t number, const char* name0, const char* name1);
  bool IsBusy() const { return anim_ != kIdle; }
  void FadeOut();
  void Ctrl();

  int32_t IsShown() const { return textsVisible_; }
  const zokxString& GetSideText(int32_t side) const { return sideText_[side & 1]; }
  const zokxString& GetNumberText() const { return numberText_; }

 private:
  void ApplyTexts();

  kxUiFontApp* texts_[3] = {};
  kxUiAnm* effect_ = nullptr;
  int32_t active_ = 1;
  int32_t textsVisible_ = 0;
  int32_t anim_ = kIdle;
  int32_t slot_ = 0;
  float fade_ = 0.0f;
  float offset_ = 0.0f;
  float alpha_ = 1.0f;
  zokxString numberText_;
  zokxString sideText_[2];
};

class kxUiTeamBattleResult : public kxUiCmnBase {
 public:
  static constexpr const char* kFile = "data/ui/duel/result/result.tgbin";
  static constexpr const char* kTextFile = "data/ui/duel/result/LANG/result_txt.tgbin";
  static constexpr int32_t kRows = 5;
  enum Part : int32_t {
    kPartAll = 0,
    kPartWindow = 1,
    kPartLabel1p = 2,
    kPartLabel2p = 3,
    kPartMark1p = 4,
    kPartMark2p = 5,
    kPartCount = 6,
  };
  enum ExtraState : int32_t { kCmnReveal = 6 };

  kxUiTeamBattleResult(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                       int32_t drawPriority, uint32_t drawMask);
  ~kxUiTeamBattleResult() override;

  void Open();
  void UpdateState() override;
  void ReleaseAll() override;

  int32_t GetRevealed() const { return revealed_; }
  int32_t GetRevealStep() const { return revealStep_; }
  kxUiTeamBattleHistoryRow* GetRow(int32_t i) const { return i >= 0 && i < kRows ? rows_[i] : nullptr; }
  const zokxString& GetHeaderText(int32_t i) const { return headers_[i % 3]; }
  kxUiAnm* Anm(int32_t part) const;
  // The key help child: closed until the rows are revealed, then "continue".
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }

 private:
  bool DecidePressed();
  void RevealStep();

  kxUiFontApp* headerTexts_[3] = {};
  zokxString headers_[3];
  kxUiTeamBattleHistoryRow* rows_[kRows] = {};
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  int32_t revealed_ = 0;
  int32_t revealStep_ = 0;
  int32_t shown_ = 0;
};
