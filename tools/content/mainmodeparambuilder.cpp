#include "mainmodeparambuilder.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "fightertablebuilder.h"
#include "advtitlecardbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr size_t kMainModeHeaderSize = 16;

void MainModePut32(std::vector<uint8_t>& out, size_t at, int32_t value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}
void MainModePut64(std::vector<uint8_t>& out, size_t at, int64_t value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

// Texts are written after the records; each pending text remembers its
// field.
struct MainModeTextPool {
  std::vector<std::pair<size_t, std::string>> texts;
  void Add(size_t field, const std::string& text) {
    if (!text.empty()) texts.emplace_back(field, text);
  }
  void Write(std::vector<uint8_t>& out) const {
    for (const auto& [field, text] : texts) {
      const size_t at = out.size();
      out.insert(out.end(), text.begin(), text.end());
      out.push_back(0);
      MainModePut64(out, field, static_cast<int64_t>(at - field));
    }
  }
};

std::vector<uint8_t> MainModeHeader(size_t records, size_t recordSize, int64_t declaredCount) {
  std::vector<uint8_t> out(kMainModeHeaderSize + records * recordSize, 0);
  MainModePut32(out, 4, static_cast<int32_t>(declaredCount >= 0 ? declaredCount : static_cast<int64_t>(records)));
  MainModePut64(out, 8, records > 0 || declaredCount > 0 ? static_cast<int64_t>(kMainModeHeaderSize - 8) : 0);
  return out;
}

std::vector<uint8_t> MainModeContainer(const char* chunk, const std::vector<uint8_t>& payload) {
  TgbinWriter writer;
  writer.AddBinaryChunk(chunk, payload);
  return writer.Write();
}

}  // namespace

std::vector<uint8_t> MainModeParamBuilder::Build(int64_t declaredCount) const {
  std::vector<uint8_t> out = MainModeHeader(rows_.size(), kRecordSize, declaredCount);
  MainModeTextPool pool;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const MainModePanelRow& row = rows_[r];
    const size_t at = kMainModeHeaderSize + r * kRecordSize;
    MainModePut32(out, at, row.part);
    pool.Add(at + 8, row.panelId);
    MainModePut32(out, at + 16, row.board);
    pool.Add(at + 24, row.openPanelId);
    MainModePut32(out, at + 32, row.clearReward.kind);
    pool.Add(at + 40, row.clearReward.item);
    MainModePut32(out, at + 48, row.clearReward.gold);
    MainModePut32(out, at + 52, row.panelKind);
    for (size_t i = 0; i < 4; ++i) pool.Add(at + 56 + 8 * i, row.neighbourIds[i]);
    MainModePut32(out, at + 88, row.difficulty);
    MainModePut32(out, at + 92, row.cpuLevel);
    pool.Add(at + 96, row.stageId);
    MainModePut32(out, at + 104, row.stageVariant);
    MainModePut32(out, at + 112, row.flag);
    for (size_t side = 0; side < 2; ++side)
      for (size_t i = 0; i < 5; ++i) pool.Add(at + 120 + 40 * side + 8 * i, row.fighterCodes[side][i]);
    for (size_t i = 0; i < 3; ++i) MainModePut32(out, at + 200 + 4 * i, row.ruleIds[i]);
    for (size_t i = 0; i < 4; ++i) {
      const size_t slot = at + 216 + 24 * i;
      MainModePut32(out, slot, row.missionIds[i]);
      MainModePut32(out, slot + 4, row.missionRewards[i].kind);
      pool.Add(slot + 8, row.missionRewards[i].item);
      MainModePut32(out, slot + 16, row.missionRewards[i].gold);
    }
    MainModePut32(out, at + 312, row.initialState);
    MainModePut32(out, at + 316, row.availability);
    MainModePut32(out, at + 320, row.contentKind);
    MainModePut32(out, at + 324, row.value);
  }
  pool.Write(out);
  return out;
}

std::vector<uint8_t> MainModeParamBuilder::Container() const { return MainModeContainer(kChunkName, Build()); }

