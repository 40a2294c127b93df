// The card shop's layouts and pictures. Added to the customisation files:
// in "data/ui/customize/customize.tgbin" the name bar
// "dmy_customize_medal_list_top_name_in" (key nodes "dmy_l1"/"dmy_r1"),
// the window carrier "dmy_customize_medal_list_top_window_in", the grid
// window "customize_list_window00" (medal nodes "dmy_medal_01" .. "24" in 6
// columns of 4 rows, the gold window's node), the panel window
// "customize_list_window01", the level window "customize_list_window02",
// the cursor frame, the medal "dmy_medal" with its mark nodes, the mark
// parts and the icons "customize_icon_<word>[_<letter>]" of the synthetic
// fighter's items; in the text file the sub-title, the GET mark and the
// level label. Written beside them: the synthetic fighter's medal pictures
// and the lettering and word pictures, the pointer layout "kxUiCardList"
// ("ButtonLB", "ButtonRB") and the shop's texts (with the voice line ids of
// the synthetic fighter's items).
#pragma once

#include <string>
#include <vector>

#include "customizeparambuilder.h"
#include "gamedatafolder.h"
#include "uifilebuilder.h"

namespace testsupport {

// Medal i (0-23) of the grid stands at (kCardListMedalX + 96 * (i % 6),
// kCardListMedalY + 96 * (i / 6)).
constexpr float kCardListMedalX = 130.0f, kCardListMedalY = 230.0f, kCardListMedalPitch = 96.0f;
// The gold window's number sits at its offset (1100, 50) from the grid.
constexpr float kCardListLbX = 570.0f, kCardListRbX = 810.0f, kCardListKeyY = 110.0f;
// The colour of the medal icons and of the GET mark (0xRRGGBBAA).
constexpr uint32_t kCardListIconColour = 0xE0B040FFu, kCardListGetColour = 0x40E060FFu;

void AddCardListLayouts(UiFileBuilder& layout, UiFileBuilder& text);
// A medal's panel picture: a framed scene tinted `tint` over `box`, the
// clump `name` showing the texture "<name>_pic".
uint32_t AddCardPanelPicture(UiFileBuilder& b, const std::string& name, const UiFileBuilder::Box& box, uint32_t tint);
// A medal icon: a gold medal whose inner ring has the colour of the kind
// its name holds, the clump `name` over `box`.
uint32_t AddCardMedalIcon(UiFileBuilder& b, const std::string& name, const UiFileBuilder::Box& box);
// The medal pictures of the synthetic fighter and the lettering and word
// pictures.
std::vector<GameDataFile> BuildCardListFiles();
std::string CardListPointerSetXml();
const std::vector<CustomizeText>& CardListTexts();

}  // namespace testsupport
