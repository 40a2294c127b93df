#pragma once
// The character select screen: each side moves its cursor over the face
// grid and picks its fighter, then its support character, for each member;
// side 1 is picked by the first player when it is computer-controlled. The
// picks are written into the duel setting when the screen has closed.

#include <cstdint>

#include "cmn/kxcountdowntimer.h"
#include "std/zokxvector.h"
#include "system/ui/kxuicmnbase.h"
#include "battleselect/kxnetselectcharrecord.h"
#include "ui/kxfileloadlistforui.h"

class kxPadInput;
class kxUiAnm;
class kxUiArcadeResult;
class kxUiChallengeInfoWindow;
class kxUiClump;
class kxUiDialogApp;
class kxUiKeyHelpApp;
class kxUiScrollFontApp;
class kxUiSelectWindowApp;
class kxUiTutorial;
class kxDuelParam;
class kxUiBattleSelectCharObject;
class kxUiCharaPresetWindow;
class kxUiPlayerSettingWindowWithCustomizeWindow;

// A side's cursor: where it is drawn and how.
struct kxBattleSelectCursor {
  int32_t shown = 0;
  int32_t suppressed = 0;
  int32_t random = 0;
  int32_t shared = 0;
  int32_t side = -1;
  int32_t playerNumber = 1;
  // The normal and the random look, and the player number above them (the
  // shared cursor has none); elements of the screen's list.
  kxUiAnm* anm = nullptr;
  kxUiAnm* randomAnm = nullptr;
  kxUiAnm* text = nullptr;
  // The grid index whose face dummy it follows (-1: none yet), and the look
  // the text follows.
  int32_t faceIndex = -1;
  int32_t textOnRandom = -1;
  // 1 while the normal or the random look is drawn.
  int32_t drawn = 0;
};

// One picked character of a side: a fighter or a support character.
struct kxBattleSelectMember {
  int32_t charaId = 0;
  uint8_t colour = 0;
  int32_t costume = 0;
  // Its player setting window (a child of the screen), null without one.
  kxUiPlayerSettingWindowWithCustomizeWindow* window = nullptr;
};

class kxBattleSelectSide {
 public:
  static constexpr int32_t kMembers = 4;
  virtual ~kxBattleSelectSide() = default;
  virtual void Reset();

  int32_t cursor = 0;
  int32_t gridSize = 0;
  int32_t pickDecided = 0;
  int32_t randomChosen = 0;
  int32_t decisionShown = 0;
  kxPadInput* pad = nullptr;
  int32_t done = 0;
  int32_t previewIndex = -1;
  int32_t fullRoster = 0;
  int32_t cursorShown = 1;
  int32_t step = 0;
  int32_t supportPhase = 0;
  int32_t computer = 0;
  kxBattleSelectMember fighters[kMembers];
  kxBattleSelectMember supports[kMembers];
  kxBattleSelectCursor charaCursor;
  kxBattleSelectCursor supportCursor;
  int32_t member = 0;
  int32_t deviceAssigned = 0;
  // The device the side's message line shows: a pad number, the pad count
  // for the keyboard, -1 before the first search.
  int32_t device = -1;
  // The side's preset window (a child of the screen); the preset the next
  // completed member is stored into (-1: none), and whether the window was
  // showing last frame.
  kxUiCharaPresetWindow* presetWindow = nullptr;
  int32_t presetStore = -1;
  int32_t presetShown = 0;
};

// Makes the pad reader of a side (0, 1; 2 the shared reader); null: a
// plain framework reader.
using kxBattleSelectPadMaker = kxPadInput* (*)(int32_t side);

