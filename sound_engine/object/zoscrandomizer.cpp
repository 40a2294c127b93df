#include "object/zoscrandomizer.h"

#include <cstring>

#include "object/zoscrandom.h"

namespace {

float RandomizerFloat(uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, 4);
  return value;
}

int32_t RandomizerInteger(float r, uint32_t range) {
  const float value = r * static_cast<float>(range);
  if (!(value > 0.0f)) return 0;
  if (value >= 2147483647.0f) return 2147483647;
  return static_cast<int32_t>(value);
}

}  // namespace

zoscResult zoscRandomizer::Bind(const zoscRandDesc* desc) {
  if (desc == nullptr) return kZoscNullPointer;
  desc_ = desc;
  zoscObject::Bind(desc->header.name, static_cast<int32_t>(desc->header.index), nullptr, 0);
  return kZoscOk;
}

void zoscRandomizer::Generate(zoscVariation* out) const {
  if (out == nullptr || desc_ == nullptr || desc_->items == nullptr) return;
  float* floats[] = {&out->volumeDb, &out->pan, &out->pitch, &out->lowPass, &out->highPass};
  for (uint32_t i = 0; i < desc_->itemCount; ++i) {
    const zoscRandDesc::Item& item = desc_->items[i];
    const float r = static_cast<float>(zoscRandom()) * kZoscRandomScale - RandomizerFloat(item.rangeA);
    if (item.target <= 4) {
      *floats[item.target] = r * RandomizerFloat(item.rangeB);
    } else if (item.target <= 8) {
      out->integers[item.target - 5] = RandomizerInteger(r, item.rangeB);
    } else if (item.target == 9) {
      out->extra = r * RandomizerFloat(item.rangeB);
    }
  }
}

zoscResult zoscRandomizer::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  if (code == zoscFourCC("rele")) {
    Release();
    return kZoscOk;
  }
  return zoscObject::OnCommand(code, value, valueSize);
}
