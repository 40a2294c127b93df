#include "supportitemparambuilder.h"

#include <cstring>

namespace testsupport {

void SupportItemParamBuilder::PutI32(std::vector<uint8_t>& payload, size_t at, int32_t value) {
  std::memcpy(payload.data() + at, &value, sizeof(value));
}

void SupportItemParamBuilder::PutI64(std::vector<uint8_t>& payload, size_t at, int64_t value) {
  std::memcpy(payload.data() + at, &value, sizeof(value));
}

int64_t SupportItemParamBuilder::GetI64(const std::vector<uint8_t>& payload, size_t at) {
  int64_t v;
  std::memcpy(&v, payload.data() + at, sizeof(v));
  return v;
}

std::vector<uint8_t> SupportItemParamBuilder::Build() const {
  std::vector<uint8_t> out(kHeaderSize + rows_.size() * kRowSize, 0);
  PutI32(out, 4, static_cast<int32_t>(rows_.size()));
  PutI64(out, 8, static_cast<int64_t>(kHeaderSize - 8));
  for (size_t r = 0; r < rows_.size(); ++r) {
    const SupportItemParamRow& row = rows_[r];
    PutI32(out, RowField(r, 0), row.id);
    for (int i = 0; i < 4; ++i) PutI32(out, RowField(r, 16 + 4 * i), row.values[i]);
    PutI32(out, RowField(r, 32), row.itemNumber);
    for (int e = 0; e < 2; ++e) {
      const size_t at = RowField(r, 72 + 28 * e);
      PutI32(out, at, row.effects[e].conditionId);
      for (int i = 0; i < 5; ++i) PutI32(out, at + 4 + 4 * i, row.effects[e].arguments[i]);
      PutI32(out, at + 24, row.effects[e].target);
    }
    for (int i = 0; i < 3; ++i) PutI32(out, RowField(r, 128 + 4 * i), row.flagWords[i]);
    PutI32(out, RowField(r, 140), row.afterFlags);
    PutI32(out, RowField(r, 144), row.availability);
    PutI32(out, RowField(r, 148), row.last);
  }
  // Texts after the rows, each pointed at from its field.
  for (size_t r = 0; r < rows_.size(); ++r) {
    for (int t = 0; t < 4; ++t) {
      const std::string& text = rows_[r].texts[t];
      if (text.empty()) continue;
      const size_t field = RowField(r, kTextField0 + 8 * t);
      const size_t at = out.size();
      out.insert(out.end(), text.begin(), text.end());
      out.push_back(0);
      PutI64(out, field, static_cast<int64_t>(at) - static_cast<int64_t>(field));
    }
  }
  return out;
}

}  // namespace testsupport