class kxUiBattleSelectChar : public kxUiCmnBase {
 public:
  static constexpr int32_t kDecidedResult = 22;
  // The state that prepares a tournament's next pair of players.
  static constexpr int32_t kStateNextPair = 7;
  static constexpr int32_t kRandomChara = 112;
  static constexpr uint32_t kButtonJoin = 0x0008;
  // A tutorial on request (the start button, as the join).
  static constexpr uint32_t kButtonTutorial = 0x0008;
  static constexpr uint32_t kButtonSupportSwitch = 0x0400;
  static constexpr uint32_t kButtonRandom = 0x1000;
  static constexpr uint32_t kButtonPreset = 0x8000;
  static constexpr uint32_t kButtonStyle = 0x0001;
  // The arcade record of the face under the cursor (arcade).
  static constexpr uint32_t kButtonRecord = 0x0001;
  // The arcade settings window from the side steps (where the mode allows).
  static constexpr uint32_t kButtonArcadeSettings = 0x0008;
  // Which window the sub-window is.
  enum SubWindowKind : int32_t { kSubNone = 0, kSubBattleStyle = 1, kSubArcadeSettings = 2 };
  static constexpr uint32_t kUp = 0x10, kDown = 0x40, kLeft = 0x80, kRight = 0x20;

  // Default characters of the two sides and the excluded support pairs.
  static constexpr int32_t kDefaultChara[2] = {17, 42};
  // The screen's file list has room for this many files.
  static constexpr uint32_t kFileListSize = 256;

  kxUiBattleSelectChar(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                       int32_t drawPriority, uint32_t drawMask);
  ~kxUiBattleSelectChar() override;

  // The state dispatch and the elements' control, then the preload.
  void Ctrl() override;
  // The screen, then an open tutorial window over it.
  void Draw() override;
  void UpdateState() override;
  void ResetState() override { Reset(); }

  // Feature flags, the grid, both sides and the battle style from the duel
  // setting's mode and members.
  void Reset();
  void ReleaseAll();

  // ---- sides and picking
  void StepSide(int32_t side);
  int32_t GetSideChara(int32_t side, int32_t fullRoster) const;
  int32_t SetCursor(int32_t side, int32_t gridIndex);
  void PutCursorOn(int32_t side, int32_t charaId);
  // One cursor move in direction code 0-7.
  void MoveCursor(int32_t side, int32_t direction);
  // Puts the cursor on a random candidate; false (and sound 5) when no
  // character can be chosen.
  bool ChooseRandom(int32_t side);
  bool IsValidSupport(int32_t side, int32_t supportId) const;
  void Undo(int32_t side, int32_t withSound);
  void EnterSupportPhase(int32_t side);
  // Puts the support cursor on the first face after the cursor, in grid
  // order forwards (step 1) or backwards (-1), that holds a valid support;
  // the cursor stays where there is none.
  void SeekSupportFace(int32_t side, int32_t step);
  void BackToCharaPhase(int32_t side);
  void SetSideDone(int32_t side, int32_t withSound);
  void SupportSwitch();
  // The colour of `record` after the conflict rule against `other`.
  static int32_t ResolveColour(int32_t id, int32_t costume, int32_t colour, int32_t otherId, int32_t otherCostume,
                               int32_t otherColour, int32_t otherSupport, int32_t otherSupportCostume,
                               int32_t otherSupportColour);
  void CommitSelection();
  bool IsSideDone(int32_t side) const { return side >= 0 && side < 2 && sides_[side].done != 0; }
  // ---- the online exchange
  // The opening waits at its step 4 until both machines are there.
  bool IsAtSyncStep() const { return openingStep_ == 4; }
  void StartOnlineOpening();
  // No more input: both pads off, the guide text closed, the key help
  // disabled.
  void FreezeForOnline();
  // The selection record of the side's first member from its player
  // setting windows; 0 (and a cleared record) when the side has none.
  int32_t BuildLocalSelection(int32_t side, kxNetSelectCharaRecord* record);
  // The peer's picks become the side's current member: ids, cursors and
  // display; the side is done and the record is kept for the commit.
  void ApplyRemoteSelection(int32_t side, const kxNetSelectCharaRecord& record);
  const kxNetSelectCharaRecord& GetRemoteSelection() const { return remoteSelection_; }
  int32_t GetLocalSide() const { return localSide_; }