MainModeParamBuilder MainModeParamBuilder::Synthetic() {
  // The opponents of the panels after the first, in turn.
  constexpr const char* kOpponents[] = {"1qev", "1jix", "1yek"};
  MainModeParamBuilder b;
  for (int32_t board = 1; board <= 2; ++board) {
    for (int32_t p = 1; p <= 8; ++p) {
      const int32_t number = (board - 1) * 8 + p;
      const auto panelId = [](int32_t n) {
        char id[16];
        std::snprintf(id, sizeof id, "PANEL_01_%02d", n);
        return std::string(id);
      };
      MainModePanelRow row;
      row.part = 1;
      row.panelId = panelId(number);
      row.board = board;
      row.stageId = "STAGE_1_YEKCASTLE";
      row.fighterCodes[0][0] = kSyntheticFighterCode;
      row.fighterCodes[1][0] = number == 1 ? kSyntheticFighterCode : kOpponents[(number - 2) % 3];
      row.difficulty = 1 + (p - 1) / 3;
      row.cpuLevel = board == 1 && p == 1 ? 0 : p - 1;
      row.clearReward = {0, "", 100 * board};
      // The cursor walks the board's two rows of four panels.
      if (p % 4 != 1) row.neighbourIds[2] = panelId(number - 1);
      if (p % 4 != 0) row.neighbourIds[3] = panelId(number + 1);
      if (p > 4) row.neighbourIds[0] = panelId(number - 4);
      if (p <= 4) row.neighbourIds[1] = panelId(number + 4);
      // Each board's first seven panels are open from the start; the
      // clears that bring the board to its threshold open its kind-2
      // panel 8.
      row.openPanelId = panelId(board * 8);
      if (p == 8) {
        row.panelKind = 2;
        row.availability = 2;
        row.initialState = 0;
      } else {
        row.availability = 0;
        row.initialState = number == 1 ? 1 : 2;
      }
      // Two missions on every panel: the judge's "won without losing a
      // round" and the first hit of the battle.
      row.missionIds[0] = 32;
      row.missionRewards[0] = {0, "", number == 1 ? 300 : 100 * board};
      row.missionIds[1] = 33;
      row.missionRewards[1] = {0, "", number == 1 ? 200 : 50 * board};
      if (number == 1) {
        // One round, a time limit and a status condition.
        row.ruleIds[0] = 1;
        row.ruleIds[1] = 2;
        row.ruleIds[2] = 9;
      } else {
        // One round of 60 seconds.
        row.ruleIds[0] = 1;
        row.ruleIds[1] = 2;
      }
      b.Add(row);
    }
  }
  return b;
}

std::vector<uint8_t> CumulativeRewardParamBuilder::Build(int64_t declaredCount) const {
  std::vector<uint8_t> out = MainModeHeader(rows_.size(), kRecordSize, declaredCount);
  MainModeTextPool pool;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const CumulativeRewardRow& row = rows_[r];
    const size_t at = kMainModeHeaderSize + r * kRecordSize;
    MainModePut32(out, at, row.index);
    MainModePut32(out, at + 4, row.category);
    MainModePut32(out, at + 8, row.threshold);
    MainModePut32(out, at + 12, row.kind);
    pool.Add(at + 16, row.item);
  }
  pool.Write(out);
  return out;
}

std::vector<uint8_t> CumulativeRewardParamBuilder::Container() const { return MainModeContainer(kChunkName, Build()); }

CumulativeRewardParamBuilder CumulativeRewardParamBuilder::Synthetic() {
  CumulativeRewardParamBuilder b;
  b.Add({0, 0, 4, 0, ""}).Add({1, 0, 12, 0, ""});
  b.Add({0, 1, 1, 0, ""});
  b.Add({0, 2, 2, 0, ""}).Add({1, 2, 4, 0, ""});
  b.Add({0, 3, 1, 0, ""});
  return b;
}

std::vector<uint8_t> DuelSettingParamBuilder::Build(int64_t declaredCount) const {
  std::vector<uint8_t> out = MainModeHeader(rows_.size(), kRecordSize, declaredCount);
  MainModeTextPool pool;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const DuelSettingRow& row = rows_[r];
    const size_t at = kMainModeHeaderSize + r * kRecordSize;
    std::memcpy(out.data() + at, &row.kind, 4);
    MainModePut32(out, at + 4, row.id);
    std::memcpy(out.data() + at + 8, row.values, 16);
    MainModePut32(out, at + 24, row.extra);
    for (size_t t = 0; t < 5; ++t) pool.Add(at + 32 + 8 * t, row.texts[t]);
  }
  pool.Write(out);
  return out;
}

std::vector<uint8_t> DuelSettingParamBuilder::Container() const { return MainModeContainer(kChunkName, Build()); }

