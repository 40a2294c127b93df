#pragma once
// The main-mode board screen's two pieces: the board object, which draws
// the panels of one board from the board's panel file (locked, open,
// cleared and new looks, the clears still needed by a locked kind-2 panel,
// the per-panel status, reward and mission boxes of the four info pages,
// the cursor and decision animations, the opening of a newly opened kind-2
// panel and the slides between boards), and the info box, which shows the
// current panel's kind, difficulty, reward and mission icons and the two
// fighters' names.
//
// A board builds at most its first eight panels, and only those its table
// lists: a board of fewer panels leaves the other slots empty, and nothing
// reads a missing panel's parameters.

#include <cstdint>
#include <string>
#include <vector>

#include "system/ui/kxuiobjectbase.h"

class kxDuelSettingParam;
class kxUiAnm;
class kxUiFontApp;
struct MainModePanelParam;
struct kxSaveMissionRecord;

// One reward icon of a panel: the reward kind and whether it was obtained.
struct MainModeRewardIcon {
  int32_t kind = 0;
  bool obtained = false;
};

// The reward icons of a panel, in kind order: the clear reward's and each
// existing mission's kind; kinds 4 and 8 share the kind-4 icon, obtained
// only when both are.
std::vector<MainModeRewardIcon> kxMainModeRewardIcons(const MainModePanelParam& panel,
                                                      const kxSaveMissionRecord* record,
                                                      const kxDuelSettingParam* missions);

class kxUiMainModeBoard : public kxUiObjectBase {
 public:
  static constexpr const char* kMainFile = "data/ui/main_mode/main.tgbin";
  static constexpr const char* kTextFile = "data/ui/main_mode/LANG/main_txt.tgbin";
  static constexpr const char* kPanelFileFormat = "data/ui/main_mode/panel/main_panel_%d_%d.tgbin";
  static constexpr int32_t kPanels = 8;
  static constexpr int32_t kInfoPages = 4;
  static constexpr int32_t kOpeningPanel = 7;
  static constexpr int32_t kOpeningSound = 93;
  // Slide directions.
  static constexpr int32_t kForward = 3, kBackward = 2;
  static constexpr float kMissionIconPitch = 30.0f;

  struct Slot {
    kxUiAnm* panel = nullptr;
    kxUiAnm* decoration = nullptr;
    kxUiAnm* clear = nullptr;
    kxUiAnm* terms = nullptr;
    kxUiAnm* status = nullptr;
    kxUiAnm* rank = nullptr;
    kxUiAnm* rewardBox = nullptr;
    kxUiAnm* missionBox = nullptr;
    kxUiAnm* missionIcons[4] = {};
    std::vector<kxUiAnm*> rewardIcons;
    int32_t opened = 0;
    std::string panelName, anchorName, decorationName;
  };

  kxUiMainModeBoard() = default;
  kxUiMainModeBoard(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                    int32_t drawPriority, uint32_t drawMask)
      : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiMainModeBoard() override = default;

  // The two slide parts and the board part of board `board` (0..13).
  void SetBoard(int32_t board);
  // The panels of the board (at most eight) and its two ambient parts.
  void Build();
  // An index outside the board's panels or the current one changes
  // nothing.
  void SelectPanel(int32_t index);
  void PlayDecision();
  // The opening of the new kind-2 panel, when one is pending.
  void PlayOpening();
  bool IsOpeningDone() const { return openingPending_ == 0; }
  bool IsAppearDone() const;
  void StartAppear(int32_t direction);
  void SlideOut(int32_t direction);
  int32_t GetInfoPage() const { return infoPage_; }
  void SetInfoPage(int32_t page);
  void NextInfoPage() { SetInfoPage((infoPage_ + 1) % kInfoPages); }
  // Shows the boxes of the current info page.
  void RefreshInfoPages();

  // Ends the decision animation, then the opening.
  void Ctrl() override;

  int32_t GetBoard() const { return board_; }
  int32_t GetPartNumber() const { return part_; }
  int32_t GetOrdinal() const { return ordinal_; }
  int32_t GetCurrentPanel() const { return current_; }
  // The panels built: the board's panels 0..7 that its table lists.
  int32_t GetPanelCount() const { return panelCount_; }
  bool IsOpeningPending() const { return openingPending_ != 0; }
  const Slot& GetSlot(int32_t index) const { return slots_[index]; }
  kxUiAnm* GetBoardPart() const { return boardPart_; }
  kxUiAnm* GetSlidePart(int32_t direction) const { return direction == kForward ? slideRight_ : slideLeft_; }
  kxUiAnm* GetOpeningEffect() const { return openingEffect_; }

 private:
  kxUiAnm* MakeAnm(const char* file, const char* node, kxUiObject* parent, const char* attach);
  void PlayBase(int32_t index);
  void BuildPanel(int32_t index, const MainModePanelParam& panel);

  int32_t board_ = -1;
  int32_t part_ = 1;
  int32_t ordinal_ = 1;
  std::string panelFile_;
  int32_t current_ = -1;
  int32_t openingPending_ = 0;
  int32_t openingPlaying_ = 0;
  int32_t infoPage_ = 0;
  int32_t decisionPanel_ = -1;
  int32_t panelCount_ = 0;
  // The board hangs under the left slide part.
  int32_t onLeft_ = 0;
  kxUiAnm* slideRight_ = nullptr;
  kxUiAnm* slideLeft_ = nullptr;
  kxUiAnm* boardPart_ = nullptr;
  kxUiAnm* openingEffect_ = nullptr;
  Slot slots_[kPanels];
};

class InfoObject : public kxUiObjectBase {
 public:
  static constexpr int32_t kMissionIcons = 4;

  InfoObject() = default;
  InfoObject(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName, int32_t drawPriority,
             uint32_t drawMask)
      : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~InfoObject() override = default;

  // The box's parts and its two name texts.
  void Start();
  // The panel's details; null shows only the in-animation.
  void Show(const MainModePanelParam* panel);

  kxUiAnm* GetIn() const { return in_; }
  kxUiAnm* GetInfo() const { return info_; }
  kxUiAnm* GetRank() const { return rank_; }
  kxUiAnm* GetKindText() const { return kindText_; }
  kxUiAnm* GetMissionIcon(int32_t slot) const { return missionIcons_[slot]; }
  float GetMissionIconX(int32_t slot) const { return missionX_[slot]; }
  const std::vector<kxUiAnm*>& GetRewardIcons() const { return rewardIcons_; }
  const std::vector<int32_t>& GetRewardKinds() const { return rewardKinds_; }
  kxUiFontApp* GetName(int32_t side) const { return names_[side]; }

 private:
  kxUiAnm* in_ = nullptr;
  kxUiAnm* info_ = nullptr;
  kxUiAnm* rank_ = nullptr;
  kxUiAnm* kindText_ = nullptr;
  kxUiAnm* rewardBox_ = nullptr;
  kxUiAnm* missionIcons_[kMissionIcons] = {};
  float missionX_[kMissionIcons] = {};
  std::vector<kxUiAnm*> rewardIcons_;
  std::vector<int32_t> rewardKinds_;
  kxUiFontApp* names_[2] = {};
};