  static void SetPadReaderMaker(kxBattleSelectPadMaker maker);
  // Told each time a side's cursor comes to rest on a character's face
  // (scripted runs move a cursor until it reaches a fighter); null: nobody.
  using CursorObserver = void (*)(int32_t side, int32_t charaId);
  static void SetCursorObserver(CursorObserver observer);
  kxBattleSelectSide& GetSide(int32_t side) { return sides_[side & 1]; }
  const kxBattleSelectSide& GetSide(int32_t side) const { return sides_[side & 1]; }
  int32_t GetFeatures() const { return features_; }
  int32_t IsSupportOn() const { return supportOn_; }
  int32_t IsAwaitingSecondPlayer() const { return awaitingSecond_; }
  int32_t GetActiveSide() const { return activeSide_; }
  int32_t GetBattleStyle() const { return battleStyle_; }
  int32_t GetOpeningStep() const { return openingStep_; }
  int32_t IsFinished() const { return finished_; }
  int32_t IsCommitted() const { return committed_; }
  // The member display of the side's current member, or of a given one
  // (team battle has one per member; the other modes one per side).
  kxUiBattleSelectCharObject* GetPanel(int32_t side) const {
    kxUiBattleSelectCharObject* own = GetPanel(side, sides_[side & 1].member);
    return own != nullptr ? own : panels_[side & 1][0];
  }
  kxUiBattleSelectCharObject* GetPanel(int32_t side, int32_t member) const {
    return member >= 0 && member < kxBattleSelectSide::kMembers ? panels_[side & 1][member] : nullptr;
  }
  // Team battle's layout the member displays hang on; null in other modes.
  kxUiClump* GetTeamLayout() const { return teamAll_; }
  const kxBattleSelectCursor& GetSharedCursor() const { return sharedCursor_; }
  // The side's mark on a decided face and its decision strip once done.
  kxUiAnm* GetDecisionMark(int32_t side) const { return decisionMark_[side & 1]; }
  kxUiAnm* GetDecisionPart(int32_t side) const { return decisionPart_[side & 1]; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiScrollFontApp* GetGuideText() const { return guideText_; }
  // The text id the guide text shows.
  const char* GetGuideTextId() const { return guideTextId_; }

  // ---- message lines and device icons
  // Steps the device countdown; when it has run out (or with refresh) each
  // side with a message line takes the next device after its current one
  // that is connected (pads in turn, then the keyboard when present; side
  // 0 skips pad 1 unless the second player is awaited, side 1 skips pad
  // 0); the search repeats once a second.
  void AssignDevices(int32_t refresh);
  kxUiScrollFontApp* GetMessageLine(int32_t side) const { return messageLine_[side & 1]; }
  // The text id the side's message line shows; null when it is empty.
  const char* GetMessageTextId(int32_t side) const { return messageTextId_[side & 1]; }
  // What the device icon of a side shows: "[PAD n]" (n from 1) or
  // "[KEYBOARD]"; empty without a device.
  static void FormatDeviceIcon(int32_t device, int32_t padCount, char* out, uint32_t size);

  // ---- key help and guide text
  // The key help's entries for the sides' steps; it is asked to open.
  void RebuildKeyHelp();
  // The guide text of a kind (0 the screen's own, 1 and 2 the windows').
  void SetGuideText(int32_t kind);
  // On: the guide text opens; off: the key help and the guide text close.
  void SetActive(int32_t on);
  // Whether the support switch may flip now.
  bool IsSupportSwitchAllowed() const;
  // ---- tutorials
  // The tutorial pop-up while one is open, and the side it was opened for.
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  int32_t GetTutorialSide() const { return tutorialSide_; }
  // The bits of the root's "btlselTutorial" (a byte or an int; 0 without
  // one): 4 the practice tutorial shown, 8 the support tutorial shown.
  static int32_t ReadTutorialBits();
  static void WriteTutorialBits(int32_t bits);
  // Whether the root holds "btlselTutorial" (a byte or an int).
  static bool HasTutorialBits();
  // ---- the battle style window
  kxUiSelectWindowApp* GetSubWindow() const { return subWindow_; }
  // The style (0 against the computer, 1 two players, 2 computer against
  // computer) into the sides and the duel setting.
  void ApplyBattleStyle(int32_t style);
  // ---- the arcade windows and the face decorations
  // The arcade settings window (difficulty and stage gimmicks); during the
  // first opening a cancel leaves the screen.
  void OpenArcadeSettingsWindow(int32_t side);
  int32_t GetSubWindowKind() const { return subWindowKind_; }
  // 4 while a sub-window (the battle style or arcade settings window, the
  // arcade record or its no-record dialog) is open, else 0.
  int32_t GetSubWindowState() const { return subWindowState_; }
  int32_t IsFirstOpening() const { return firstOpening_; }
  kxUiArcadeResult* GetRecordView() const { return recordView_; }
  kxUiDialogApp* GetRecordDialog() const { return recordDialog_; }
  kxUiChallengeInfoWindow* GetChallengeWindow() const { return challengeWindow_; }
  // The rank icon node and its frame for an arcade difficulty.
  static const char* GetRankIconNode(int32_t difficulty, int32_t* frame);
  // The face decorations (arcade ranks, main-mode marks), made again.
  void BuildFaceDecorations();
  // The danger icon follows the duel setting's gimmick switch (arcade).
  void UpdateDangerIcon();
  const zokxVector<kxUiAnm*>& GetDecorations() const { return decorations_; }
  kxUiAnm* GetRankFrame() const { return rankFrame_; }
  kxUiAnm* GetRankText() const { return rankText_; }
  kxUiAnm* GetDangerIcon() const { return dangerIcon_; }
  kxUiAnm* GetChallengeIcon() const { return challengeIcon_; }
  // ---- presets
  // Neither side's preset window is opening or open.
  bool ArePresetWindowsClosed() const;
  // The side's current member takes the save data's preset.
  void LoadPreset(int32_t side, int32_t index);
  // The side's current member is stored into the save data's preset.
  void StorePreset(int32_t side, int32_t index);
  // The cursor a side moves now: the support cursor in its support phase.
  const kxBattleSelectCursor& GetCurrentCursor(int32_t side) const {
    const kxBattleSelectSide& s = sides_[side & 1];
    return s.supportPhase != 0 ? s.supportCursor : s.charaCursor;
  }

  // ---- the roster grid (kxuibattleselectcharroster.cpp)
  // The characters that can be selected: every selectable row's id.
  void BuildAvailableSet();
  // One entry per grid index of the roster stage: the id when available,
  // 0 for a character that exists but is not available, -1 for none.
  void BuildGrid();
  int32_t IsCharaAvailable(int32_t charaId) const;
  // -1 outside the grid; with fullRoster the stage's own arrangement.
  int32_t GetGridChara(int32_t gridIndex, int32_t fullRoster) const;
  // The first grid index showing the id; 0 when none does.
  int32_t FindGridIndex(int32_t charaId, int32_t fullRoster) const;
  // Whether a fighter may take that support character.
  static bool IsExcludedSupportPair(int32_t charaId, int32_t supportId);
  // The screen's loader file list (also used before the screen exists);
  // 0 without a list.
  static int32_t ListFiles(kxFileLoadListForUi* list);
  // Requests a grid entry's portrait, name plate and support portrait.
  void RequestCharaFiles(int32_t entry);
  // One step of the background preload of every grid entry's files.
  void PreloadStep();
  kxFileLoadListForUi& GetFiles() { return files_; }
  const zokxVector<int32_t>& GetGrid() const { return grid_; }
  int32_t IsPreloadDone() const { return preloadDone_[0] != 0 && preloadDone_[1] != 0 ? 1 : 0; }
  int32_t GetPreloadIndex() const { return preloadIndex_; }

  // The open and close presentation (2: none).
  void SetOpenCloseKind(int32_t kind) { openCloseKind_ = kind; }
  int32_t GetOpenCloseKind() const { return openCloseKind_; }
  // Whether the screen shows its tutorial pages.
  void SetHelpSwitch(bool on) { helpSwitch_ = on; }
  bool GetHelpSwitch() const { return helpSwitch_; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  int32_t RequiredSides() const;
  uint32_t Pressed(int32_t side) const;
  // Each side's pad takes the moves its players made that the menus' reader
  // keeps (made while the screens changed and this one entered).
  void TakeKeptMoves();
  void CursorInput(int32_t side);
  // The preset window's results and closing.
  void PresetStep(int32_t side);
  // The battle style window: opened by a side's button, its answer applied
  // once it has closed; true while it is open.
  bool BattleStyleStep();
  void OpenBattleStyleWindow(int32_t side);
  // The arcade settings window's answer once it has closed; true while
  // it is open.
  bool ArcadeSettingsStep();
  // The arcade record window or its no-record dialog, opened by a side's
  // record button; true while one is open.
  bool ArcadeRecordStep();
  // Removes a decoration element of the screen's list.
  void RemoveDecoration(kxUiAnm*& anm);
  // The first opening's settings window was cancelled.
  void LeaveFromFirstOpening();
  // Opening step 5: practice shows its tutorial once per root while the
  // hints are on, or again when asked.
  void PracticeTutorialStep();
  // A side's start button shows the tutorial of what it picks (the player
  // setting or the support character) or, in practice with no pick in
  // progress, the practice tutorial again; true when it took the frame.
  bool RequestTutorialStep();
  // Opens a tutorial pop-up for the side; the key help and the guide text
  // close while it shows.
  void OpenTutorial(int32_t side, const char* name);
  // The open pop-up steps; true while it is open.
  bool TutorialStep();
  // Per-side steps 6 and 7: the support tutorial, once per battle root,
  // then the support phase.
  void SupportTutorialStep(int32_t side);
  void PerSideStep(int32_t side);
  // The member is complete: the next member starts, or the side is done.
  void CompleteMember(int32_t side);
  // A later member of team battle is given up: its own display hides
  // its fighter and the member before it is picked again.
  void LeaveMember(int32_t side);
  // The player setting window of the side's current pick.
  kxUiPlayerSettingWindowWithCustomizeWindow* CurrentWindow(int32_t side) const;
  // The setting window's files of the character under the side's cursor
  // are requested; true once they are loaded.
  bool RequestWindowFiles(int32_t side);
  void LeaveScreen();
  // A tournament's decided pair leaves human players still to pick.
  bool HasNextPair() const;
  // State 7: the next pair's sides, cursors and player numbers; the screen
  // opens again.
  void NextPairStep();
  void CommitSide(kxDuelParam& param, int32_t side, int32_t member, int32_t colour, int32_t supportColour);
  int32_t RowOf(int32_t gridIndex, int32_t* column) const;
  // The face grid and both sides' panels, made once the files are loaded.
  void CreateGridElements();
  void CreateBars();
  // The panel of a side shows the character under its cursor; the side's
  // message line asks for a player or the second player.
  void RefreshMember(int32_t side);
  void RefreshMessageLine(int32_t side, int32_t chara);
  void SetMessageLine(int32_t side, const char* textId);
  // The message line's text: its text id's text and the device icon.
  void ShowMessageLine(int32_t side);
  // From the closing's second step the message lines fade by 0.1 a frame.
  void FadeMessageLines();
  // The face cursors: made with the grid, placed and shown every frame.
  void CreateCursor(kxBattleSelectCursor& cursor, const char* look, bool withText, float depth);
  void PlaceCursor(kxBattleSelectCursor& cursor, int32_t gridIndex, bool drawn, bool random, int32_t textFrame);
  void RefreshCursors();
  // The guide character's line for side 0 (the screen opened) or side 1
  // (side 0's first pick cancelled).
  void SayGuideLine(int32_t side);
  void StopGuide();
  // The key help rebuilt whenever what it shows changed.
  void UpdateKeyHelp();
  uint32_t KeyHelpSignature() const;

  kxBattleSelectSide sides_[2];
  kxBattleSelectCursor sharedCursor_;
  kxUiAnm* decisionMark_[2] = {nullptr, nullptr};
  int32_t decisionMarkFace_[2] = {-1, -1};
  kxUiAnm* decisionPart_[2] = {nullptr, nullptr};
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiSelectWindowApp* subWindow_ = nullptr;
  int32_t subWindowKind_ = kSubNone;
  int32_t subWindowState_ = 0;
  int32_t firstOpening_ = 0;
  kxUiArcadeResult* recordView_ = nullptr;
  kxUiDialogApp* recordDialog_ = nullptr;
  kxUiChallengeInfoWindow* challengeWindow_ = nullptr;
  kxUiAnm* rankFrame_ = nullptr;
  kxUiAnm* rankText_ = nullptr;
  kxUiAnm* dangerIcon_ = nullptr;
  kxUiAnm* challengeIcon_ = nullptr;
  zokxVector<kxUiAnm*> decorations_;
  kxUiTutorial* tutorial_ = nullptr;
  int32_t tutorialSide_ = -1;
  int32_t tutorialRequested_ = 0;
  kxUiScrollFontApp* guideText_ = nullptr;
  const char* guideTextId_ = nullptr;
  uint32_t keyHelpClicks_ = 0;
  uint32_t keyHelpShown_ = 0xFFFFFFFFu;
  int32_t active_ = 0;
  kxPadInput* sharedPad_ = nullptr;
  int32_t features_ = 0x1FF;
  int32_t supportOn_ = 1;
  int32_t awaitingSecond_ = 0;
  int32_t activeSide_ = 0;
  int32_t battleStyle_ = 0;
  int32_t openingStep_ = 0;
  // The last selection the peer sent (phase 255: none yet).
  kxNetSelectCharaRecord remoteSelection_;
  // Online the side this machine plays (0 the lobby's host); -1 offline.
  int32_t localSide_ = -1;
  int32_t closingStep_ = 0;
  int32_t closingFrames_ = 0;
  int32_t finished_ = 0;
  int32_t committed_ = 0;
  int32_t teamSide_ = 0;
  kxUiAnm* faceRoot_ = nullptr;
  // The "push start" plates and the message lines on them.
  kxUiAnm* pushStart_[2] = {nullptr, nullptr};
  kxUiScrollFontApp* messageLine_[2] = {nullptr, nullptr};
  const char* messageTextId_[2] = {nullptr, nullptr};
  kxCountdownTimer deviceTimer_;
  float closingFade_ = 1.0f;
  kxUiBattleSelectCharObject* panels_[2][kxBattleSelectSide::kMembers] = {};
  kxUiClump* teamAll_ = nullptr;
  // What each member display shows, in the character and the support
  // phase (-2: nothing yet).
  int32_t shownChara_[2][kxBattleSelectSide::kMembers][2] = {};
  int32_t openCloseKind_ = 0;
  bool helpSwitch_ = false;
  kxFileLoadListForUi files_;
  zokxVector<int32_t> available_;  // ascending
  zokxVector<int32_t> grid_;
  int32_t preloadStarted_ = 0;
  int32_t preloadDone_[2] = {0, 0};
  int32_t preloadIndex_ = 0;
};
