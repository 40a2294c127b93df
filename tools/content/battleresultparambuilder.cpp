#include "battleresultparambuilder.h"

#include <cstring>

#include "tgbinwriter.h"

namespace testsupport {

namespace {

void Put32(std::vector<uint8_t>& out, size_t at, int32_t value) { std::memcpy(out.data() + at, &value, sizeof value); }
void Put64(std::vector<uint8_t>& out, size_t at, int64_t value) { std::memcpy(out.data() + at, &value, sizeof value); }

}  // namespace

std::vector<uint8_t> BattleResultParamBuilder::Build() const {
  std::vector<uint8_t> out(kHeaderSize + rows_.size() * kRowSize, 0);
  Put32(out, 4, static_cast<int32_t>(rows_.size()));
  Put64(out, 8, static_cast<int64_t>(kHeaderSize - 8));
  for (size_t r = 0; r < rows_.size(); ++r) {
    const size_t row = kHeaderSize + r * kRowSize;
    for (size_t i = 0; i < 5; ++i) Put32(out, row + 8 + 4 * i, rows_[r].values[i]);
  }
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (rows_[r].name.empty()) continue;
    const size_t row = kHeaderSize + r * kRowSize;
    const size_t at = out.size();
    out.insert(out.end(), rows_[r].name.begin(), rows_[r].name.end());
    out.push_back(0);
    Put64(out, row, static_cast<int64_t>(at - row));
  }
  return out;
}

std::vector<uint8_t> BattleResultParamBuilder::Container() const {
  TgbinWriter writer;
  writer.AddBinaryChunk(kChunkName, Build());
  return writer.Write();
}

BattleResultParamBuilder BattleResultParamBuilder::Synthetic() {
  BattleResultParamBuilder b;
  // Time: the average round time at or under 20, 30, 40, 60, 99 seconds.
  b.Add("ID_TIME", {20, 30, 40, 60, 99});
  // Life: the average remaining life at or over 90, 70, 50, 30, 0 percent.
  b.Add("ID_LIFE", {90, 70, 50, 30, 0});
  // Quality: the marks' values per round played.
  b.Add("ID_QUALITY", {300, 200, 120, 60, 0});
  b.Add("ID_TOTAL", {9000, 7000, 5000, 3000, 0});
  b.Add("ID_POINT", {3000, 2500, 2000, 1500, 1000});
  b.Add("ID_GP", {500, 400, 300, 200, 100});
  // Endless battle: a win's gold and a loss's (value 4); the ten-win bonus.
  b.Add("ID_GP_ENDLESS", {150, 0, 0, 0, 50});
  b.Add("ID_GP_ENDLESS_UP", {1000, 0, 0, 0, 0});
  // Team battle against the computer: the series won (value 0) or lost
  // (value 4).
  b.Add("ID_GP_TEAM", {800, 0, 0, 0, 200});
  b.Add("ID_QUALITY_V", {100, 0, 0, 0, 0});
  b.Add("ID_QUALITY_T", {80, 0, 0, 0, 0});
  b.Add("ID_QUALITY_P", {300, 0, 0, 0, 0});
  b.Add("ID_QUALITY_D", {40, 0, 0, 0, 0});
  b.Add("ID_QUALITY_G", {250, 0, 0, 0, 0});
  b.Add("ID_QUALITY_H", {200, 0, 0, 0, 0});
  b.Add("ID_QUALITY_L", {0, 0, 0, 0, 0});
  return b;
}

}  // namespace testsupport
