// The support window's files and the support-item table of the game:
//
// "data/ui/support_menu/support_menu.tgbin": the window "story_support_window00"
// (a panel with the seven rows' name, price, label and cursor nodes, the
// description and the scroll bar's ends), its cursor, the applied effect
// and the two opening animations "dmy_story_support_menu_in" (node
// "dmy_window") and "dmy_story_support_menu_img_in" (node "dmy_image").
//
// "data/ui/support_menu/LANG/support_menu_txt.tgbin": the title, the two
// captions and the SET label "story_txt_support_set".
//
// "data/ui/supportItem/support_char.tgbin": a picture "support_char_%02d"
// (id + 1) for every item of the table, each in its own colour.
//
// "data/param/SupportItemParam.bin.tgbin": the items (GameSupportItems).
//
// The common file gains the title's and the gold windows' openings and the
// gallery shop's gold window; the common texts gain the purchased label
// "cmn_txt_get". The support layout also carries the gallery shop's
// opening, its ten-row window, side windows and page-title window, and the
// shop's page keys have the pointer areas "ButtonLB" and "ButtonRB".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "supportitemparambuilder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kSupportMenuPath = "data/ui/support_menu/support_menu.tgbin";
constexpr const char* kSupportMenuTextPath = "data/ui/support_menu/LANG/support_menu_txt.tgbin";
constexpr const char* kSupportCharPath = "data/ui/supportItem/support_char.tgbin";
constexpr uint32_t kSupportSetLabelColour = 0xF0C020FFu;
// The pictures' colours stand at this screen rectangle.
constexpr float kSupportPictureX0 = 880, kSupportPictureY0 = 200, kSupportPictureX1 = 1180, kSupportPictureY1 = 500;
// The gallery shop: the purchased label's colour and x, the ten-row
// window's rows, the page keys' x (at y 80).
constexpr uint32_t kShopPurchasedColour = 0x30E070FFu;
constexpr float kShopGetX = 660, kShopWideRowY0 = 170, kShopWideRowStep = 44;
constexpr float kShopKeyLX = 430, kShopKeyRX = 770;
// Row r's name node (r from 0): x and y.
constexpr float kSupportRowX = 220, kSupportRowY0 = 170, kSupportRowStep = 52;

// The items of the game's table: the random item 23, the random
// candidates 1, 2, 4 and 5, item 21 (category 4), a kind-17 item (4), a
// stock-item-only item (6) and item 7, dearer than a new save's gold.
std::vector<SupportItemParamRow> GameSupportItems();
// The picture colour of an item id (0xRRGGBBAA), distinct per id.
uint32_t SupportPictureColour(int32_t id);
// The item's name and description texts, in the message tables.
std::string SupportItemNameText(int32_t id);

void AddSupportMenuCommonParts(UiFileBuilder& cmn);
void AddGalleryShopCommonTexts(UiFileBuilder& cmnText);
// The shop screen's pointer set.
std::string GalleryShopPointerSetXml();
// The layout, the pictures and the table; the text file under its LANG
// path (the caller expands it).
std::vector<GameDataFile> BuildSupportMenuFiles();

// The window's messages and the items' names and descriptions.
struct SupportMenuText {
  std::string id;
  std::string english;
  std::string japanese;
};
std::vector<SupportMenuText> SupportMenuTexts();

}  // namespace testsupport
