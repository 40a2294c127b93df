#pragma once
// The owned-gold window: a clump of a UI file with one number text on its
// node "dmy_g_point" showing the gold as "unit_num_gold". The screens that
// show or spend in-game gold change it through this element, which keeps the
// save record's gold within 0..99,999,999; without save data the window
// reads 0 and changes nothing.

#include <cstdint>

#include "ui/kxuiclump.h"
#include "ui/kxuiobject.h"

class kxUiFontApp;

class kxUiXoWindow : public kxUiClump {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kNode = "cmn_xooint_window00";
  static constexpr const char* kNumberNode = "dmy_g_point";
  static constexpr const char* kUnitText = "unit_num_gold";
  static constexpr int32_t kMaxGold = 99999999;

  explicit kxUiXoWindow(int32_t layerIndex);
  // Deletes the elements, then the clump.
  ~kxUiXoWindow() override;

  // The number text on "dmy_g_point", then the owned gold in it.
  void CreateText();
  // The owned gold; 0 without save data.
  static int32_t GetGold();
  // Stores min(value, 99,999,999) (0 for a negative value) when save data
  // exists and shows the value.
  void SetGold(int32_t value);
  // Adds a signed amount, clamped to 0..99,999,999, then Refresh.
  void AddGold(int32_t delta);
  // Shows the owned gold again.
  void Refresh() { SetGold(GetGold()); }
  void Ctrl() override;
  void Draw() override;
  void ClearElements();

  kxUiFontApp* GetNumber() const { return number_; }
  const kxUiObjectList& GetElements() const { return elements_; }

 private:
  kxUiObjectList elements_;
  kxUiFontApp* number_ = nullptr;
};
