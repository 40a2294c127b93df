#include "netparambuilder.h"

#include <cstdio>
#include <cstring>

#include "tgbinwriter.h"

namespace testsupport {

namespace {

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value) { std::memcpy(out.data() + at, &value, sizeof value); }
void Put64(std::vector<uint8_t>& out, size_t at, int64_t value) { std::memcpy(out.data() + at, &value, sizeof value); }

constexpr size_t kHeader = 16;

}  // namespace

std::vector<uint8_t> NetResultParamBuilder::Build() const {
  std::vector<uint8_t> out(kHeader + entries_.size() * 8, 0);
  Put32(out, 4, static_cast<uint32_t>(countSet_ ? count_ : static_cast<int32_t>(entries_.size())));
  Put64(out, 8, static_cast<int64_t>(kHeader - 8));
  for (size_t i = 0; i < entries_.size(); ++i) {
    Put32(out, kHeader + 8 * i, static_cast<uint32_t>(entries_[i].key));
    Put32(out, kHeader + 8 * i + 4, static_cast<uint32_t>(entries_[i].value));
  }
  return out;
}

std::vector<uint8_t> NetResultParamBuilder::Container() const {
  TgbinWriter writer;
  writer.AddBinaryChunk(kChunkName, Build());
  return writer.Write();
}

NetResultParamBuilder NetResultParamBuilder::Synthetic() {
  NetResultParamBuilder b;
  // Base gains by the winner's grade (0 the best, 4 also a draw's).
  b.Add(0, 30).Add(1, 25).Add(2, 20).Add(3, 15).Add(4, 10);
  // The loser's points minus the winner's: beating a stronger player earns
  // more.
  b.Add(3000, 30).Add(2000, 20).Add(1000, 12).Add(500, 6).Add(0, 3).Add(-500, 1);
  return b;
}

std::vector<uint8_t> NetRankParamBuilder::Build() const {
  std::vector<uint8_t> out(kHeader + rows_.size() * 16, 0);
  Put32(out, 4, static_cast<uint32_t>(countSet_ ? count_ : static_cast<int32_t>(rows_.size())));
  Put64(out, 8, static_cast<int64_t>(kHeader - 8));
  for (size_t i = 0; i < rows_.size(); ++i) {
    const size_t row = kHeader + 16 * i;
    Put32(out, row, static_cast<uint32_t>(rows_[i].rank));
    Put32(out, row + 4, rows_[i].minimumPoints);
  }
  for (size_t i = 0; i < rows_.size(); ++i) {
    const size_t field = kHeader + 16 * i + 8;
    const size_t at = out.size();
    out.insert(out.end(), rows_[i].textId.begin(), rows_[i].textId.end());
    out.push_back(0);
    Put64(out, field, static_cast<int64_t>(at - field));
  }
  return out;
}

std::vector<uint8_t> NetRankParamBuilder::Container() const {
  TgbinWriter writer;
  writer.AddBinaryChunk(kChunkName, Build());
  return writer.Write();
}

NetRankParamBuilder NetRankParamBuilder::Synthetic() {
  NetRankParamBuilder b;
  const std::vector<NetRankText>& texts = NetRankTexts();
  for (int32_t r = 1; r <= kSyntheticRanks; ++r)
    b.Add(r, static_cast<uint32_t>(25 * (r - 1) * r), texts[static_cast<size_t>(r - 1)].id);
  return b;
}

const std::vector<NetRankText>& NetRankTexts() {
  static const std::vector<NetRankText> texts = [] {
    std::vector<NetRankText> t;
    for (int32_t r = 1; r <= NetRankParamBuilder::kSyntheticRanks; ++r) {
      char id[32];
      std::snprintf(id, sizeof id, "net_rank_%02d", r);
      t.push_back({id, "Rank " + std::to_string(r), "ランク" + std::to_string(r)});
    }
    return t;
  }();
  return texts;
}

}  // namespace testsupport
