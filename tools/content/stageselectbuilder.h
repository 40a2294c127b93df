// The stage select's files: "data/ui/btlsel/ssel/ssel.tgbin" (the screen's
// frame "ssel_all", the preview frame "ssel_img_bg_move" / "ssel_img_bg_in"
// with the preview node "dmy_ssell_ss", the icon carrier "ssel_stage_icon"
// with the five icon nodes, the arrows, the decision frames and the music
// window), its texts "data/ui/btlsel/ssel/LANG/ssel_txt.tgbin" (title,
// stage name frames, cursors, the gimmick icon and "ssel_icon_<code>" for
// every row), the stage tutorial window "data/ui/btlsel/ssel/LANG/
// stg_tutorial.tgbin", and one preview "data/ui/btlsel/ssel/ssel_<code>.tgbin"
// per stage code, each a texture "ssel_<code>" showing the stage's arena.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kStageSelectFile = "data/ui/btlsel/ssel/ssel.tgbin";
constexpr const char* kStageSelectTextFile = "data/ui/btlsel/ssel/LANG/ssel_txt.tgbin";
constexpr const char* kStageSelectTutorialFile = "data/ui/btlsel/ssel/LANG/stg_tutorial.tgbin";
constexpr uint16_t kStagePreviewWidth = 300, kStagePreviewHeight = 180;

// The preview colour (0xRRGGBBAA) of the stage select's row `row` (0-17).
uint32_t StagePreviewColour(int32_t row);
// The preview picture of row `row`, kStagePreviewWidth x kStagePreviewHeight
// texels 0xRRGGBBAA: the view of the row's stage arena (ArenaPicture), the
// random row's colour for the random row.
std::vector<uint32_t> StagePreviewTexels(int32_t row);
std::string StagePreviewPath(const char* code);
std::vector<GameDataFile> BuildStageSelectFiles();

}  // namespace testsupport
