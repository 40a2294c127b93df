#include "effects/zokxlayerselector.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"

zokxLayerSelector* zokxLayerSelector::GetEmpty() {
  static zokxLayerSelector empty("");
  return &empty;
}

zokxLayerSelector* zokxLayerSelector::Clone() const { return GetEmpty(); }

namespace {

char* CopyPart(const char* begin, size_t length) {
  if (length == 0) return nullptr;
  char* copy = static_cast<char*>(zokxNew(length + 1, __FILE__, __LINE__));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, begin, length);
  copy[length] = '\0';
  return copy;
}

char* CopyName(const char* text) { return text != nullptr ? CopyPart(text, std::strlen(text)) : nullptr; }

}  // namespace

zokxLayerSelOpacity::zokxLayerSelOpacity(const char* name, const char* first, const char* second)
    : zokxLayerSelector(name), first_(CopyName(first)), second_(CopyName(second)) {}

zokxLayerSelOpacity::~zokxLayerSelOpacity() { FreeNames(); }

void zokxLayerSelOpacity::FreeNames() {
  zokxDelete(first_);
  zokxDelete(second_);
  first_ = second_ = nullptr;
}

void zokxLayerSelOpacity::SetOption(const char* option) {
  FreeNames();
  firstLayer_ = secondLayer_ = nullptr;
  if (option == nullptr) return;
  const char* comma = std::strchr(option, ',');
  const size_t firstLength = comma != nullptr ? static_cast<size_t>(comma - option) : std::strlen(option);
  first_ = CopyPart(option, firstLength);
  if (comma == nullptr) return;
  const char* rest = comma + 1;
  const char* end = std::strchr(rest, ',');
  second_ = CopyPart(rest, end != nullptr ? static_cast<size_t>(end - rest) : std::strlen(rest));
}

void zokxLayerSelOpacity::Resolve(zokxLayerSet* set) {
  firstLayer_ = secondLayer_ = nullptr;
  if (set == nullptr) return;
  zokxLayerList& list = set->GetList();
  firstLayer_ = first_ != nullptr ? list.FindLayer(first_) : nullptr;
  secondLayer_ = second_ != nullptr ? list.FindLayer(second_) : firstLayer_;
}

zokxLayerSelector* zokxLayerSelOpacity::Clone() const { return ZOKX_NEW zokxLayerSelOpacity(name_, first_, second_); }

zokxLayer* zokxLayerSelOpacity::Select(float opacity) const { return opacity < 1.0f ? secondLayer_ : firstLayer_; }

zokxLayerSelector* zokxLayerSelOpacity::CreateKind(const char* name) { return ZOKX_NEW zokxLayerSelOpacity(name); }

zokxLayer* zokxSelectLayer(const void* /*owner*/, int32_t layerIndex, float opacity, const zokxLayerSetRef* ref) {
  if (ref != nullptr) {
    const zokxLayerSelector* selector = ref->GetSelector(static_cast<uint32_t>(layerIndex) & 0xFFu);
    if (selector != nullptr) return selector->Select(opacity);
  }
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  const zokxLayerSetRef* current = env != nullptr ? env->GetCurrentLayerRef() : nullptr;
  return current != nullptr ? current->GetPrimaryLayer() : nullptr;
}
