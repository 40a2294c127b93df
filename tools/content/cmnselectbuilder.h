// The parts of the game's selection windows in "data/ui/cmn/cmn.tgbin":
// the cursor bar "cmn_menu_cursor00" (a centre piece 2 wide that stretches
// on "cmn_menu_cursor00_center" and two caps on "_left" and "_right"), the
// title plate "cmn_menu_window01" (nine 2 x 2 pieces like the window's, on
// "cmn_menu_window01_lup" ... "_rdown"), the arrow "cmn_arrow00" (a
// triangle pointing right, as a box, in a short animation), the five option
// row layouts "dmy_cmn_option_txt_layout00" ... "04" (dummy nodes only:
// label, value, bar, min / max label and arrow columns relative to the row's
// centre), the volume bar "cmn_sound_bar00" (a bar whose x scale grows from
// nothing at time 0 to its full length at frame kSoundBarSteps) and the
// colour swatch "cmn_color_thumbnail00" (a white square to be tinted).
#pragma once

#include <cstdint>

namespace testsupport {

class UiFileBuilder;

// Colours, 0xRRGGBBAA. The cursor row's words are white (outlined in
// black) over the cursor bar: its blue is dark enough for white to read on
// it at 5.8 : 1 and light enough to stand out of the dark windows.
constexpr uint32_t kMenuCursorColour = 0x1A64C0FFu;
constexpr uint32_t kTitlePlateColour = 0x304870FFu;
constexpr uint32_t kArrowColour = 0xFFE060FFu;
constexpr uint32_t kSoundBarColour = 0x60F080FFu;
// The cursor bar's half height and the caps' length.
constexpr float kMenuCursorHalfHeight = 12.0f, kMenuCursorCap = 8.0f;
// The volume bar's length and the frame at which it is full.
constexpr float kSoundBarLength = 200.0f;
constexpr uint32_t kSoundBarSteps = 10;
constexpr float kSwatchHalfSize = 14.0f;

// The option row layouts' columns for a window `width` wide, relative to the
// row's centre.
struct OptionRowColumns {
  float title, value, barStart, arrowRight, arrowLeft, bgmArrowRight, bgmArrowLeft;
};
OptionRowColumns OptionRowColumnsFor(float width);
// The same for the gauge rows' layout (04), whose volume bar starts on the
// value's node: the bar, its max label and its right arrow stay inside the
// row, which the window is as wide as.
OptionRowColumns GaugeRowColumnsFor(float width);

void AddSelectWindowParts(UiFileBuilder& file);

}  // namespace testsupport
