#pragma once
// The framework's screens (at most 8) and which one is being drawn, with the
// split layouts that divide one viewport among several screens.

#include <cstdint>

#include "std/zokxvector.h"

class kxCmnCameraTable;
class kxCmnScreen;
class zokxView;

class kxCmnScreenManager {
 public:
  static constexpr uint32_t kMaxScreens = 8;

  kxCmnScreenManager() = default;
  // Screens are freed only by Destroy.
  ~kxCmnScreenManager() = default;
  kxCmnScreenManager(const kxCmnScreenManager&) = delete;
  kxCmnScreenManager& operator=(const kxCmnScreenManager&) = delete;

  // Screens 0 .. n-1; n above 8 is taken as 8.
  void Create(uint32_t n);
  void Destroy();

  kxCmnScreen* GetScreen(uint32_t i) const { return i < kMaxScreens ? screens[i] : nullptr; }
  kxCmnScreen* GetCurrentScreen() const { return GetScreen(static_cast<uint32_t>(current)); }
  void SetCurrent(int32_t i) { current = i; }
  int32_t GetCurrent() const { return current; }
  void SetMode(int32_t v) { mode = v; }
  int32_t GetMode() const { return mode; }
  kxCmnCameraTable* GetCameraTable(uint32_t i) const;
  zokxView* GetView(uint32_t i) const;
  zokxView* GetCurrentView() const { return GetView(static_cast<uint32_t>(current)); }

  // Every enabled screen in index order: ApplyCamera, PushViewport (the
  // calling thread's draw environment). EndDraw pops them again.
  void BeginDraw();
  void EndDraw();

  int32_t mode = 0;
  uint32_t count = 0;
  int32_t current = 0;
  kxCmnScreen* screens[kMaxScreens] = {};
};

struct kxCmnSplitRect {
  float x, y, width, height;
};

// Screens of the seven layouts 0-6 (0 for any other layout).
uint32_t kxCmnGetSplitCount(int32_t layout);
// Appends the layout's shares (fractions) to `out`.
void kxCmnGetSplitShares(zokxVector<float>& out, int32_t layout);
// The rectangle of screen `screen` of the layout within (x, y, w, h); a
// screen the layout does not have, or a layout above 6, gives all zero.
kxCmnSplitRect kxCmnGetSplitRect(float x, float y, float w, float h, const zokxVector<float>& shares, uint32_t screen,
                                 int32_t layout);
