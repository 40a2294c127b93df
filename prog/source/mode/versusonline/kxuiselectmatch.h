#pragma once
// The first online menu screen: the player match, the ranked match, the
// rankings and (when missions were active as the menus began) the online
// missions as menu bars, each match kind with a sub-menu of quick match,
// search sessions, create session and (ranked only) the rank-match preset.
// The screen hands its choice to the next screen as an exit value and a
// screen code; only the quick match starts a search itself. It also shows
// the online tutorial on the first visit, opens the rank-match preset
// prompt when the ranked match has no usable preset, opens the platform's
// friends overlay, and leaves for the session list at once when a lobby
// invitation is pending.

#include <cstdint>
#include <vector>

#include "mode/versusonline/kxuivsonlinebase.h"

class kxUiAnm;
class kxUiTaskBase;
class kxUiSelectWindowApp;
class kxUiTutorial;
class kxUiWindowApp;
namespace VSOnline {
class kxUiOnlineMission;
}

class kxUiSelectMatch : public kxUiVsOnlineBase {
 public:
  static constexpr const char* kClassName = "VSOnline::kxUiSelectMatch";
  static constexpr const char* kFile = "data/ui/online/PLAT/online.tgbin";
  static constexpr const char* kTextFile = "data/ui/online/LANG/online_txt.tgbin";
  static constexpr const char* kMenuFile = "data/ui/cmn/cmn_menu.tgbin";
  static constexpr const char* kCmnFile = "data/ui/cmn/cmn.tgbin";
  // The pointer areas: the bars of the battle-menu scene's layout.
  static constexpr const char* kPointerLayout = "kxSceneNetBattleMenu";
  static constexpr const char* kPointerArea = "MenuItem";
  static constexpr int32_t kBarCount = 4;
  static constexpr int32_t kEntryValues = 5;

  enum Entry : int32_t { kEntryPlayer = 0, kEntryRanked = 2, kEntryRanking = 3, kEntryMission = 4 };
  enum Sub : int32_t { kSubQuick = 0, kSubCreate = 1, kSubSearch = 2, kSubPreset = 3 };
  enum Phase : int32_t {
    kPhaseIntro = 0,
    kPhaseTutorial = 1,
    kPhaseTop = 2,
    kPhaseSub = 3,
    kPhaseMission = 5,
    kPhasePrompt = 6,
  };
  enum Part : int32_t {
    kPartBgIn = 0,
    kPartBgLoop = 1,
    kPartBgOut = 2,
    kPartTitle = 3,
    kPartTitleLine = 4,
    kPartMissionTitle = 5,
    kPartBarsIn = 6,
    kPartBarsOut = 7,
    kPartFirstBar = 8,        // four bars
    kPartFirstDecision = 12,  // four decision flashes
    kPartFirstEffect = 16,    // four effect loops
    kPartFirstLabel = 20,     // the labels of entries 0, 2, 3, 4
    kPartNewMark = 24,
    kPartCard = 25,
    kPartCount = 26,
  };
  // Exit values.
  static constexpr int32_t kPlayerMatchBit = 0x40000000, kRankedMatchBit = 0x20000000;
  static constexpr int32_t kSearchBit = 0x08000000, kCreateBit = 0x04000000, kQuickBit = 0x02000000;
  static constexpr int32_t kExitInvitation = 10, kExitPendingRequest = 11;
  // Menu pad bits.
  static constexpr uint32_t kPadUp = 0x10, kPadDown = 0x40, kPadTutorial = 8, kPadFriends = 0x400;
  // The save's online-tutorial flag.
  static constexpr int32_t kTutorialFlag = 11;
  // Duel modes.
  static constexpr int32_t kDuelPlayerMatch = 6, kDuelRankedMatch = 7, kDuelPresetSetting = 16;
  // Guide tips.
  static constexpr uint32_t kTipDecided = 0x4B55DB7Bu, kTipPlayerFirst = 0x28D5BFFCu, kTipPlayer = 0x31673214u,
                            kTipRanked = 0xB853C1B0u, kTipRanking = 0x3B0F81C0u, kTipMission = 0xCA8D0A94u,
                            kTipLeave = 0xB783F410u, kTipAfterTutorial = 0x0081C605u;
  static constexpr uint32_t kFadeTime = 750;

