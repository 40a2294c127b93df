#include "object/zoscchannelmap.h"

#include <algorithm>

#include "object/zoscengine.h"

namespace {

// Output channel of each source channel for 2-8 source channels.
constexpr int32_t kChannelMapDefault[9][8] = {
    {},
    {},
    {0, 1},
    {0, 1, 2},
    {0, 1, 4, 5},
    {0, 1, 4, 5, 2},
    {0, 1, 2, 3, 4, 5},
    {0, 1, 2, 3, 4, 5, -1},
    {0, 1, 2, 3, 4, 5, 6, 7},
};

}  // namespace

zoscResult zoscChannelMap::Bind(const zoscChannelMapDesc* desc) {
  if (desc == nullptr) return kZoscNullPointer;
  for (uint32_t i = 0; i < desc->itemCount && desc->items != nullptr; ++i) {
    if (const zoscResult check = zoscCheckChannelMapEntry(desc->items[i].type, desc->items[i].value);
        check != kZoscOk) {
      return check;
    }
  }
  desc_ = desc;
  zoscObject::Bind(desc->header.name, static_cast<int32_t>(desc->header.index), nullptr, 0);
  return kZoscOk;
}

void zoscChannelMap::GetRoute(uint32_t channels, uint32_t channel, zoscChannelRoute* out) const {
  if (out == nullptr) return;
  if (desc_ != nullptr && desc_->itemCount != 0 && desc_->items != nullptr) {
    const uint32_t index = channel < desc_->itemCount ? channel : 0;
    *out = {desc_->items[index].type, desc_->items[index].value};
    return;
  }
  if (channels <= 1) {
    *out = {1, 0};  // 0.0f
    return;
  }
  const uint32_t m = std::min(channels, 8u);
  *out = {0, static_cast<uint32_t>(kChannelMapDefault[m][channel % m])};
}

zoscResult zoscChannelMap::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  if (code == zoscFourCC("rele")) {
    Release();
    return kZoscOk;
  }
  return zoscObject::OnCommand(code, value, valueSize);
}
