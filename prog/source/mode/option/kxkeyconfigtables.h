#pragma once
// The rows of the key configuration page: the list items of the four lists
// (battle or menu keys, pad or keyboard), the pad mapping slot each button
// row edits, and the texts of the 14 menu-key pages.
//
// Rows k = 0-13 of a key group: 0-3 the directions (keyboard list only),
// 4-13 the ten buttons. Item 0 of every list is the device item; the pad
// lists show rows 4-13 as items 1-10, the keyboard lists rows 0-13 as items
// 1-14.

#include <cstdint>

#include "system/ui/cmn/kxuiselectlistapp.h"

namespace kxKeyConfigTables {

constexpr int32_t kRows = 14;
constexpr int32_t kFirstButtonRow = 4;
constexpr int32_t kPadItems = 11;
constexpr int32_t kKeyboardItems = 15;
constexpr int32_t kMenuPages = 14;
// The value a direction row holds (rows 0-3 hold 10-13).
constexpr int32_t kDirectionValue = 10;

constexpr const char* kDeviceText = "option_btlkey_device";
constexpr const char* kNoneText = "option_btlkey_none";
constexpr const char* kFillerText = "0vuq01_btlcmd_style";

// The item table of a list (group 0 battle, 1 menu; keyboard 0 pad, 1 the
// keyboard) and its item count.
const kxUiSelectListAppItemSource* GetItems(int32_t group, int32_t keyboard, int32_t* count);

// Row k of an item, -1 for the device item or an item outside the list.
int32_t RowOfItem(int32_t item, int32_t keyboard);
// The item of row k, -1 when the list has no such row.
int32_t ItemOfRow(int32_t row, int32_t keyboard);

// The pad mapping slot a button row (4-13) edits in a group; -1 for the
// direction rows and outside.
int32_t GetMappingSlot(int32_t group, int32_t row);

// The text id a button row (4-13) shows on a menu page (0-13): the page's
// own text, or the filler where the button does nothing there.
const char* GetMenuRowText(int32_t page, int32_t row);
// "option_menukey_title_%02d" of the page.
const char* GetMenuPageTitle(int32_t page);

// The row texts the menu-key list shows, by item: the device text, the
// four direction labels in the keyboard list, then the page's ten texts.
// Fills `out` (room for kKeyboardItems) and returns the count.
int32_t GetMenuRowTexts(int32_t page, int32_t keyboard, const char** out);

}  // namespace kxKeyConfigTables
