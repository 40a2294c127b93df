// The main mode's reward displays in the common UI files:
//
// "data/ui/cmn/cmn.tgbin" gains the gold popup "cmn_reward_gold_window_in"
// (a light green panel centred on the screen that opens vertically over
// kGoldPopupOpenTime, with the nodes of its title, numbers, labels and six
// line slots "dmy_reward1".."dmy_reward6"), its rank windows
// "cmn_reward_gold_window_lank_s", "_a", "_b" and sparkle "..._lank_eff", the
// line clump "dmy_cmn_txt_reward_gold" (a short band whose nodes carry the
// line's text, number and rank letter), the owned-gold window
// "cmn_xooint_window00" with its number node "dmy_g_point", and the mission
// reward window "cmn_menu_getwindow_window01" with its layout
// "dmy_cmn_menu_getwindow_layout01" and row layout
// "dmy_cmn_menu_getwindow_layout00". Each part has a colour of its own.
//
// The online missions' gold icon "cmn_reward_icon_gold" (a coin) and the
// reward notice's layout "dmy_cmn_reward_layout", its icon
// "cmn_reward_icon" (eight frames, the picture of each reward kind) and the effects
// "cmn_reward_eff_in" and "cmn_reward_eff_loop" are there too.
//
// "data/ui/cmn/LANG/cmn_txt.tgbin" gains the gold labels "cmn_txt_get_gold"
// and "cmn_txt_have_gold".
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

class UiFileBuilder;

constexpr uint32_t kGoldPopupColour = 0xD0E4C4FFu;
constexpr uint32_t kGoldRankSColour = 0xFFC830FFu, kGoldRankAColour = 0xD83C8CFFu, kGoldRankBColour = 0x3C8CD8FFu;
constexpr uint32_t kGoldLineColour = 0xB4D49CFFu;
constexpr uint32_t kXoWindowColour = 0x504018FFu;
constexpr uint32_t kMissionRewardWindowColour = 0xDCD0E8FFu, kMissionRewardRowColour = 0xC4B0DCFFu;
// The reward icon's badge colours of its eight frames, by reward kind.
inline const std::vector<uint32_t> kRewardIconColours = {0xF0C040FFu, 0x40C0F0FFu, 0xC060F0FFu, 0x60E060FFu,
                                                         0xF08040FFu, 0xF04080FFu, 0x80F0C0FFu, 0xE0E0E0FFu};
constexpr float kGoldPopupHalfWidth = 400.0f, kGoldPopupHalfHeight = 240.0f;
// Opening length of the popup and of a line (1/3000 s).
constexpr uint32_t kGoldPopupOpenTime = 600, kGoldLineTime = 300;

void AddMainModeRewardParts(UiFileBuilder& cmn);
void AddMainModeRewardTexts(UiFileBuilder& cmnText);

// The reward displays' message texts: id, English, Japanese.
struct MainModeRewardText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<MainModeRewardText>& MainModeRewardTexts();

}  // namespace testsupport
