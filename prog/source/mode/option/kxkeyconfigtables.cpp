#include "mode/option/kxkeyconfigtables.h"

namespace kxKeyConfigTables {

namespace {

using Item = kxUiSelectListAppItemSource;

constexpr const char* kPadChoice = "option_btlkey_other001";
constexpr const char* kKeyboardChoice = "option_btlkey_other006";
// The one choice of a button row; the page replaces its text by the row's
// value (a blank beside the key glyph, or "none").
constexpr const char* kKeyChoice = "A     A";

constexpr const char* kDirectionLabels[4] = {"option_btlkey_up_icon", "option_btlkey_down_icon",
                                             "option_btlkey_left_icon", "option_btlkey_right_icon"};
constexpr const char* kBattleLabels[10] = {
    "option_btlkey_attack_l", "option_btlkey_attack_m", "option_btlkey_attack_h", "option_btlkey_axis_move",
    "option_btlkey_style",    "option_btlkey_support",  "option_btlkey_gha",      "option_btlkey_pcancel",
    "option_btlkey_provoke",  "option_btlkey_menu"};
// The menu lists name their rows by the page texts instead.
constexpr const char* kMenuLabel = "cmn_empty";

constexpr int32_t kBattleMapping[kRows] = {-1, -1, -1, -1, 1, 2, 3, 4, 5, 10, 7, 8, 9, 11};
constexpr int32_t kMenuMapping[kRows] = {-1, -1, -1, -1, 4, 3, 1, 2, 7, 5, 8, 10, 9, 11};

constexpr const char* kFiller = kFillerText;
constexpr const char* kMenuTexts[kMenuPages][10] = {
    {"option_menukey_decide_mode_sel", "option_menukey_cancel_mode_sel", "option_menukey_rl_mode_sel", kFiller, kFiller,
     kFiller, kFiller, kFiller, kFiller, kFiller},
    {"option_menukey_decide_char_sel", "option_menukey_cancel_char_sel", "option_menukey_rl_char_sel",
     "option_menukey_ru_char_sel", "option_menukey_l1_char_sel", "option_menukey_r1_char_sel", kFiller, kFiller,
     kFiller, "option_menukey_menu_char_sel"},
    {"option_menukey_decide_stage_sel", "option_menukey_cancel_stage_sel", "option_menukey_rl_stage_sel",
     "option_menukey_ru_stage_sel", kFiller, "option_menukey_r1_stage_sel", kFiller, kFiller, kFiller,
     "option_menukey_menu_stage_sel"},
    {"option_menukey_decide_result", "option_menukey_cancel_result", "option_menukey_rl_result", kFiller, kFiller,
     kFiller, kFiller, kFiller, kFiller, kFiller},
    {"option_menukey_decide_qel", "option_menukey_cancel_qel", "option_menukey_rl_qel", "option_menukey_ru_qel",
     "option_menukey_l1_qel", "option_menukey_r1_qel", kFiller, kFiller, kFiller, "option_menukey_menu_qel"},
    {"option_menukey_decide_arcade", "option_menukey_cancel_arcade", kFiller, kFiller, kFiller, kFiller, kFiller,
     kFiller, "option_menukey_view_arcade", "option_menukey_menu_arcade"},
    {"option_menukey_decide_versus", "option_menukey_cancel_versus", "option_menukey_rl_versus",
     "option_menukey_ru_versus", kFiller, kFiller, kFiller, kFiller, "option_menukey_view_versus",
     "option_menukey_menu_versus"},
    {"option_menukey_decide_online", "option_menukey_cancel_online", "option_menukey_rl_online",
     "option_menukey_ru_online", "option_menukey_l1_online", "option_menukey_r1_online", kFiller, kFiller, kFiller,
     "option_menukey_menu_online"},
    {"option_menukey_decide_practice", "option_menukey_cancel_practice", kFiller, kFiller, kFiller, kFiller, kFiller,
     kFiller, kFiller, "option_menukey_menu_practice"},
    {"option_menukey_decide_command", "option_menukey_cancel_command", "option_menukey_rl_command",
     "option_menukey_ru_command", kFiller, kFiller, kFiller, "option_menukey_r2_command", kFiller,
     "option_menukey_menu_command"},
    {"option_menukey_decide_customize", "option_menukey_cancel_customize", "option_menukey_rl_customize",
     "option_menukey_ru_customize", "option_menukey_l1_customize", "option_menukey_r1_customize",
     "option_menukey_l2_customize", "option_menukey_r2_customize", kFiller, "option_menukey_menu_customize"},
    {"option_menukey_decide_shop_gallery", "option_menukey_cancel_shop_gallery", "option_menukey_rl_shop_gallery",
     "option_menukey_ru_shop_gallery", "option_menukey_l1_shop_gallery", "option_menukey_r1_shop_gallery",
     "option_menukey_l2_shop_gallery", "option_menukey_r2_shop_gallery", "option_menukey_view_shop_gallery",
     "option_menukey_menu_shop_gallery"},
    {"option_menukey_decide_option", "option_menukey_cancel_option", kFiller, "option_menukey_ru_option", kFiller,
     kFiller, kFiller, kFiller, kFiller, "option_menukey_menu_option"},
    {"option_menukey_decide_title", "option_menukey_cancel_title", kFiller, kFiller, kFiller, kFiller, kFiller, kFiller,
     kFiller, kFiller},
};

constexpr const char* kPageTitles[kMenuPages] = {
    "option_menukey_title_00", "option_menukey_title_01", "option_menukey_title_02", "option_menukey_title_03",
    "option_menukey_title_04", "option_menukey_title_05", "option_menukey_title_06", "option_menukey_title_07",
    "option_menukey_title_08", "option_menukey_title_09", "option_menukey_title_10", "option_menukey_title_11",
    "option_menukey_title_12", "option_menukey_title_13",
};

Item DeviceItem() {
  Item item{};
  item.label = kDeviceText;
  item.valueCount = 2;
  item.values[0] = {kPadChoice, 0};
  item.values[1] = {kKeyboardChoice, 1};
  return item;
}

Item KeyItem(const char* label) {
  Item item{};
  item.label = label;
  item.valueCount = 1;
  item.values[0] = {kKeyChoice, 0};
  return item;
}

struct KeyConfigItemTables {
  Item lists[2][2][kKeyboardItems];  // group, keyboard, item

