#pragma once
// Builds the main mode's two table chunks: "MainModeParam" (328-byte panel
// records) and "CumulativeRewardParam" (24-byte records), each behind the
// 16-byte header {unused, record count, 64-bit offset of the first record
// counted from its own field}; texts are 64-bit offsets counted from their
// field to zero-terminated strings written after the records ("" = 0).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

struct MainModeRewardRow {
  int32_t kind = 0;
  std::string item;
  int32_t gold = 0;
};

struct MainModePanelRow {
  int32_t part = 1;
  std::string panelId;
  int32_t board = 1;
  std::string openPanelId;
  MainModeRewardRow clearReward;
  int32_t panelKind = 0;
  std::string neighbourIds[4];
  int32_t difficulty = 0;
  int32_t cpuLevel = 0;
  std::string stageId;
  int32_t stageVariant = 0;
  int32_t flag = 0;
  std::string fighterCodes[2][5];
  int32_t ruleIds[3] = {-1, -1, -1};
  int32_t missionIds[4] = {-1, -1, -1, -1};
  MainModeRewardRow missionRewards[4];
  int32_t initialState = 0;
  int32_t availability = 0;
  int32_t contentKind = 0;
  int32_t value = 0;
};

struct CumulativeRewardRow {
  int32_t index = 0;
  int32_t category = 0;
  int32_t threshold = 0;
  int32_t kind = 0;
  std::string item;
};

class MainModeParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/main_mode/MainModeParam.bin.tgbin";
  static constexpr const char* kChunkName = "MainModeParam";
  static constexpr size_t kRecordSize = 328;

  MainModeParamBuilder& Add(const MainModePanelRow& row) {
    rows_.push_back(row);
    return *this;
  }
  // The payload; a declared count other than -1 replaces the record count.
  std::vector<uint8_t> Build(int64_t declaredCount = -1) const;
  std::vector<uint8_t> Container() const;

  // Part 1: two boards of 8 panels "PANEL_01_01" … "PANEL_01_16", the
  // synthetic fighters on "STAGE_1_YEKCASTLE"; board 1's first panel open,
  // its panel 8 a kind-2 panel opened by the board's threshold.
  static MainModeParamBuilder Synthetic();

 private:
  std::vector<MainModePanelRow> rows_;
};

class CumulativeRewardParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/main_mode/CumulativeRewardParam.bin.tgbin";
  static constexpr const char* kChunkName = "CumulativeRewardParam";
  static constexpr size_t kRecordSize = 24;

  CumulativeRewardParamBuilder& Add(const CumulativeRewardRow& row) {
    rows_.push_back(row);
    return *this;
  }
  std::vector<uint8_t> Build(int64_t declaredCount = -1) const;
  std::vector<uint8_t> Container() const;

  // Rewards in categories 0-3.
  static CumulativeRewardParamBuilder Synthetic();

 private:
  std::vector<CumulativeRewardRow> rows_;
};

// One record of the mission table "DuelSettingParam" (72 bytes): kind (0
// rule with a value, 1 mission condition, 2 status-condition rule, 3 round
// count, 4 time limit), id, four values, the fifth parameter and five texts.
struct DuelSettingRow {
  uint32_t kind = 0;
  int32_t id = 0;
  float values[4] = {};
  int32_t extra = 0;
  std::string texts[5];
};

class DuelSettingParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/main_mode/DuelSettingParam.bin.tgbin";
  static constexpr const char* kChunkName = "DuelSettingParam";
  static constexpr size_t kRecordSize = 72;

  DuelSettingParamBuilder& Add(const DuelSettingRow& row) {
    rows_.push_back(row);
    return *this;
  }
  std::vector<uint8_t> Build(int64_t declaredCount = -1) const;
  std::vector<uint8_t> Container() const;

  // The records the synthetic boards name: rule 1 one round, rule 2 a
  // 60-second time limit, rule 9 a status condition on the player, mission
  // 32 (the judge's "won without losing a round") and mission 33.
  static DuelSettingParamBuilder Synthetic();

 private:
  std::vector<DuelSettingRow> rows_;
};

// The texts the mission table names.
struct MainModeText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<MainModeText>& MainModeTexts();

// The three main-mode tables' files for the data folder.
std::vector<GameDataFile> BuildMainModeParamFiles();

}  // namespace testsupport
