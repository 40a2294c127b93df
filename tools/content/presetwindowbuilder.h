// The ranked-match preset window's parts: in "data/ui/cmn/cmn.tgbin" the
// nine-piece frame "cmn_preset_window" (as "cmn_menu_window", with the node
// "dmy_cmn_preset" the layout hangs on) and the layout clump
// "dmy_cmn_preset_layout" whose nodes place the fighter window, the three
// labels, the two face icons, the stage icon and the stage name; in every
// "data/ui/cmn/LANG/cmn_txt.tgbin" the labels "cmn_preset_txt_main",
// "cmn_preset_txt_assist" and "cmn_preset_txt_stage" (light bars standing
// for the lettering); and the pointer areas of the page keys.
#pragma once

#include <string>

#include "uifilebuilder.h"

namespace testsupport {

// Where the layout's nodes stand from its root.
constexpr float kPresetPlayerX = 120.0f, kPresetPlayerY = -20.0f;
constexpr float kPresetLabelX = -300.0f;
constexpr float kPresetMainY = -150.0f, kPresetAssistY = -80.0f, kPresetStageY = 150.0f;
constexpr float kPresetIconX = -190.0f;
constexpr float kPresetStageNameX = -40.0f;

void AddPresetWindowParts(UiFileBuilder& cmn);
void AddPresetWindowTexts(UiFileBuilder& cmnText);
// The set "kxUiRankMatchPresetSettingWindow": "ButtonL_0" and "ButtonR_0"
// around the page keys of the fighter window.
std::string PresetWindowPointerSetXml();

}  // namespace testsupport
