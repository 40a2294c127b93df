#include "presetwindowbuilder.h"

#include <vector>

#include "cmnuibuilder.h"

namespace testsupport {

void AddPresetWindowParts(UiFileBuilder& cmn) {
  const char* const pieces[9] = {"lup", "up", "rup", "left", "center", "right", "ldown", "down", "rdown"};
  const std::string window = "cmn_preset_window";
  std::vector<UiFileBuilder::Coord> coords{{window}};
  std::vector<UiFileBuilder::Part> parts;
  for (const char* piece : pieces) {
    const std::string name = window + "_" + piece;
    coords.push_back({name, 0});
    const bool centre = std::string(piece) == "center";
    const float z = centre ? 0.0f : -0.5f;
    const uint32_t colour = centre ? kMenuWindowCentreColour : kMenuWindowEdgeColour;
    parts.push_back({name + "_model", static_cast<uint32_t>(coords.size() - 1), {{-1, -1, z}, {1, 1, z}, colour}});
  }
  coords.push_back({"dmy_cmn_preset", 0});
  cmn.AddClumpWithModels(window, coords, parts);

  cmn.AddClump("dmy_cmn_preset_layout", {{"dmy_cmn_preset_layout"},
                                         {"dmy_cmn_player", 0, {kPresetPlayerX, kPresetPlayerY, 0}},
                                         {"dmy_preset_txt_main", 0, {kPresetLabelX, kPresetMainY, 0}},
                                         {"dmy_preset_txt_assist", 0, {kPresetLabelX, kPresetAssistY, 0}},
                                         {"dmy_preset_txt_stage", 0, {kPresetLabelX, kPresetStageY, 0}},
                                         {"dmy_main_icon", 0, {kPresetIconX, kPresetMainY, 0}},
                                         {"dmy_assist_icon", 0, {kPresetIconX, kPresetAssistY, 0}},
                                         {"dmy_stage_icon", 0, {kPresetIconX, kPresetStageY, 0}},
                                         {"dmy_stage_name_txt", 0, {kPresetStageNameX, kPresetStageY, 0}}});
}

void AddPresetWindowTexts(UiFileBuilder& cmnText) {
  const UiFileBuilder::Box bar{{0, -10, 0}, {90, 10, 0}, 0xE8E8F0FFu};
  for (const char* label : {"cmn_preset_txt_main", "cmn_preset_txt_assist", "cmn_preset_txt_stage"})
    cmnText.AddClump(label, {{label}}, &bar, 0);
}

std::string PresetWindowPointerSetXml() {
  const auto rect = [](const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
    return std::string("<collision><name>") + name + "</name><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) +
           "</y><w>" + std::to_string(w) + "</w><h>" + std::to_string(h) + "</h></collision>";
  };
  // Around the fighter window's left and right page keys, 120 either side
  // of its title.
  return "<set><name>kxUiRankMatchPresetSettingWindow</name><_array num=\"2\">" + rect("ButtonL_0", 620, 290, 60, 60) +
         rect("ButtonR_0", 860, 290, 60, 60) + "</_array></set>";
}

}  // namespace testsupport
