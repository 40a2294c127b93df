#pragma once
// Builds the main mode's table chunks: "MainModeParam" (328-byte panel
// records), "CumulativeRewardParam" (24-byte records) and the story table
// "StoryParam" (152-byte records), each behind the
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
  const std::vector<MainModePanelRow>& Rows() const { return rows_; }

  // Part 1: two boards of 8 panels "PANEL_01_01" … "PANEL_01_16", the
  // synthetic fighters on "STAGE_1_YEKCASTLE"; each board's panels 1 to 7
  // open from the start (board 1's first one new), its panel 8 a kind-2
  // panel opened by the board's threshold; two missions on every panel.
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

// One record of the story table "StoryParam" (152 bytes, the same header
// and text offsets as the panels): the story part (0-8) whose list it joins
// and its id, then group code, initial grade, release kind, required
// version, the sub-missions of variants 0 and 1 (-1 none) and the ending
// kind as int32s from byte 8, and from byte 64 the texts: background file
// and node, title file and node, voice prefix, the voice names of variants
// 0 and 1, the page prefix and its alternative, the music before and after
// the battle.
struct StoryParamRow {
  int32_t part = 0;
  uint32_t id = 0;
  int32_t groupCode = 0;
  int32_t initialGrade = 0;
  int32_t releaseKind = 0;
  int32_t requiredVersion = 0;
  int32_t subMissions[2][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}};
  int32_t endingKind = -1;
  std::string backgroundFile, backgroundNode, titleFile, titleNode, voicePrefix;
  std::string voiceNames[2];
  std::string pagePrefix, altPagePrefix, musicName, afterBattleMusicName;
};

class StoryParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/main_mode/StoryParam.bin.tgbin";
  static constexpr const char* kChunkName = "StoryParam";
  static constexpr size_t kRecordSize = 152;

  StoryParamBuilder& Add(const StoryParamRow& row) {
    rows_.push_back(row);
    return *this;
  }
  std::vector<uint8_t> Build(int64_t declaredCount = -1) const;
  std::vector<uint8_t> Container() const;

  // Part 1's two chapters (ids kSyntheticStoryIds, group codes 1 and 2,
  // initial grade kSyntheticStoryGrade): the generated episode's background
  // and name; the first defines sub-missions 0 and 1 of variant 0, the
  // second closes the part with the to-be-continued card.
  static StoryParamBuilder Synthetic();

 private:
  std::vector<StoryParamRow> rows_;
};
constexpr uint32_t kSyntheticStoryIds[2] = {101, 102};
constexpr int32_t kSyntheticStoryGrade = 1;

// The texts the mission table names.
struct MainModeText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<MainModeText>& MainModeTexts();

// The four main-mode tables' files (the story table's with them) for the
// data folder.
std::vector<GameDataFile> BuildMainModeParamFiles();

}  // namespace testsupport
