#pragma once
// What the online-mission screen shows: two pages (this week's campaign and
// next week's) of six cards each, the campaign card with its reward item and
// the five mission cards, the selected card and the marks on every card,
// the page's titles and period, and the browse keys. The screen draws it;
// the only thing it changes is the save's new flags.

#include <cstdint>
#include <string>
#include <vector>

struct kxOnlineMission;
class kxOnlineMissionManager;

struct kxOnlineMissionCard {
  const kxOnlineMission* mission = nullptr;
  std::string partName;  // the card's layout part ("_select" added when selected)
  bool newMark = false;
  bool clearedMark = false;  // mission cards: the mission is done
  bool gotMark = false;      // the campaign card: the reward item is owned up to its limit
  bool dark = false;         // next week's page
};

class kxOnlineMissionPages {
 public:
  static constexpr int32_t kCards = 6;
  // Pressed bits of the browse keys.
  static constexpr uint32_t kKeyTips = 0x8;
  static constexpr uint32_t kKeyRight = 0x20;
  static constexpr uint32_t kKeyLeft = 0x80;
  static constexpr uint32_t kKeyPageLeft = 0x400;
  static constexpr uint32_t kKeyPageRight = 0x800;
  static constexpr int32_t kSoundCursor = 0;
  static constexpr int32_t kSoundCancel = 2;
  enum Action : int32_t { kStay = 0, kBack = 1, kTips = 2 };

  // The campaign names by campaign index.
  static const char* CampaignName(int32_t campaign);

  // Takes the pages from the manager (after its campaign is recomputed):
  // page 0 the active missions, or campaign 0's without a campaign; page 1
  // the campaign after page 0's.
  void Open(kxOnlineMissionManager* missions);
  // Shows page 0 and clears its campaign's new flag.
  void Start();
  // A page change (below 0 becomes 1; a page past 1 is 0).
  void ChangePage(int32_t page);
  // Selects card 0-5 (clamped); the old card's new-mark goes, and on page 0
  // a selected mission is no longer new.
  void Select(int32_t card);
  // One browse frame: the pressed bits, cancel, and the card under the
  // pointer (-1 none). Fills the sounds played.
  int32_t Browse(uint32_t pressed, bool cancel, int32_t pointerCard, std::vector<int32_t>* sounds);

  int32_t GetPage() const { return page_; }
  int32_t GetSelected() const { return selected_; }
  const std::vector<const kxOnlineMission*>& GetPageMissions(int32_t page) const { return pages_[page == 1 ? 1 : 0]; }
  const kxOnlineMissionCard& GetCard(int32_t card) const { return cards_[card < 0 ? 0 : card % kCards]; }
  // The campaign of the page's first mission (-1 for an empty page).
  int32_t GetPageCampaign() const;
  const char* GetPageTitleId() const { return page_ == 0 ? "online_mission_sys_022" : "online_mission_sys_023"; }
  // The period: "online_mission_000", the week start, "to" the sixth day.
  std::string GetPeriodText() const;
  // The selected card's details: its text, the gold it pays and the
  // progress; the campaign card's reward line instead.
  std::string GetDetailText() const;
  std::string GetGoldText() const;
  std::string GetProgressText() const;

 private:
  void FillCards();

  kxOnlineMissionManager* missions_ = nullptr;
  std::vector<const kxOnlineMission*> pages_[2];
  kxOnlineMissionCard cards_[kCards];
  int32_t page_ = 0;
  int32_t selected_ = -1;
};

// The screen's close: counts frames until the closing animation is back at
// its start, at most 30 frames.
class kxOnlineMissionCloseCount {
 public:
  void Start() { frames_ = 0; }
  // One frame; true once the screen may end.
  bool Step(bool animationAtStart) {
    ++frames_;
    return animationAtStart || frames_ > 30;
  }
  int32_t GetFrames() const { return frames_; }

 private:
  int32_t frames_ = 0;
};
