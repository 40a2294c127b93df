#pragma once
// The main-mode board screen: one of the fourteen boards with its panels,
// a cursor on the current panel, the info box about it, the part's title,
// one page icon per board, the overall clear count and the key hints. The
// player moves between panels (along each panel's neighbours), boards and
// parts with the pad or the pointer, cycles the four info pages, opens the
// reward list, asks for the tutorial, and decides a panel or leaves; the
// board scene reads the decision. The screen writes the chosen board and
// panel into the duel parameters, the main mode's cursor.

#include <cstdint>
#include <string>

#include "system/ui/kxuicmnbase.h"

class kxFileLoadListForUi;
class kxUiAnm;
class kxUiFontApp;
class kxUiMainModeBoard;
class kxUiMainModeRewardList;
class InfoObject;
struct MainModePanelParam;

class kxUiMainMode : public kxUiCmnBase {
 public:
  static constexpr const char* kMainFile = "data/ui/main_mode/main.tgbin";
  static constexpr const char* kTextFile = "data/ui/main_mode/LANG/main_txt.tgbin";
  static constexpr const char* kKeyFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
  static constexpr const char* kNamePlateFormat = "data/ui/btlsel/LANG/name_l_%s.tgbin";
  static constexpr const char* kReturnResultShared = "MainmodeReturnBattleResult";
  static constexpr uint32_t kTaskMask = 0xFFFDFFF4u;
  enum Part : int32_t {
    kBg = 0,
    kFrameIn = 1,
    kFrameLoop = 2,
    kTitleIn = 3,
    kTitle = 4,
    kTitleButtons = 5,
    kAll = 6,
    kClearBase = 7,
    kComplete = 8,
    kPageBase = 9,
    kPartMark = 10,
    kGuideRight = 11,
    kGuideLeft = 12,
    kArrowRight = 13,
    kArrowLeft = 14,
    kPageNew = 15,
    kKeyHelpBase = 16,
    kInfoBase = 17,
    kPartCount = 18
  };
  static constexpr int32_t kBoards = 14;
  // Menu bits beside decide and cancel.
  static constexpr uint32_t kRewardKey = 0x1000, kInfoKey = 0x8000, kTipsKey = 8;
  static constexpr uint32_t kNextBoard = 0x800, kPrevBoard = 0x400, kNextPart = 0x200, kPrevPart = 0x100;
  static constexpr int32_t kLockedSound = 5, kMoveSound = 23, kBoardSound = 0, kOpenSound = 3, kCloseSound = 4;
  // Guide lines of a decided panel (the side board and the others) and of
  // a cancel.
  static constexpr uint32_t kSideBoardDecideLine = 0x4B323328u, kDecideLine = 0xAEF2A657u, kCancelLine = 0x6C71FE76u;

  kxUiMainMode();
  kxUiMainMode(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
               int32_t drawPriority, uint32_t drawMask);
  ~kxUiMainMode() override;

  // Builds the screen over the duel parameters' current board and panel.
  void Create();
  // The board scene lets the screen take input: a pending opening plays.
  void TakeInput();
  // After a panel decision.
  void StopInput() { inputAllowed_ = 0; }
  // Back from the scenario select: the decision is cleared and the screen
  // takes input again with its own key help.
  void ResumeInput();
  // Part 3 plays backwards, input is given up, closing.
  void Close();
  // The screen, then the boards, the info box and an open reward list.
  void Ctrl() override;
  void Draw() override;
  void ReleaseAll() override;

  // The guide line after the screen has opened, from the battle result the
  // main mode left (which reads 0 afterwards).
  static uint32_t ChooseGuideLine();
  // The files the screen's loader loads: main, main_txt, each board's
  // panel file that exists and each character's name plate that exists.
  static int32_t AddLoadFiles(kxFileLoadListForUi* list);

  // Board keys and the next board of each: 13 wraps to 0, part 8 to 1.
  static int32_t NextBoard(int32_t board, uint32_t key);

  int32_t GetBoardIndex() const { return board_; }
  int32_t GetCursor() const;
  kxUiMainModeBoard* GetBoard() const { return boardObject_; }
  kxUiMainModeBoard* GetIncomingBoard() const { return incoming_; }
  InfoObject* GetInfo() const { return info_; }
  kxUiMainModeRewardList* GetRewardList() const { return rewardList_; }
  kxUiFontApp* GetClearCount() const { return clearCount_; }
  kxUiFontApp* GetTitleText() const { return titleText_; }
  kxUiFontApp* GetInfoPageText() const { return infoPageText_; }
  kxUiAnm* GetPartAnm(int32_t part) const;
  kxUiAnm* GetPageIcon(int32_t board) const { return board >= 0 && board < kBoards ? pageIcons_[board] : nullptr; }
  bool IsSwitching() const { return switching_ != 0; }
  uint32_t GetLastGuideLine() const { return lastGuideLine_; }

  // Read by the board scene; cleared by it on its return from the
  // scenario select. The tutorial request is 1 when the tips key asked for
  // it and 2 once the board scene shows it (the screen clears it when it
  // takes input again).
  int32_t decisionIsPanel = 0;
  int32_t decided = 0;
  int32_t tutorialRequested = 0;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void CreateTexts();
  void RefreshClearCount();
  void RefreshBoard();
  void SwitchBoard(int32_t board, int32_t direction);
  void MoveCursor(int32_t index);
  void Activate();
  void Guide(uint32_t line);
  void WriteCursor();
  uint32_t PointerInput(uint32_t pressed);
  const MainModePanelParam* CurrentPanel() const;

  int32_t board_ = 0;
  int32_t openingFinished_ = 1;
  int32_t inputAllowed_ = 1;
  int32_t switching_ = 0;
  int32_t guideWait_ = 0;
  uint32_t lastGuideLine_ = 0;
  kxUiMainModeBoard* boardObject_ = nullptr;
  kxUiMainModeBoard* incoming_ = nullptr;
  InfoObject* info_ = nullptr;
  kxUiMainModeRewardList* rewardList_ = nullptr;
  int32_t rewardListOpen_ = 0;  // opened by the reward key, not yet closing
  kxUiAnm* pageIcons_[kBoards] = {};
  kxUiFontApp* clearLabel_ = nullptr;
  kxUiFontApp* clearCount_ = nullptr;
  kxUiFontApp* rewardHint_ = nullptr;
  kxUiFontApp* infoHint_ = nullptr;
  kxUiFontApp* titleText_ = nullptr;
  kxUiFontApp* infoPageText_ = nullptr;
};
