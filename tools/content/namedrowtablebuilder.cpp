#include "namedrowtablebuilder.h"

#include <cstring>

#include "charactermodelbuilder.h"
#include "fightertablebuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

void PutNamedRow32(std::vector<uint8_t>& out, size_t at, int32_t value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}
void PutNamedRow64(std::vector<uint8_t>& out, size_t at, uint64_t value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

}  // namespace

NamedRowTableBuilder& NamedRowTableBuilder::Add(const std::string& name, const std::vector<int32_t>& values) {
  rows_.push_back({name, values});
  return *this;
}

std::vector<uint8_t> NamedRowTableBuilder::Build() const {
  std::vector<uint8_t> out(kHeaderSize + rows_.size() * rowSize_, 0);
  PutNamedRow32(out, 4, static_cast<int32_t>(declared_.value_or(static_cast<uint32_t>(rows_.size()))));
  PutNamedRow64(out, 8, kHeaderSize - 8);
  for (size_t r = 0; r < rows_.size(); ++r) {
    const size_t row = RowOffset(rowSize_, r);
    for (size_t i = 0; i < rows_[r].values.size() && 8 + 4 * (i + 1) <= rowSize_; ++i)
      PutNamedRow32(out, row + 8 + 4 * i, rows_[r].values[i]);
  }
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (rows_[r].name.empty()) continue;
    const size_t row = RowOffset(rowSize_, r);
    const size_t at = out.size();
    out.insert(out.end(), rows_[r].name.begin(), rows_[r].name.end());
    out.push_back(0);
    PutNamedRow64(out, row, at - row);
  }
  return out;
}

std::vector<uint8_t> NamedRowTableBuilder::BuildCut(size_t length) const {
  std::vector<uint8_t> out = Build();
  if (length < out.size()) out.resize(length);
  return out;
}

std::vector<uint8_t> NamedRowTableBuilder::Container(const char* chunkName) const {
  TgbinWriter writer;
  writer.AddBinaryChunk(chunkName, Build());
  return writer.Write();
}

namespace {

std::vector<GameDataFile> ModeParamFiles() {
  std::vector<GameDataFile> files;
  // Each synthetic fighter's costume 0 in four colours: the clothes of
  // each colour's variation (a colour-limited fighter's third and fourth
  // show its two; a body without colour files its one).
  NamedRowTableBuilder colours = NamedRowTableBuilder::PlayerColors();
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    const CharacterModelBuilder body = SyntheticFighterBody(fighter);
    for (int32_t c = 0; c < 4; ++c) {
      const int32_t shown = body.colourCount == 0 ? 0 : c % body.colourCount;
      const uint32_t rgba = body.ClothesColour(shown);
      colours.AddColour(fighter.code, 0, static_cast<int32_t>(rgba >> 24), static_cast<int32_t>((rgba >> 16) & 0xFF),
                        static_cast<int32_t>((rgba >> 8) & 0xFF));
    }
  }
  files.push_back({"data/param/battle/PlayerColorParam.bin.tgbin", colours.Container("PlayerColorParam")});
  // The CPU level of the eight battles per difficulty.
  NamedRowTableBuilder cpu = NamedRowTableBuilder::ArcadeCpu();
  cpu.Add("VERYEASY", {0, 0, 0, 0, 0, 1, 1, 1})
      .Add("EASY", {0, 0, 1, 1, 1, 1, 2, 2})
      .Add("NORMAL", {1, 1, 1, 2, 2, 2, 3, 3})
      .Add("HARD", {2, 2, 3, 3, 3, 3, 4, 4})
      .Add("VERYHARD", {3, 3, 4, 4, 4, 4, 4, 4});
  files.push_back({"data/param/arcade/ArcadeCpuParam.bin.tgbin", cpu.Container("ArcadeCpuParam")});
  // The run grades by the total of the eight battles' scores.
  NamedRowTableBuilder result = NamedRowTableBuilder::ArcadeResult();
  result.Add("JUDGE_TOTAL_8", {40000, 30000, 20000, 10000, 0});
  files.push_back({"data/param/arcade/ArcadeResultParam.bin.tgbin", result.Container("ArcadeResultParam")});
  // Rewards for clearing the ladder with one character at a grade.
  NamedRowTableBuilder reward = NamedRowTableBuilder::ArcadeReward();
  reward.AddReward("REWARD_NORMAL_ANY", 2, {0, 0, 0, 0, 1}, 5000)
      .AddReward("REWARD_NORMAL_S", 2, {1, 0, 0, 0, 0}, 20000)
      .AddReward("REWARD_HARD_ANY", 3, {0, 0, 0, 0, 1}, 10000)
      .AddReward("REWARD_VERYHARD_S", 4, {1, 0, 0, 0, 0}, 50000);
  files.push_back({"data/param/arcade/ArcadeRewardParam.bin.tgbin", reward.Container("ArcadeRewardParam")});
  return files;
}

}  // namespace

std::vector<GameDataFile> BuildModeParamFiles() {
  // Built once per process: the colour table builds every fighter's body,
  // and a test program writes these tables for many of its cases.
  static const std::vector<GameDataFile> built = ModeParamFiles();
  return built;
}

}  // namespace testsupport
