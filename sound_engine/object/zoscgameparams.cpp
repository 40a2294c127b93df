#include "object/zoscgameparams.h"

#include <cstring>

#include "memory/zoscmemory.h"

namespace {

uint32_t GameParamsWords(uint32_t count) { return (count + 31) / 32; }

}  // namespace

zoscGameParameterSet::~zoscGameParameterSet() {
  zoscFree(values_);
  zoscFree(changedNow_);
  zoscFree(changedLast_);
}

zoscResult zoscGameParameterSet::Bind(const zoscTpcVarDesc* desc) {
  if (desc == nullptr) return kZoscNullPointer;
  zoscObject::Bind(desc->header.name, static_cast<int32_t>(desc->header.index), nullptr, 0);
  std::memcpy(&default_, &desc->initialValue, 4);
  const uint32_t count = desc->elementCount;
  if (count == 0) return kZoscOk;
  if (count > 0x3FFFFFFFu) return kZoscOutOfMemory;
  const uint32_t words = GameParamsWords(count);
  values_ = static_cast<float*>(zoscAlloc(count * 4));
  changedNow_ = static_cast<uint32_t*>(zoscAlloc(words * 4));
  changedLast_ = static_cast<uint32_t*>(zoscAlloc(words * 4));
  if (values_ == nullptr || changedNow_ == nullptr || changedLast_ == nullptr) return kZoscOutOfMemory;
  for (uint32_t i = 0; i < count; ++i) values_[i] = default_;
  std::memset(changedNow_, 0, words * 4);
  std::memset(changedLast_, 0, words * 4);
  count_ = count;
  return kZoscOk;
}

zoscResult zoscGameParameterSet::Update() {
  for (uint32_t w = 0; w < GameParamsWords(count_); ++w) {
    changedLast_[w] = changedNow_[w];
    changedNow_[w] = 0;
  }
  return kZoscOk;
}

zoscResult zoscGameParameterSet::SetValue(float value, uint32_t index) {
  if (index >= count_) return kZoscOutOfRange;
  values_[index] = value;
  changedNow_[index / 32] |= 1u << (index % 32);
  return kZoscOk;
}

float zoscGameParameterSet::GetValue(uint32_t index) const { return index < count_ ? values_[index] : default_; }

bool zoscGameParameterSet::IsChanged(uint32_t index) const {
  return index < count_ && (changedLast_[index / 32] & (1u << (index % 32))) != 0;
}

zoscResult zoscGameParameterSet::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  switch (code) {
    case zoscFourCC("rele"): Release(); return kZoscOk;
    case zoscFourCC("sgpv"): {
      if (valueSize < 8) return kZoscOutOfRange;
      float number = 0.0f;
      uint32_t index = 0;
      std::memcpy(&number, value, 4);
      std::memcpy(&index, value + 4, 4);
      return SetValue(number, index);
    }
    default: return zoscObject::OnCommand(code, value, valueSize);
  }
}
