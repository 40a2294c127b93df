// The online-mission screen's nodes: "data/ui/online/online_mission.tgbin"
// with the screen frame, the detail window, the six cards (each in a normal
// and a "_select" variant) and their overlays, and
// "data/ui/online/LANG/online_mission_txt.tgbin" with the marks and the
// difficulty lettering; the cards' and page keys' pointer areas.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class UiFileBuilder;

// Card k's centre (k = 0 the campaign card) on the 1280 x 720 screen.
constexpr float kOnlineMissionCardLeft = 190.0f, kOnlineMissionCardPitch = 180.0f, kOnlineMissionCardY = 300.0f;
constexpr float kOnlineMissionCardHalfWidth = 80.0f, kOnlineMissionCardHalfHeight = 100.0f;

// The screen's backdrop and a card's colour (0xRRGGBBAA) by its index and
// whether it is the selected one.
constexpr uint32_t kOnlineMissionBackdropColour = 0x0C1830FFu;
uint32_t OnlineMissionCardColour(int32_t card, bool selected);

void AddOnlineMissionScreenLayouts(UiFileBuilder& screen, UiFileBuilder& text);
// The six "Mission" areas over the cards.
std::string OnlineMissionPointerAreasXml();

}  // namespace testsupport
