#pragma once
// The tournament's bracket screen, shown between the battles of an offline
// tournament: one panel per entrant (its bar, its line through the bracket,
// its face icon, name and player tag), the result of the match just played
// (the winner's line grows by one segment, the loser's bar turns), the
// introduction of the next match, and the choices of that match: a battle,
// or for a match of two computer entrants a decision at random, a watched
// battle or a skip of every following computer match. Two human entrants
// who share a pad choose their pads in a prompt. After the final it shows
// the champion and asks whether to play the same tournament again.
//
// Results read by the owner once the screen is closed: 0 a battle was set
// up, 98 leave to the offline battle menu, 16 play again (the shared
// "DuelReturnType" then holds 17).

#include <cstdint>

#include "std/zokxvector.h"
#include "system/ui/kxuicmnbase.h"

class kxFileLoadListForUi;
class kxUiAnm;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiObjectList;
class kxUiOfflineBattleBg;
class kxUiSelectWindowApp;
struct kxTournamentEntrant;

class kxUiTournamentEntrantPanel : public kxUiObjectBase {
 public:
  enum Part : int32_t {
    kPartWinLine = 0,
    kPartBar = 1,
    kPartBarVs = 2,
    kPartBarWin = 3,
    kPartBarLose = 4,
    kPartCursorVs = 5,
    kPartCursorWin = 6,
    kPartCursorLose = 7,
    kPartBarColour = 8,
    kPartLoseMark = 9,
    kPartWinText = 10,
    kPartWinEffect = 11,
    kPartIcon = 12,
    kPartPlayerTag = 13,
    kPartCount = 14,
  };
  enum BarState : int32_t { kBarPlain = 1, kBarVs = 2, kBarWon = 3, kBarLost = 4 };
  static constexpr int32_t kNameLength = 128;

  kxUiTournamentEntrantPanel() = default;
  ~kxUiTournamentEntrantPanel() override = default;

  // Builds the panel of entrant `index` under `parent`; its name text goes
  // into `names` (the bracket screen's element list, which owns it).
  void Build(kxUiObjectList* names, kxUiObject* parent, int32_t index);
  void SetBarState(int32_t n);
  void ShowVs(int32_t atEnd);
  void ShowLose(int32_t atEnd);
  // The line to the end of the entrant's won segments: at once, or growing
  // over the last one.
  void ShowProgress(int32_t atEnd);
  int32_t IsProgressDone() const;
  void FinishProgress();
  void UpdatePlayerMarks();

  int32_t GetIndex() const { return index_; }
  int32_t IsLeftHalf() const { return leftHalf_; }
  int32_t GetBarState() const { return barState_; }
  kxUiAnm* Anm(int32_t part) const;
  kxUiFontApp* GetNameText() const { return name_; }

  // The time of the end of segment `w` of the line (segment 0 ends at 0),
  // in UI time.
  static int32_t SegmentEnd(int32_t w);
  // The line position 1..4 of an entrant and its line's offset.
  static int32_t LinePosition(int32_t index);
  static float LineOffset(int32_t position);

 private:
  const kxTournamentEntrant* Entrant() const;
  void AttachToBar(int32_t part, kxUiObject* bar, const char* node);

  int32_t index_ = 0;
  int32_t leftHalf_ = 1;
  char attachNodes_[kPartCount][kNameLength] = {};
  char nodes_[kPartCount][kNameLength] = {};
  char iconFile_[kNameLength] = {};
  kxUiFontApp* name_ = nullptr;
  int32_t barState_ = 0;
};

