#include "cmnuibuilder.h"

#include <string>

#include "uifilebuilder.h"

namespace testsupport {

namespace {

// One pass of the icon lasts a second.
constexpr uint32_t kIconPass = 3000;

// A scroll bar part: nodes "<nodes>_up", "_center" and "_down" under a root,
// the caps `cap` long hanging below their nodes, the centre piece `unit`
// either side of its node.
void AddScrollBarPart(UiFileBuilder& file, const std::string& name, const std::string& nodes, float cap, float unit,
                      uint32_t colour) {
  const UiFileBuilder::Box capBox{{-4, 0, 0}, {4, cap, 0}, colour};
  const UiFileBuilder::Box centreBox{{-4, -unit, 0}, {4, unit, 0}, colour};
  file.AddClumpWithModels(
      name, {{"root"}, {nodes + "_up", 0, {0, -cap, 0}}, {nodes + "_center", 0}, {nodes + "_down", 0, {0, unit, 0}}},
      {{nodes + "_up_model", 1, capBox}, {nodes + "_center_model", 2, centreBox}, {nodes + "_down_model", 3, capBox}});
}

}  // namespace

std::vector<GameDataFile> BuildCommonUiFiles() {
  std::vector<GameDataFile> files;
  UiFileBuilder icon(kCmnUiFile);
  const float h = kLoadIconHalfSize;
  const UiFileBuilder::Box square{{-h, -h, 0}, {h, h, 0}, kLoadIconColour};
  const uint32_t clump =
      icon.AddClump("cmn_load_icon", {{"root"}, {"dmy_cmn_txt_load", 0, {kLoadCaptionOffset, 0, 0}}}, &square, 0);
  icon.AddAnm("cmn_load_icon", {clump}, kIconPass, true);
  AddScrollBarPart(icon, "cmn_scrollbar_01", "cmn_scrollbar_01", kScrollTrackCap, kScrollTrackUnit, 0x505868FFu);
  AddScrollBarPart(icon, "cmn_scrollbar_02", "cmn_menu_window_02", kScrollKnobCap, kScrollKnobUnit, 0xE8E8F0FFu);
  const UiFileBuilder::Box band{{-kHelpWindowHalfWidth, -kHelpWindowHalfHeight, 0},
                                {kHelpWindowHalfWidth, kHelpWindowHalfHeight, 0},
                                0x182030C0u};
  icon.AddClump("cmn_help_window", {{"root"}}, &band, 0);
  files.push_back({kCmnUiFile, icon.Write()});

  const UiFileBuilder::Box bar{{-60, -8, 0}, {60, 8, 0}, 0xE0E0E0FFu};
  for (const std::string& path : ExpandGameDataPath(kCmnTextFile)) {
    UiFileBuilder caption(path);
    const uint32_t text = caption.AddClump("cmn_txt_load_save", {{"txt"}}, &bar, 0);
    caption.AddAnm("cmn_txt_load_save", {text}, kIconPass, false);
    files.push_back({path, caption.Write()});
  }
  return files;
}

}  // namespace testsupport
