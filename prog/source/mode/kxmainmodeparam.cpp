#include "mode/kxmainmodeparam.h"

#include "savedata/kxsavedata.h"

MainModeParam& MainModeParam::Get() {
  static MainModeParam table;
  return table;
}

const kxMainModePanel* MainModeParam::Find(int32_t row, int32_t column) const {
  for (const kxMainModePanel& panel : panels_)
    if (panel.row == row && panel.column == column) return &panel;
  return nullptr;
}

void MainModeParam::AddPanel(const kxMainModePanel& panel) {
  for (kxMainModePanel& known : panels_)
    if (known.row == panel.row && known.column == panel.column) {
      known = panel;
      return;
    }
  panels_.push_back(panel);
}

MissionParam& MissionParam::Get() {
  static MissionParam table;
  return table;
}

const kxMainModeMission* MissionParam::Find(int32_t id) const {
  for (const kxMainModeMission& mission : missions_)
    if (mission.id == id) return &mission;
  return nullptr;
}

void MissionParam::AddMission(int32_t id, const char* textId) {
  for (kxMainModeMission& mission : missions_)
    if (mission.id == id) {
      mission.textId.assign(textId != nullptr ? textId : "");
      return;
    }
  kxMainModeMission mission;
  mission.id = id;
  mission.textId.assign(textId != nullptr ? textId : "");
  missions_.push_back(mission);
}

int32_t kxSaveData::CountMainModeClearedMissions(int32_t* outCount) const {
  const MainModeParam& table = MainModeParam::Get();
  int32_t listed = 0, cleared = 0;
  for (int32_t p = 0; p < table.GetPanelCount(); ++p) {
    const kxMainModePanel& panel = table.GetPanel(p);
    const kxSaveMainModePanel* progress = GetMainModePanel(panel.row, panel.column);
    for (int32_t i = 0; i < kxMainModePanel::kMissions; ++i) {
      if (panel.GetMissionId(i) == -1) continue;
      ++listed;
      if (IsMainModeMissionCleared(progress, panel.row, panel.column, i)) ++cleared;
    }
  }
  if (outCount != nullptr) *outCount = listed;
  return cleared;
}
