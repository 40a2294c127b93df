#include "battleselectbuilder.h"

#include <string>

#include "uifilebuilder.h"

namespace testsupport {

namespace {

void AddBtlSelAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                  const UiFileBuilder::Box* box, uint32_t endTime, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, endTime, loop);
}

}  // namespace

void AddBattleSelectFrameParts(UiFileBuilder& menu) {
  const UiFileBuilder::Box backdrop{{0, 0, 100}, {1280, 720, 100}, 0x182838FFu};
  AddBtlSelAnm(menu, "cmn_menu_cel_bg00", {{"root"}}, &backdrop, 3000, true);
  const UiFileBuilder::Box frame{{0, 0, 80}, {1280, 56, 80}, 0x0C1420E8u};
  AddBtlSelAnm(menu, "cmn_menu_frame00_cel_in", {{"root"}}, &frame, kBtlSelFrameInTime, false);
  AddBtlSelAnm(menu, "cmn_menu_frame00_cel_loop", {{"root"}}, &frame, 3000, true);
  const UiFileBuilder::Box title{{40, 10, 70}, {480, 46, 70}, 0xD8DCE8FFu};
  AddBtlSelAnm(menu, "cmn_menu_frame00_cel_title_in", {{"root"}, {"dmy_title_txt", 0, {60, 28, 0}}}, &title, 1500,
               false);
}

std::vector<GameDataFile> BuildBattleSelectFiles() {
  std::vector<GameDataFile> files;
  UiFileBuilder common(kBtlSelCommonFile);
  files.push_back({kBtlSelCommonFile, common.Write()});
  for (const char* text : {kBtlSelTextFile, kBtlSelText150File}) {
    UiFileBuilder lang(text);
    files.push_back({text, lang.Write()});
  }
  return files;
}

}  // namespace testsupport
