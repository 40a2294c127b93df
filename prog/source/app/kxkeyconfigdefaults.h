#pragma once
// The default keyboard bindings of the four binding profiles and their two
// sets, and the reset that writes them into the binding store and config.ini.

#include <cstdint>

class kxKeyConfig {
 public:
  // For profiles 0-3 and sets 0-1, writes the default key of every row into
  // the row's "BUTTON_" slot of the binding store (slots no row names stay as
  // they are). With the write flag set, writes the eight sets to config.ini
  // in the order (0,0), (0,1), (1,0), (1,1), (2,0), (2,1), (3,0), (3,1).
  static void ResetToDefault(int32_t write);

  // The 14 configurable rows of a key group: the four directions, then the
  // ten buttons.
  static constexpr int32_t kRows = 14;
  // The "BUTTON_" slot row 0-13 binds in key group 0 (battle) or 1 (menu);
  // -1 outside.
  static int32_t GetRowKeySlot(int32_t group, int32_t row);
  // The default key code of a row in a binding profile and set; 0 when the
  // row is unbound by default or an index is outside.
  static int32_t GetDefaultKey(int32_t profile, int32_t set, int32_t row);
};