class kxUiTournamentBattleTable : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiTournamentBattleTable";
  static constexpr const char* kFile = "data/ui/versus/tournament/offline_tournament.tgbin";
  static constexpr const char* kTextFile = "data/ui/versus/tournament/LANG/offline_tournament_txt.tgbin";
  static constexpr const char* kIconFile = "data/ui/versus/tournament/tournament_icon.tgbin";
  static constexpr const char* kIconFileFormat = "data/ui/versus/tournament/tournament_icon_%03d.tgbin";
  static constexpr const char* kPortraitFormat = "data/ui/btlsel/char/bu_%s.tgbin";
  static constexpr uint32_t kWatchButton = 0x1000u;
  static constexpr uint32_t kSkipButton = 0x8000u;
  static constexpr uint32_t kPadPromptButton = 0x8u;
  static constexpr int32_t kResultBattle = 0, kResultLeave = 98, kResultAgain = 16;
  static constexpr int32_t kAgainReturnType = 17;
  enum Part : int32_t { kPartIn = 0, kPartTitle = 1, kPartObject = 2, kPartLineLeft = 3, kPartLineRight = 4 };
  static constexpr int32_t kPartCount = 5;
  static constexpr int32_t kChampionPartCount = 6;
  enum ExtraState : int32_t {
    kShowBracket = 6,
    kResult = 7,
    kMatchIntro = 8,
    kCpuDecision = 9,
    kPadPrompt = 10,
    kChampion = 11,
    kQuitQuestion = 12,
    kPlayAgain = 13,
  };

  kxUiTournamentBattleTable(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                            int32_t drawPriority, uint32_t drawMask);
  ~kxUiTournamentBattleTable() override;

  // The screen's set-up (background, parts, title, key help, panels,
  // windows); the screen then opens.
  void Reset();
  void ReleaseAll() override;
  void UpdateState() override;

  // 1 when this frame's buttons hold a decide or cancel button (0 while
  // input is disabled).
  int32_t IsSkipPressed();

  // The file list of the screen's loader class: its layouts and texts and
  // the icon files of the entrants' characters.
  static int32_t AddFiles(kxFileLoadListForUi* list);
  // The number of the icon file of a character (above 100: a file of its
  // own), 0 without a parameter row.
  static int32_t IconFileNumber(int32_t charaId);

  int32_t IsFresh() const { return fresh_; }
  int32_t GetStep() const { return step_; }
  int32_t GetPadsAssigned() const { return padsAssigned_; }
  int32_t IsClosing() const { return closing_; }
  kxUiTournamentEntrantPanel* GetPanel(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < panels_.size() ? panels_[static_cast<size_t>(i)] : nullptr;
  }
  kxUiSelectWindowApp* GetWindowA() const { return windowA_; }
  kxUiSelectWindowApp* GetWindowB() const { return windowB_; }
  kxUiKeyHelpApp* GetKeyHelpBar() const { return keyHelp_; }
  kxUiObject* GetChampionPart(int32_t i) const {
    return i >= 0 && i < kChampionPartCount ? championParts_[i] : nullptr;
  }
  const char* GetChampionCode() const { return championCode_; }
  kxUiAnm* Anm(int32_t part) const;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void OnShowBracket();
  void OnResult();
  void OnMatchIntro();
  void OnCpuDecision();
  void OnPadPrompt();
  void OnChampion();
  void OnQuitQuestion();
  void OnPlayAgain();

  uint32_t FrameButtons();
  void StartBattle();
  void SkipCpuMatches();
  void RebuildKeyHelp();
  void OpenKeyHelpBar();
  void CloseKeyHelpBar();
  void AttachWinParts(kxUiObject* target);
  void SetPromptTitle(int32_t side);
  // The question of window A: a yes/no message or the play-again list.
  void OpenQuitQuestion();
  void OpenPlayAgainQuestion();
  // The answer of window A once it has closed: -3 while it is open, else
  // its list's decided row.
  int32_t WindowAAnswer() const;
  kxUiTournamentEntrantPanel* PanelOf(int32_t entrant) const { return GetPanel(entrant); }

  zokxVector<kxUiTournamentEntrantPanel*> panels_;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiSelectWindowApp* windowA_ = nullptr;
  kxUiSelectWindowApp* windowB_ = nullptr;
  kxUiOfflineBattleBg* background_ = nullptr;
  kxFileLoadListForUi* championFiles_ = nullptr;
  kxUiObject* championParts_[kChampionPartCount] = {};
  char championPath_[128] = {};
  char championCode_[64] = {};
  int32_t fresh_ = 0;
  int32_t keyDecide_ = -1, keyWatch_ = -1, keyDecideCpu_ = -1, keySkip_ = -1;
  int32_t padsAssigned_ = 0;
  int32_t step_ = 0;
  int32_t closing_ = 0;
};
