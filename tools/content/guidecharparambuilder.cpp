#include "guidecharparambuilder.h"

#include <cstring>
#include <utility>

#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr size_t kGuideHeaderSize = 16, kGuideRecordSize = 96;

template <class T>
void GuidePut(std::vector<uint8_t>& out, size_t at, T value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

}  // namespace

std::vector<uint8_t> GuideCharParamBuilder::Build(int64_t declaredCount) const {
  std::vector<uint8_t> out(kGuideHeaderSize + rows_.size() * kGuideRecordSize, 0);
  GuidePut<uint32_t>(out, 4, static_cast<uint32_t>(declaredCount >= 0 ? declaredCount : int64_t(rows_.size())));
  GuidePut<uint64_t>(out, 8, rows_.empty() && declaredCount <= 0 ? 0 : kGuideHeaderSize - 8);
  std::vector<std::pair<size_t, std::string>> texts;
  auto text = [&texts](size_t field, const std::string& s) {
    if (!s.empty()) texts.emplace_back(field, s);
  };
  for (size_t r = 0; r < rows_.size(); ++r) {
    const GuideCharRow& row = rows_[r];
    const size_t at = kGuideHeaderSize + r * kGuideRecordSize;
    text(at, row.name);
    text(at + 8, row.chara);
    for (size_t i = 0; i < row.lines.size() && i < 4; ++i) {
      text(at + 16 + 16 * i, row.lines[i].first);
      text(at + 24 + 16 * i, row.lines[i].second);
    }
    GuidePut<int32_t>(out, at + 80, row.side);
    GuidePut<int32_t>(out, at + 84, row.stay);
    GuidePut<int32_t>(out, at + 88, row.keepBubble);
  }
  for (const auto& [field, s] : texts) {
    const size_t at = out.size();
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
    GuidePut<uint64_t>(out, field, at - field);
  }
  return out;
}

std::vector<uint8_t> GuideCharParamBuilder::Container() const {
  TgbinWriter writer;
  writer.AddBinaryChunk(kChunkName, Build());
  return writer.Write();
}

}  // namespace testsupport
