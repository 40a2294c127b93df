#include "tutorialparambuilder.h"

#include <cstring>
#include <utility>

#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr size_t kTutorialHeaderSize = 16, kTutorialRecordSize = 88;

template <class T>
void TutorialPut(std::vector<uint8_t>& out, size_t at, T value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

}  // namespace

std::vector<uint8_t> TutorialParamBuilder::Build(int64_t declaredCount) const {
  std::vector<uint8_t> out(kTutorialHeaderSize + rows_.size() * kTutorialRecordSize, 0);
  TutorialPut<uint32_t>(out, 4, static_cast<uint32_t>(declaredCount >= 0 ? declaredCount : int64_t(rows_.size())));
  TutorialPut<uint64_t>(out, 8, rows_.empty() && declaredCount <= 0 ? 0 : kTutorialHeaderSize - 8);
  std::vector<std::pair<size_t, std::string>> texts;
  auto text = [&texts](size_t field, const std::string& s) {
    if (!s.empty()) texts.emplace_back(field, s);
  };
  for (size_t r = 0; r < rows_.size(); ++r) {
    const TutorialRow& row = rows_[r];
    const size_t at = kTutorialHeaderSize + r * kTutorialRecordSize;
    text(at, row.name);
    text(at + 8, row.file);
    TutorialPut<int32_t>(out, at + 16, row.kind);
    text(at + 24, row.node);
    text(at + 32, row.target);
    TutorialPut<int32_t>(out, at + 40, row.anchor);
    TutorialPut<int32_t>(out, at + 44, row.colour);
    TutorialPut<float>(out, at + 56, row.outline);
    TutorialPut<float>(out, at + 60, row.offsetX);
    TutorialPut<float>(out, at + 64, row.offsetY);
    TutorialPut<int32_t>(out, at + 80, row.verticalAlign);
  }
  for (const auto& [field, s] : texts) {
    const size_t at = out.size();
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
    TutorialPut<uint64_t>(out, field, at - field);
  }
  return out;
}

std::vector<uint8_t> TutorialParamBuilder::Container() const {
  TgbinWriter writer;
  writer.AddBinaryChunk(kChunkName, Build());
  return writer.Write();
}

}  // namespace testsupport