  kxUiSelectMatch();
  ~kxUiSelectMatch() override;

  // Open: the duel parameters reset, the elements and windows built, the
  // restore code applied.
  void ResetState() override;
  // A screen left for another online screen keeps its elements.
  void ReleaseAll() override;
  // Open enters the screen's own start state.
  void RequestOpenClose(int32_t kind) override;
  void Enter(int32_t value) override;
  int32_t GetExitValue() override;
  int32_t GetNextScreen() override;

  // The return position the manager hands over after an online battle.
  void SetRestoreCode(int32_t code) { restoreCode_ = code; }

  const std::vector<int32_t>& GetEntries() const { return entries_; }
  const std::vector<int32_t>& GetSubEntries(int32_t entry) const;
  int32_t GetCursor() const { return cursor_; }
  int32_t GetEntryUnderCursor() const;
  int32_t GetSubCursor(int32_t entry) const;
  int32_t GetSubValue() const;
  int32_t GetPhase() const { return phase_; }
  int32_t GetPhaseStep() const { return phaseStep_; }
  int32_t GetPromptKind() const { return promptKind_; }
  int32_t IsSkipIntro() const { return skipIntro_; }
  int32_t IsBack() const { return back_; }
  kxUiSelectWindowApp* GetSubWindow(int32_t entry) const;
  kxUiWindowApp* GetPromptWindow() const { return prompt_; }
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  kxUiTaskBase* GetPresetWindow() const { return presetWindow_; }
  kxUiAnm* GetAnm(int32_t part) const;
  // The online-mission screen while the mission entry has it open.
  VSOnline::kxUiOnlineMission* GetMissionScreen() const { return missionScreen_; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void SetPhase(int32_t phase);
  void IntroPhase();
  void TutorialPhase();
  void TopPhase();
  void SubPhase();
  void MissionPhase();
  void PromptPhase();
  void RefreshMenu(int32_t suppressTip);
  void ShowMenu(int32_t on);
  void UpdateNewMark();
  void JoinInvitation(int32_t pendingRequest);
  bool IsWaiting() const;
  bool HasUsablePreset(int32_t* promptKind) const;
  void OpenTopKeys();
  void MoveCursor(int32_t* cursor, int32_t count, uint32_t repeat, uint32_t pressed);
  void ShowSubHelp(int32_t entry);
  void ReleaseChildren();
  void ReleaseMissionScreen();
  void CreateChildren();
  void StartQuickMatch(int32_t entry);

  std::vector<int32_t> entries_;
  std::vector<int32_t> subEntries_[kEntryValues];
  int32_t cursor_ = 0;
  int32_t subCursor_[kEntryValues] = {};
  int32_t phase_ = kPhaseTop;
  int32_t phaseStep_ = 0;
  int32_t back_ = 0;
  int32_t joinInvitation_ = 0;
  int32_t pendingRequestJoin_ = 0;
  int32_t skipIntro_ = 0;
  int32_t presetSetting_ = 0;
  int32_t movedAway_ = 0;
  int32_t restoreCode_ = 0;
  int32_t promptKind_ = 0;
  int32_t chosenEntry_ = -1;
  int32_t chosenSub_ = -1;
  int32_t closeStep_ = 0;
  kxUiSelectWindowApp* subWindows_[kEntryValues] = {};
  kxUiWindowApp* prompt_ = nullptr;
  kxUiTaskBase* presetWindow_ = nullptr;
  kxUiTutorial* tutorial_ = nullptr;
  VSOnline::kxUiOnlineMission* missionScreen_ = nullptr;
};
