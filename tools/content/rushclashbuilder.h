#pragma once
// Builds the rush clash display's layout "data/ui/duel/btn/PLAT/btl_cmn_btn.tgbin":
// the gauge "kelkel_gauge_in" at the screen's centre (its button, effect
// and bar nodes; its x scale opens from 0 over 10 frames), the cut-in
// "kelkel_cutin" with a face node per side, each side's prompt looks (pad
// "kelkel_button02_in"/"_push", keyboard "kelkel_button_in"/"_push", in
// over 8 frames), the press effect, the fire gauges "kelkel_gauge_fire1p"/
// "2p" (bars growing in +x from their node), the side bars
// "kelkel_gauge_1p_bar"/"2p_bar" (a short flash, the spark's node) and the
// spark. The clash lettering "gion_kelzibu" is in the lettering layout
// (letteringcatalogbuilder.h).

#include "gamedatafolder.h"

namespace testsupport {

// The gauge's centre in the UI space, its half length (the bar nodes stand
// at its ends) and the height of the button node above it.
constexpr float kRushClashCentreX = 640.0f, kRushClashCentreY = 300.0f;
constexpr float kRushClashHalfLength = 200.0f;
constexpr float kRushClashButtonLift = 70.0f;

GameDataFile BuildRushClashButtonFile();

}  // namespace testsupport