DuelSettingParamBuilder DuelSettingParamBuilder::Synthetic() {
  DuelSettingParamBuilder b;
  DuelSettingRow rounds;
  rounds.kind = 3;
  rounds.id = 1;
  rounds.values[0] = 1.0f;
  rounds.texts[0] = "mainmode_rule_001";
  DuelSettingRow time;
  time.kind = 4;
  time.id = 2;
  time.values[0] = 60.0f;
  time.texts[0] = "mainmode_rule_002";
  DuelSettingRow status;
  status.kind = 2;
  status.id = 9;
  status.values[0] = 1.0f;
  status.values[1] = 0.5f;
  status.values[3] = 1.0f;
  status.texts[0] = "mainmode_rule_009";
  DuelSettingRow noRoundLost;
  noRoundLost.kind = 1;
  noRoundLost.id = 32;
  noRoundLost.texts[0] = "mainmode_mission_032";
  noRoundLost.texts[1] = "mainmode_mission_hidden";
  DuelSettingRow second;
  second.kind = 1;
  second.id = 33;
  second.values[0] = 1.0f;
  second.texts[0] = "mainmode_mission_033";
  second.texts[1] = "mainmode_mission_hidden";
  b.Add(rounds).Add(time).Add(status).Add(noRoundLost).Add(second);
  return b;
}

const std::vector<MainModeText>& MainModeTexts() {
  static const std::vector<MainModeText> texts = {
      {"mainmode_rule_001", "One round", "1ラウンド"},
      {"mainmode_rule_002", "60-second rounds", "60秒"},
      {"mainmode_rule_009", "You start poisoned", "毒"},
      {"mainmode_mission_032", "Win without losing a round", "ストレート勝ち"},
      {"mainmode_mission_033", "Land the first hit", "先制攻撃を決める"},
      {"mainmode_mission_hidden", "???", "？？？"},
  };
  return texts;
}

std::vector<uint8_t> StoryParamBuilder::Build(int64_t declaredCount) const {
  std::vector<uint8_t> out = MainModeHeader(rows_.size(), kRecordSize, declaredCount);
  MainModeTextPool pool;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const StoryParamRow& row = rows_[r];
    const size_t at = kMainModeHeaderSize + r * kRecordSize;
    MainModePut32(out, at, row.part);
    MainModePut32(out, at + 4, static_cast<int32_t>(row.id));
    MainModePut32(out, at + 8, row.groupCode);
    MainModePut32(out, at + 12, row.initialGrade);
    MainModePut32(out, at + 16, row.releaseKind);
    MainModePut32(out, at + 20, row.requiredVersion);
    for (size_t v = 0; v < 2; ++v)
      for (size_t k = 0; k < 4; ++k) MainModePut32(out, at + 24 + 16 * v + 4 * k, row.subMissions[v][k]);
    MainModePut32(out, at + 56, row.endingKind);
    const std::string* texts[] = {&row.backgroundFile, &row.backgroundNode, &row.titleFile,           &row.titleNode,
                                  &row.voicePrefix,    &row.voiceNames[0],  &row.voiceNames[1],       &row.pagePrefix,
                                  &row.altPagePrefix,  &row.musicName,      &row.afterBattleMusicName};
    for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i) pool.Add(at + 64 + 8 * i, *texts[i]);
  }
  pool.Write(out);
  return out;
}

std::vector<uint8_t> StoryParamBuilder::Container() const { return MainModeContainer(kChunkName, Build()); }

StoryParamBuilder StoryParamBuilder::Synthetic() {
  StoryParamBuilder b;
  for (int32_t chapter = 0; chapter < 2; ++chapter) {
    StoryParamRow row;
    row.part = 1;
    row.id = kSyntheticStoryIds[chapter];
    row.groupCode = chapter + 1;
    row.initialGrade = kSyntheticStoryGrade;
    row.backgroundFile = kAdvTitleBackgroundFile;
    row.backgroundNode = kAdvTitleBackgroundNode;
    row.titleFile = kAdvTitleNameFile;
    row.titleNode = kAdvTitleNameNode;
    if (chapter == 0) {
      row.subMissions[0][0] = 0;
      row.subMissions[0][1] = 1;
    } else {
      row.endingKind = 0;
    }
    b.Add(row);
  }
  return b;
}

std::vector<GameDataFile> BuildMainModeParamFiles() {
  return {{MainModeParamBuilder::kPath, MainModeParamBuilder::Synthetic().Container()},
          {CumulativeRewardParamBuilder::kPath, CumulativeRewardParamBuilder::Synthetic().Container()},
          {DuelSettingParamBuilder::kPath, DuelSettingParamBuilder::Synthetic().Container()},
          {StoryParamBuilder::kPath, StoryParamBuilder::Synthetic().Container()}};
}

}  // namespace testsupport
