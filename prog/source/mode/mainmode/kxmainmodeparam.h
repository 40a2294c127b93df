#pragma once
// The main mode's two read-only tables, loaded once with the other game
// parameter tables: the panels of the main-mode boards
// ("data/param/main_mode/MainModeParam.bin.tgbin") and the cumulative
// rewards paid when the running totals pass thresholds
// ("data/param/main_mode/CumulativeRewardParam.bin.tgbin").
//
// Both chunks start with {u32 unused, u32 record count, u64 offset of the
// first record counted from its own field}; a text field is a u64 offset
// counted from the field to a zero-terminated string (0 = empty). The
// count and the offsets are trusted only as far as the chunk reaches: the
// records that lie wholly inside are read, a text outside the chunk or
// without its terminator reads as empty.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A reward of a panel clear, a mission or a cumulative threshold: kind 0
// pays only the gold, kinds 1-8 name an unlockable by its item name.
struct MainModeReward {
  int32_t kind = 0;
  std::string item;
  int32_t gold = 0;
};

// One of a panel's four missions: a mission-condition record of the
// mission table (-1 = unused slot) and its reward.
struct MainModeMissionSlot {
  int32_t missionId = -1;
  MainModeReward reward;
};

struct MainModePanelParam {
  static constexpr int32_t kNeighbours = 4;
  static constexpr int32_t kFighterCodes = 5;
  static constexpr int32_t kRules = 3;
  static constexpr int32_t kMissionSlots = 4;

  int32_t part = 0;
  std::string panelId;
  int32_t board = 0;  // 1-based, as written
  std::string openPanelId;
  MainModeReward clearReward;
  int32_t panelKind = 0;
  std::string neighbourIds[kNeighbours];
  int32_t difficulty = 0;
  int32_t cpuLevel = 0;
  std::string stageId;
  bool stageVariant = false;
  bool flag = false;
  std::string fighterCodes[2][kFighterCodes];  // per side: fighter, support, three more
  int32_t ruleIds[kRules] = {-1, -1, -1};
  MainModeMissionSlot missions[kMissionSlots];
  int32_t initialState = 0;
  int32_t availability = 0;
  int32_t contentKind = 0;
  int32_t value = 0;

  // Derived while loading.
  int32_t panelIndex = -1;   // position in its board's list, -1 when on no board
  int32_t boardOrdinal = 0;  // 1-based ordinal of the board within its part, 0 outside parts 1..8
  uint32_t hash = 0;         // CRC-32 of panelId
};

class kxMainModeParam {
 public:
  static constexpr const char* kPath = "data/param/main_mode/MainModeParam.bin.tgbin";
  static constexpr const char* kChunkName = "MainModeParam";
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRecordSize = 328;
  static constexpr int32_t kBoards = 14;
  static constexpr int32_t kParts = 8;

  // The process-wide table: made once by the game's start-up (a second call
  // keeps it), null before and after.
  static kxMainModeParam* Create();
  static void Destroy();
  static kxMainModeParam* Get();

  // Reads the loaded file's chunk; nothing when it is missing or empty.
  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  void Clear();

  // The panel at (board index 0..13, panel index), null outside.
  const MainModePanelParam* FindPanel(int32_t board, int32_t panel) const;
  const MainModePanelParam* FindPanelById(const char* id) const;
  // Panels on the board; 0 outside 0..13.
  int32_t GetPanelCount(int32_t board) const;
  // The index of the part's first board; 0 for a part outside 1..8.
  int32_t GetFirstBoardOfPart(int32_t part) const;
  // The boards seen for the part; 0 outside 1..8.
  int32_t GetBoardCountOfPart(int32_t part) const;
  int32_t GetTotalPanelCount() const { return static_cast<int32_t>(panels_.size()); }

 private:
  std::map<uint32_t, MainModePanelParam> panels_;
  std::vector<uint32_t> boards_[kBoards];
  int32_t partBoardCounts_[kParts] = {};
  int32_t partFirstBoards_[kParts] = {};
};

// FindPanel on the table, where a board index of -1 or 0 stands for the
// duel's current main-mode board and a negative panel index for its
// current panel; null without a table.
const MainModePanelParam* FindMainModePanel(int32_t board, int32_t panel);
// The duel's current main-mode board and panel (0 and 0 without a duel),
// and their writer (nothing without a duel).
void GetMainModeCursor(int32_t* board, int32_t* panel);
void SetMainModeCursor(int32_t board, int32_t panel);

struct CumulativeReward {
  int32_t index = 0;
  int32_t category = 0;
  int32_t threshold = 0;
  MainModeReward reward;  // no gold in this table
};

class kxCumulativeRewardParam {
 public:
  static constexpr const char* kPath = "data/param/main_mode/CumulativeRewardParam.bin.tgbin";
  static constexpr const char* kChunkName = "CumulativeRewardParam";
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRecordSize = 24;
  // Categories: cleared panels, cleared kind-2 panels, achieved missions
  // (thresholds are running totals), completed parts (threshold = part).
  static constexpr int32_t kClearedPanels = 0;
  static constexpr int32_t kClearedKind2 = 1;
  static constexpr int32_t kMissions = 2;
  static constexpr int32_t kPartComplete = 3;

  // The start-up replaces the instance.
  static kxCumulativeRewardParam* Create();
  static void Destroy();
  static kxCumulativeRewardParam* Get();

  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  void Clear() { categories_.clear(); }

  int32_t GetCount(int32_t category) const;
  const CumulativeReward* Find(int32_t category, int32_t index) const;

 private:
  std::map<int32_t, std::map<int32_t, CumulativeReward>> categories_;
};
