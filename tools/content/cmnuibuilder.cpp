#include "cmnuibuilder.h"

#include "uifilebuilder.h"

namespace testsupport {

namespace {

// One pass of the icon lasts a second.
constexpr uint32_t kIconPass = 3000;

}  // namespace

std::vector<GameDataFile> BuildCommonUiFiles() {
  std::vector<GameDataFile> files;
  UiFileBuilder icon(kCmnUiFile);
  const float h = kLoadIconHalfSize;
  const UiFileBuilder::Box square{{-h, -h, 0}, {h, h, 0}, kLoadIconColour};
  const uint32_t clump =
      icon.AddClump("cmn_load_icon", {{"root"}, {"dmy_cmn_txt_load", 0, {kLoadCaptionOffset, 0, 0}}}, &square, 0);
  icon.AddAnm("cmn_load_icon", {clump}, kIconPass, true);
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
