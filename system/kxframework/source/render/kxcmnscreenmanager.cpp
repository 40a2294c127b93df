#include "render/kxcmnscreenmanager.h"

#include <cmath>

#include "kxkernelmemory.h"
#include "render/kxcmnscreen.h"

void kxCmnScreenManager::Create(uint32_t n) {
  if (n > kMaxScreens) n = kMaxScreens;
  count = n;
  for (uint32_t i = 0; i < n; ++i) screens[i] = kxNew<kxCmnScreen>(i);
}

void kxCmnScreenManager::Destroy() {
  for (kxCmnScreen*& screen : screens) {
    kxDelete(screen);
    screen = nullptr;
  }
  count = 0;
}

kxCmnCameraTable* kxCmnScreenManager::GetCameraTable(uint32_t i) const {
  const kxCmnScreen* screen = GetScreen(i);
  return screen != nullptr ? screen->GetCameraTable() : nullptr;
}

zokxView* kxCmnScreenManager::GetView(uint32_t i) const {
  const kxCmnScreen* screen = GetScreen(i);
  return screen != nullptr ? screen->GetView() : nullptr;
}

void kxCmnScreenManager::BeginDraw() {
  for (uint32_t i = 0; i < count; ++i) {
    kxCmnScreen* screen = screens[i];
    if (screen == nullptr || screen->enabled == 0) continue;
    screen->ApplyCamera();
    screen->PushViewport(nullptr);
  }
}

void kxCmnScreenManager::EndDraw() {
  for (uint32_t i = 0; i < count; ++i) {
    kxCmnScreen* screen = screens[i];
    if (screen == nullptr || screen->enabled == 0) continue;
    screen->PopViewport(nullptr);
  }
}

namespace {

struct Layout {
  uint32_t count;
  float percent[5];
};

constexpr Layout kLayouts[] = {
    {3, {34, 33, 33}},         {2, {50, 50}},         {2, {60, 40}},
    {4, {50, 50, 50, 50}},     {4, {25, 25, 25, 25}}, {3, {33, 34, 33}},
    {5, {20, 20, 20, 20, 20}},
};

float Trunc16(float v) { return static_cast<float>(static_cast<uint16_t>(static_cast<int32_t>(v))); }

}  // namespace

uint32_t kxCmnGetSplitCount(int32_t layout) { return layout >= 0 && layout <= 6 ? kLayouts[layout].count : 0; }

void kxCmnGetSplitShares(zokxVector<float>& out, int32_t layout) {
  out.reserve(out.size() + 8);
  if (layout < 0 || layout > 6) return;
  for (uint32_t i = 0; i < kLayouts[layout].count; ++i) out.push_back(kLayouts[layout].percent[i] * 0.01f);
}

kxCmnSplitRect kxCmnGetSplitRect(float x, float y, float w, float h, const zokxVector<float>& shares, uint32_t screen,
                                 int32_t layout) {
  const kxCmnSplitRect none{0.0f, 0.0f, 0.0f, 0.0f};
  if (layout < 0 || layout > 6 || screen >= kLayouts[layout].count || shares.size() < kLayouts[layout].count)
    return none;
  float s[5] = {};
  for (uint32_t i = 0; i < kLayouts[layout].count; ++i) s[i] = shares[i];
  switch (layout) {
    case 0:
      if (screen == 0) {
        const float ws = w * s[0];
        const float whole = std::trunc(ws);
        const float fraction = ws - whole;
        const float extra = fraction == 0.0f ? 0.0f : (fraction > 0.5f ? 2.0f : 1.0f);
        return {Trunc16(w * s[2]), y, Trunc16(ws) + extra, h};
      }
      if (screen == 1) return {w - Trunc16(w * s[1]), y, Trunc16(w * s[1]), h};
      return {x, y, Trunc16(w * s[2]), h};
    case 1: return screen == 0 ? kxCmnSplitRect{x, y, w * s[0], h} : kxCmnSplitRect{w * s[0], y, w * s[1], h};
    case 2: return screen == 0 ? kxCmnSplitRect{x, y, w, h * s[0]} : kxCmnSplitRect{x, h * s[0], w, h * s[1]};
    case 3:
      switch (screen) {
        case 0: return {x, y, w * s[0], h * s[2]};
        case 1: return {w - w * s[1], y, w * s[1], h * s[2]};
        case 2: return {x, h * s[2], w * s[0], h * s[3]};
        default: return {w - w * s[1], h * s[2], w * s[1], h * s[3]};
      }
    case 4:
      switch (screen) {
        case 0: return {x, y, w * s[0], h};
        case 1: return {w * s[0], y, w * s[1], h};
        case 2: return {w * s[0] + w * s[1], y, w * s[2], h};
        default: return {w - w * s[3], y, w * s[3], h};
      }
    case 5:
      switch (screen) {
        case 0: return {x, y, w, h * s[0]};
        case 1: return {x, y + h * s[0], w, h * s[1]};
        default: return {x, y + (1.0f - s[2]) * h, w, h * s[2]};
      }
    default:
      switch (screen) {
        case 0: return {x, y, w * s[0], h};
        case 1: return {w * s[0], y, w * s[1], h};
        case 2: return {w * s[0] + w * s[1], y, w * s[2], h};
        case 3: return {w * s[0] + w * s[1] + w * s[2], y, w * s[3], h};
        default: return {w - w * s[4], y, w * s[4], h};
      }
  }
}
