// The player card mode's layouts, added to the customisation files: in
// "data/ui/customize/customize.tgbin" the card backdrop
// "dmy_gallery_playercard_edit_in" (card node "dmy_card"), the dark
// backdrop, the title carrier, the top menu's bar carrier, the friend card
// list's carrier (rows "dmy_plate00" .. "04"), the plate window, the heading
// window and the three cursors; in the text file the mode's title and the
// two bar labels. The pointer layouts of the scene ("MenuList" x 2), the
// title list and the friend card list ("ListItem", "ButtonL", "ButtonR"),
// and the mode's texts.
#pragma once

#include <string>
#include <vector>

#include "customizeparambuilder.h"
#include "uifilebuilder.h"

namespace testsupport {

// Top menu bar i at (kPlayerCardBarX, kPlayerCardBarTop + i * kPlayerCardBarPitch);
// title row i at (kPlayerCardRowX, kPlayerCardTitleRowTop + i * pitch), friend
// row i at (kPlayerCardRowX, kPlayerCardFriendRowTop + i * pitch).
constexpr float kPlayerCardBarX = 760.0f, kPlayerCardBarTop = 300.0f, kPlayerCardBarPitch = 80.0f;
constexpr float kPlayerCardRowX = 720.0f, kPlayerCardTitleRowTop = 220.0f, kPlayerCardFriendRowTop = 160.0f;
constexpr float kPlayerCardRowPitch = 90.0f;

void AddPlayerCardModeLayouts(UiFileBuilder& layout, UiFileBuilder& text);
std::string PlayerCardModePointerSetXml();
const std::vector<CustomizeText>& PlayerCardModeTexts();

}  // namespace testsupport
