#include "app/kxkeyconfigdefaults.h"

#include <cstring>

#include "sys/kxconfigini.h"
#include "app/kxinputdevices.h"

namespace {

constexpr int kRows = kxKeyConfig::kRows;

// Button slots ("BUTTON_" index) of the 14 rows: the battle profiles (0, 2)
// and the menu profiles (1, 3).
constexpr int kBattleSlot[kRows] = {2, 3, 4, 5, 8, 6, 9, 7, 13, 14, 10, 11, 0, 1};
constexpr int kMenuSlot[kRows] = {2, 3, 4, 5, 7, 9, 8, 6, 10, 13, 11, 14, 0, 1};

// Key names by row, one column per (profile, set) in the order p0s0, p0s1,
// p1s0, p1s1, p2s0, p2s1, p3s0, p3s1; null: unbound.
constexpr const char* kDefaults[kRows][8] = {
    {"KB_UP", "KB_W", "KB_UP", "KB_W", "KB_O", "KP_8", "KP_8", nullptr},
    {"KB_DOWN", "KB_S", "KB_DOWN", "KB_S", "KB_L", "KP_2", "KP_2", nullptr},
    {"KB_LEFT", "KB_A", "KB_LEFT", "KB_A", "KB_K", "KP_4", "KP_4", nullptr},
    {"KB_RIGHT", "KB_D", "KB_RIGHT", "KB_D", "KB_SEMICOLON", "KP_6", "KP_6", nullptr},
    {"KB_R", nullptr, "KB_ENTER", "KB_SPACE", "KB_LBRACKET", nullptr, "KP_ENTER", nullptr},
    {"KB_T", nullptr, "KB_BS", "KB_ESC", "KB_RBRACKET", nullptr, "KP_PLUS", nullptr},
    {"KB_G", nullptr, "KB_QUOTATION", nullptr, "KB_RBRACKET_JP", nullptr, "KP_0", nullptr},
    {"KB_F", nullptr, "KB_RBRACKET_JP", nullptr, "KB_QUOTATION", nullptr, "KP_PERIOD", nullptr},
    {"KB_5", nullptr, "KB_DELETE", nullptr, "KB_EQUAL", nullptr, "KP_SLASH", nullptr},
    {"KB_6", nullptr, "KB_PAGEDOWN", nullptr, "KB_BS", nullptr, "KP_ASTERISK", nullptr},
    {"KB_4", nullptr, "KB_INSERT", nullptr, "KB_MINUS", nullptr, "KP_NUMLOCK", nullptr},
    {"KB_3", nullptr, "KB_PAGEUP", nullptr, "KB_0", nullptr, "KP_MINUS", nullptr},
    {"KB_1", nullptr, "KB_1", nullptr, "KB_8", nullptr, "KB_8", nullptr},
    {"KB_2", nullptr, "KB_2", nullptr, "KB_9", nullptr, "KB_9", nullptr},
};

int32_t CodeOf(const char* name) {
  if (name == nullptr) return 0;
  const kxKeyName* table = GetKeyNameTable();
  for (int i = 0; i < kKeyNameCount; ++i)
    if (std::strcmp(table[i].name, name) == 0) return table[i].code;
  return 0;
}

}  // namespace

void kxKeyConfig::ResetToDefault(int32_t write) {
  for (int profile = 0; profile < kKeyBindingProfiles; ++profile) {
    const int* slots = (profile % 2) == 0 ? kBattleSlot : kMenuSlot;
    for (int set = 0; set < kKeyBindingSets; ++set) {
      int32_t* bindings = GetKeyboardBindings(profile, set);
      if (bindings == nullptr) continue;
      for (int row = 0; row < kRows; ++row) bindings[slots[row]] = CodeOf(kDefaults[row][profile * 2 + set]);
    }
  }
  // The engine's keyboards follow the store (nothing before the engine runs).
  kxApplyKeyBindings();
  if (write == 0) return;
  for (int profile = 0; profile < kKeyBindingProfiles; ++profile)
    for (int set = 0; set < kKeyBindingSets; ++set) WriteKeyboardBindings(GetConfigIniPath(), profile, set);
}

int32_t kxKeyConfig::GetRowKeySlot(int32_t group, int32_t row) {
  if (row < 0 || row >= kRows || group < 0 || group > 1) return -1;
  return group == 0 ? kBattleSlot[row] : kMenuSlot[row];
}

int32_t kxKeyConfig::GetDefaultKey(int32_t profile, int32_t set, int32_t row) {
  if (profile < 0 || profile >= kKeyBindingProfiles || set < 0 || set >= kKeyBindingSets || row < 0 || row >= kRows)
    return 0;
  return CodeOf(kDefaults[row][profile * 2 + set]);
}
