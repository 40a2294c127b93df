#include "supportcharaparambuilder.h"

#include "tgbinwriter.h"

namespace testsupport {

void SupportCharaParamBuilder::PutU32(std::vector<uint8_t>& payload, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) payload[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void SupportCharaParamBuilder::PutU64(std::vector<uint8_t>& payload, size_t at, uint64_t value) {
  for (int i = 0; i < 8; ++i) payload[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> SupportCharaParamBuilder::Build() const {
  std::vector<uint8_t> out(kHeaderSize + records_.size() * kRecordSize, 0);
  PutU32(out, 0, version_);
  PutU32(out, 4, countSet_ ? declaredCount_ : static_cast<uint32_t>(records_.size()));
  PutU64(out, 8, kHeaderSize - 8);
  const bool current = version_ >= 1001;
  for (size_t r = 0; r < records_.size(); ++r) {
    const SupportCharaParamRecord& rec = records_[r];
    size_t at = RecordField(r, 8);
    auto put = [&](int32_t v) {
      PutU32(out, at, static_cast<uint32_t>(v));
      at += 4;
    };
    put(rec.bombStock);
    if (current) put(rec.reversalStock);
    for (int32_t v : rec.normalEntry) put(v);
    for (int32_t v : rec.reversalEntry) put(v);
    for (int32_t v : {rec.companionKind, rec.attackKind, rec.actionA, rec.buttonA, rec.level, rec.actionB, rec.buttonB,
                      rec.actionC, rec.buttonC, rec.cpuRange})
      put(v);
    for (const auto& triple : rec.chances)
      for (int32_t v : triple) put(v);
    put(rec.selectIconFrame);
  }
  for (size_t r = 0; r < records_.size(); ++r) {
    const std::string& name = records_[r].name;
    if (name.empty()) continue;
    const size_t field = RecordField(r, 0);
    PutU64(out, field, out.size() - field);
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
  }
  return out;
}

std::vector<uint8_t> BuildSupportCharaParamContainer(const std::vector<uint8_t>& payload) {
  TgbinWriter writer;
  writer.AddBinaryChunk("SupportCharaParam", payload);
  return writer.Write();
}

GameDataFile BuildSupportCharaParamFile(const std::vector<std::string>& codes) {
  SupportCharaParamBuilder builder;
  for (const std::string& code : codes) {
    SupportCharaParamRecord rec;
    rec.name = code;
    rec.bombStock = 2;
    rec.reversalStock = 1;
    rec.normalEntry = {-150, 0, 0};
    rec.reversalEntry = {-100, 0, 0};
    rec.attackKind = 1;  // a basic attack of the first button
    rec.buttonA = 1;
    for (auto& triple : rec.chances) triple = {10, 20, 30};
    rec.selectIconFrame = 30;
    builder.Add(rec);
  }
  return GameDataFile{"data/param/battle/SupportCharaParam.bin.tgbin",
                      BuildSupportCharaParamContainer(builder.Build())};
}

}  // namespace testsupport
