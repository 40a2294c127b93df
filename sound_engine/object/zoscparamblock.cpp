#include "object/zoscparamblock.h"

#include <cstring>

namespace {

bool ParamRowIsSum(uint32_t row) { return row <= 2 || (row >= 9 && row <= 11); }

}  // namespace

void zoscParamBlock::Init(uint32_t contributors, void* storage, uint32_t storageBytes) {
  contributors_ = 0;
  values_ = nullptr;
  totals_ = nullptr;
  flags_ = nullptr;
  changedRows_ = 0;
  outputBits_ = 0;
  if (storage == nullptr || uint64_t{StorageWords(contributors)} * 4 > storageBytes) return;
  std::memset(storage, 0, size_t{StorageWords(contributors)} * 4);
  contributors_ = contributors;
  values_ = static_cast<float*>(storage);
  totals_ = values_ + kValueRows * contributors;
  flags_ = reinterpret_cast<uint32_t*>(totals_ + kValueRows);
  for (uint32_t row = 3; row <= 4; ++row) {
    for (uint32_t c = 0; c < contributors; ++c) *Slot(row, c) = 1.0f;
    totals_[row] = 1.0f;
  }
}

float* zoscParamBlock::Slot(uint32_t row, uint32_t contributor) const {
  if (row >= kValueRows || contributor >= contributors_) return nullptr;
  return values_ + row * contributors_ + contributor;
}

uint32_t* zoscParamBlock::Flag(uint32_t flagRow) const {
  if (flags_ == nullptr || flagRow < kFirstFlagRow || flagRow >= kRows) return nullptr;
  return flags_ + (flagRow - kFirstFlagRow);
}

float zoscParamBlock::Value(uint32_t row, uint32_t contributor) const {
  const float* slot = Slot(row, contributor);
  return slot != nullptr ? *slot : 0.0f;
}

void zoscParamBlock::SetValue(uint32_t row, uint32_t contributor, float value) {
  float* slot = Slot(row, contributor);
  if (slot == nullptr) return;
  if (value < *slot || value > *slot) {
    *slot = value;
    changedRows_ |= 1u << row;
  }
}

void zoscParamBlock::Accumulate(uint32_t row, float value) {
  float* slot = Slot(row, 1);
  if (slot == nullptr) return;
  if (row <= 2) {
    *slot += value;
  } else if (value < *slot) {
    *slot = value;
  }
  changedRows_ |= 1u << row;
}

void zoscParamBlock::ResetContributor1(uint32_t row) {
  float* slot = Slot(row, 1);
  if (slot != nullptr) *slot = row <= 2 ? 0.0f : 1.0f;
}

float zoscParamBlock::GetOwnValue(uint32_t row) const { return Value(row, 0); }

float zoscParamBlock::Combine(uint32_t row, float x) const {
  if (row >= kValueRows || totals_ == nullptr) return x;
  const float total = totals_[row];
  if (row <= 8) return total < x ? total : x;
  return total + x;
}

void zoscParamBlock::SetOwnFlag(uint32_t flagRow, bool on) {
  uint32_t* flag = Flag(flagRow);
  if (flag == nullptr) return;
  if (on) {
    *flag |= 1u;
  } else {
    *flag &= ~1u;
  }
  changedRows_ |= 1u << flagRow;
}

void zoscParamBlock::SetInheritedFlag(uint32_t flagRow, bool on) {
  uint32_t* flag = Flag(flagRow);
  if (flag == nullptr) return;
  if (on) *flag |= 2u;
  changedRows_ |= 1u << flagRow;
}

void zoscParamBlock::ClearInheritedFlag(uint32_t flagRow) {
  uint32_t* flag = Flag(flagRow);
  if (flag != nullptr) *flag &= ~2u;
}

bool zoscParamBlock::GetFlag(uint32_t flagRow) const {
  const uint32_t* flag = Flag(flagRow);
  return flag != nullptr && *flag != 0;
}

void zoscParamBlock::Update() {
  if (changedRows_ == 0) {
    outputBits_ = 0;
    return;
  }
  for (uint32_t row = 0; row < kValueRows && totals_ != nullptr; ++row) {
    if ((changedRows_ & (1u << row)) == 0) continue;
    const float* values = values_ + row * contributors_;
    if (ParamRowIsSum(row)) {
      float sum = 0.0f;
      for (uint32_t c = 0; c < contributors_; ++c) sum += values[c];
      totals_[row] = sum;
    } else {
      float minimum = 1.0f;
      for (uint32_t c = 0; c < contributors_; ++c) {
        if (values[c] < minimum) minimum = values[c];
      }
      totals_[row] = minimum;
    }
  }
  outputBits_ = changedRows_;
  changedRows_ = 0;
}