  KeyConfigItemTables() {
    for (int group = 0; group < 2; ++group) {
      for (int keyboard = 0; keyboard < 2; ++keyboard) {
        Item* items = lists[group][keyboard];
        items[0] = DeviceItem();
        int n = 1;
        for (int row = keyboard != 0 ? 0 : kFirstButtonRow; row < kRows; ++row) {
          const char* label = group != 0              ? kMenuLabel
                              : row < kFirstButtonRow ? kDirectionLabels[row]
                                                      : kBattleLabels[row - kFirstButtonRow];
          items[n++] = KeyItem(label);
        }
      }
    }
  }
};

const KeyConfigItemTables& ItemTables() {
  static const KeyConfigItemTables tables;
  return tables;
}

}  // namespace

const kxUiSelectListAppItemSource* GetItems(int32_t group, int32_t keyboard, int32_t* count) {
  const int32_t g = group != 0 ? 1 : 0, k = keyboard != 0 ? 1 : 0;
  if (count != nullptr) *count = k != 0 ? kKeyboardItems : kPadItems;
  return ItemTables().lists[g][k];
}

int32_t RowOfItem(int32_t item, int32_t keyboard) {
  const int32_t count = keyboard != 0 ? kKeyboardItems : kPadItems;
  if (item < 1 || item >= count) return -1;
  return keyboard != 0 ? item - 1 : item + 3;
}

int32_t ItemOfRow(int32_t row, int32_t keyboard) {
  if (row < 0 || row >= kRows) return -1;
  if (keyboard != 0) return row + 1;
  return row >= kFirstButtonRow ? row - 3 : -1;
}

int32_t GetMappingSlot(int32_t group, int32_t row) {
  if (row < 0 || row >= kRows) return -1;
  return group != 0 ? kMenuMapping[row] : kBattleMapping[row];
}

const char* GetMenuRowText(int32_t page, int32_t row) {
  if (page < 0 || page >= kMenuPages || row < kFirstButtonRow || row >= kRows) return kFillerText;
  return kMenuTexts[page][row - kFirstButtonRow];
}

const char* GetMenuPageTitle(int32_t page) { return page >= 0 && page < kMenuPages ? kPageTitles[page] : nullptr; }

int32_t GetMenuRowTexts(int32_t page, int32_t keyboard, const char** out) {
  int32_t n = 0;
  out[n++] = kDeviceText;
  if (keyboard != 0)
    for (const char* label : kDirectionLabels) out[n++] = label;
  for (int32_t row = kFirstButtonRow; row < kRows; ++row) out[n++] = GetMenuRowText(page, row);
  return n;
}

}  // namespace kxKeyConfigTables
