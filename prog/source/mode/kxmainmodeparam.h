#pragma once
// The main mode's tables as the battle HUD reads them: the board's panels
// (each with the ids of its missions, -1 for an empty mission slot) and the
// mission table (each mission's description text). The main mode fills
// them from its parameter files; until it does they are empty, and a
// battle finds no panel and no mission.

#include <cstdint>
#include <string>
#include <vector>

// One panel of the main-mode board.
struct kxMainModePanel {
  static constexpr int32_t kMissions = 10;
  int32_t row = 0;
  int32_t column = 0;
  int32_t missionIds[kMissions] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // The mission id of slot i, -1 for an empty slot or one outside the panel.
  int32_t GetMissionId(int32_t i) const { return i >= 0 && i < kMissions ? missionIds[i] : -1; }
};

class MainModeParam {
 public:
  // The process-wide table (created empty on first use).
  static MainModeParam& Get();

  // The panel at (row, column), null when the board has none there.
  const kxMainModePanel* Find(int32_t row, int32_t column) const;
  // Adds a panel (one at the same place is replaced).
  void AddPanel(const kxMainModePanel& panel);
  int32_t GetPanelCount() const { return static_cast<int32_t>(panels_.size()); }
  const kxMainModePanel& GetPanel(int32_t index) const { return panels_[static_cast<size_t>(index)]; }
  void Clear() { panels_.clear(); }

 private:
  std::vector<kxMainModePanel> panels_;
};

// One mission of the main-mode mission table.
struct kxMainModeMission {
  int32_t id = -1;
  std::string textId;  // the id of its description text
};

class MissionParam {
 public:
  static MissionParam& Get();

  // The mission of an id, null when the table has none.
  const kxMainModeMission* Find(int32_t id) const;
  void AddMission(int32_t id, const char* textId);
  void Clear() { missions_.clear(); }

 private:
  std::vector<kxMainModeMission> missions_;
};
