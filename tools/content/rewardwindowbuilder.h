// The reward windows' parts in the common UI files:
//
// "data/ui/cmn/cmn.tgbin" gains the item window
// "cmn_menu_getwindow00_itemget_in" and the point window
// "cmn_menu_getwindow00_pointget_in": each a dark panel centred on the
// screen whose root coord opens from a thin line to its full height over
// kRewardWindowOpenTime, with the "dmy_..." nodes the windows place their
// texts and icons on (the item window's item-name node carries a light band
// for the dark scrolling name); the item icon "cmn_menu_getwindow_icon_item00"
// (two frames), the grade badges "cmn_menu_getwindow_lank_s", "_a", "_b" and
// their effect "cmn_menu_getwindow_lank_eff", and the trend icons
// "cmn_menu_getwindow_icon00_up" and "_down".
//
// "data/ui/cmn/LANG/cmn_txt.tgbin" gains the grade lettering
// "cmn_txt_getwindow_lank" (one frame per grade, 0-4), and
// "data/ui/arcade_icon/arcade_icon.tgbin" holds the bonus icon
// "arcade_icon03_qoj".
#pragma once

#include <cstdint>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kArcadeIconFile = "data/ui/arcade_icon/arcade_icon.tgbin";
// The panels: centred on the screen, this colour, these half extents.
constexpr uint32_t kRewardWindowColour = 0x203450FFu;
constexpr uint32_t kRewardNameBandColour = 0xE8E0C8FFu;
constexpr float kRewardWindowCentreX = 640.0f, kRewardWindowCentreY = 360.0f;
constexpr float kItemWindowHalfWidth = 360.0f, kItemWindowHalfHeight = 170.0f;
constexpr float kPointWindowHalfWidth = 380.0f, kPointWindowHalfHeight = 190.0f;
// Opening length of both panels (1/3000 s) and the item icon's last frame.
constexpr uint32_t kRewardWindowOpenTime = 1000;
constexpr uint32_t kItemIconEndTime = 100;

// The parts of cmn.tgbin listed above.
void AddRewardWindowParts(UiFileBuilder& cmn);
// The grade lettering of one language's cmn_txt.tgbin.
void AddRewardWindowTexts(UiFileBuilder& cmnText);
// "data/ui/arcade_icon/arcade_icon.tgbin".
GameDataFile BuildArcadeIconFile();

// The windows' message texts (titles and labels): id, English, Japanese.
struct RewardWindowText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<RewardWindowText>& RewardWindowTexts();

}  // namespace testsupport
