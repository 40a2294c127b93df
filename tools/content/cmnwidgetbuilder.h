// The common widget files of the framework's lists and button icons:
// "data/ui/cmn/xcmn00.tgbin" with the scroll bar (a grey bar and a white
// knob, each a head, centre and tail piece stacked along y, and the arrow
// animation of one pass) and the white key-help frame "xcmn_keyhelp00"
// (head, centre and tail side by side along x), the select list's cursor bar
// "xcmn_choicebar00" with its loop, the help line's band "xcmn_scrollhelp00",
// the nine-piece window "xcmn_window00" with its opening and loop
// animations, and for every platform folder "cmn_button00.tgbin" (a
// still clump per button part name) and "xcmn_button00.tgbin" (a looping
// animation per animated part name), plain squares standing in for the
// button artwork.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kCmnWidgetFile = "data/ui/cmn/xcmn00.tgbin";
constexpr const char* kCmnButtonFile = "data/ui/cmn/PLAT/cmn_button00.tgbin";
constexpr const char* kCmnAnimatedButtonFile = "data/ui/cmn/PLAT/xcmn_button00.tgbin";
// Piece extents along y: bar head and tail, bar centre, knob pieces (three
// of them make the knob's shortest length).
constexpr float kScrollBarEnd = 8.0f, kScrollBarCentre = 100.0f, kScrollKnobPiece = 10.0f;
constexpr float kButtonHalfSize = 24.0f;
// The key-help frame's pieces along x and its height.
constexpr float kKeyHelpFrameEnd = 16.0f, kKeyHelpFrameCentre = 100.0f, kKeyHelpFrameHeight = 40.0f;
// The select list's cursor bar, likewise.
constexpr float kChoiceBarEnd = 8.0f, kChoiceBarCentre = 100.0f, kChoiceBarHeight = 36.0f;
// The window's pieces (square, every one) and the length of its opening
// animation (1/3000 s).
constexpr float kWindowPiece = 40.0f;
constexpr uint32_t kWindowOpenTime = 750;

// The still and animated part names, one per button kind; an empty name
// where the kind has none.
std::vector<GameDataFile> BuildCommonWidgetFiles(const std::vector<std::string>& stillNames,
                                                 const std::vector<std::string>& animatedNames);

}  // namespace testsupport
