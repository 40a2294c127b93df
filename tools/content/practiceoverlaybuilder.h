#pragma once
// The practice and move overlays' layouts, added to the battle HUD's files
// of battlehudbuilder.h, and the two files of their own:
// - in "data/ui/duel/btl_cmn.tgbin": the practice nodes of the HUD root
//   (OK signal, title and command windows), the match notice's plate node
//   on the life frame, the move-name captions "btl_hhg_caption_1p"/"_2p",
//   the recording window "btl_recording_bg" with its play, record and stop
//   marks (pictures of a triangle, a dot and a square), and the match
//   notice's window "btl_confirm_win_base" with its decide and cancel
//   gauges (bars that fill over one second);
// - in "data/ui/duel/LANG/btl_cmn_txt.tgbin": the OK signal
//   "signal_practice_ok" and the five hit marks "btl_hitmark_h" ... "_g";
// - "data/ui/cmn/cmn_button01.tgbin": the input history's eight direction
//   icons "cmn_button02_1" ... "_9" (numpad directions; a 32 x 32 plate,
//   left end on its node, with a bright square toward the direction);
// - "data/ui/online/online_cmn.tgbin": the online plate
//   "online_cmn00_battlelayout" with its name node and icon bases (rounded
//   plates), and the awaiting card's headset mark
//   "online_cmn00_icon_headset".
// The practice texts the overlays show are PracticeOverlayTexts.

#include <cstdint>
#include <vector>

#include "gamedatafolder.h"
#include "uifilebuilder.h"

namespace testsupport {

constexpr const char* kInputIconFile = "data/ui/cmn/cmn_button01.tgbin";
constexpr const char* kOnlineCmnFile = "data/ui/online/online_cmn.tgbin";
// The direction icons: size, the plate's colour and the pointer's colour.
constexpr float kDirectionIconSize = 32.0f;
constexpr uint32_t kDirectionPlateColour = 0x3060C0FFu;
constexpr uint32_t kDirectionPointerColour = 0xF0F0F0FFu;
// The hit marks' size.
constexpr float kHitMarkWidth = 60.0f, kHitMarkHeight = 24.0f;
// The "OK" signal (a practice command done, a mission achieved): its node
// and half its box; it stands above the round's calls, never on "KO".
constexpr float kPracticeOkX = 640.0f, kPracticeOkY = 274.0f;
constexpr float kPracticeOkHalfWidth = 60.0f, kPracticeOkHalfHeight = 20.0f;
// The recording window's frame (absolute UI coordinates).
constexpr float kRecordingLeft = 840.0f, kRecordingTop = 305.0f, kRecordingRight = 1270.0f, kRecordingBottom = 385.0f;

std::vector<UiFileBuilder::Coord> PracticeOverlayRootNodes();
std::vector<UiFileBuilder::Coord> PracticeOverlayLifeFrameNodes(float barX, float barTop);
void AddPracticeOverlayShapes(UiFileBuilder& common);
void AddPracticeOverlayTextShapes(UiFileBuilder& text);
std::vector<GameDataFile> BuildPracticeOverlayFiles();

struct PracticeOverlayText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<PracticeOverlayText>& PracticeOverlayTexts();

}  // namespace testsupport
