#include "cmnwidgetbuilder.h"

#include <set>

#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kLoopPass = 3000;  // one second

// A clump of a head, a centre and a tail piece stacked along y (the head on
// the positive side), named stem + "_head", "_center", "_tail".
void AddStretchPieces(UiFileBuilder& file, const std::string& stem, float end, float centre, float halfWidth,
                      uint32_t colour) {
  const float offset = (centre + end) / 2;
  const UiFileBuilder::Box endBox{{-halfWidth, -end / 2, 0}, {halfWidth, end / 2, 0}, colour};
  const UiFileBuilder::Box centreBox{{-halfWidth, -centre / 2, 0}, {halfWidth, centre / 2, 0}, colour};
  file.AddClumpWithModels(
      stem,
      {{"root"}, {stem + "_head", 0, {0, offset, 0}}, {stem + "_center", 0}, {stem + "_tail", 0, {0, -offset, 0}}},
      {{stem + "_head", 1, endBox}, {stem + "_center", 2, centreBox}, {stem + "_tail", 3, endBox}});
}

}  // namespace

std::vector<GameDataFile> BuildCommonWidgetFiles(const std::vector<std::string>& stillNames,
                                                 const std::vector<std::string>& animatedNames) {
  std::vector<GameDataFile> files;
  UiFileBuilder widgets(kCmnWidgetFile);
  AddStretchPieces(widgets, "xcmn_scrollbar00_bar00", kScrollBarEnd, kScrollBarCentre, 4, 0x606060FFu);
  AddStretchPieces(widgets, "xcmn_scrollbar00_knob00", kScrollKnobPiece, kScrollKnobPiece, 4, 0xFFFFFFFFu);
  const UiFileBuilder::Box arrow{{-6, -4, 0}, {6, 4, 0}, 0xFFFFFFFFu};
  // The arrow's pass does not loop by itself: the bar loops it while there
  // is more to see and lets it play out otherwise.
  widgets.AddAnm("xcmn_scrollbar00_arrow00_loop", {widgets.AddClump("xcmn_scrollbar00_arrow00", {{"root"}}, &arrow, 0)},
                 kLoopPass, false);
  files.push_back({kCmnWidgetFile, widgets.Write()});

  const float h = kButtonHalfSize;
  const UiFileBuilder::Box square{{-h, -h, 0}, {h, h, 0}, 0xF0F0F0FFu};
  for (const std::string& path : ExpandGameDataPath(kCmnButtonFile)) {
    UiFileBuilder still(path);
    std::set<std::string> done;
    for (const std::string& name : stillNames)
      if (!name.empty() && done.insert(name).second) still.AddClump(name, {{"root"}}, &square, 0);
    files.push_back({path, still.Write()});
  }
  for (const std::string& path : ExpandGameDataPath(kCmnAnimatedButtonFile)) {
    UiFileBuilder animated(path);
    for (const std::string& name : animatedNames) {
      if (name.empty()) continue;
      animated.AddAnm(name, {animated.AddClump(name + "_icon", {{"root"}}, &square, 0)}, kLoopPass, true);
    }
    files.push_back({path, animated.Write()});
  }
  return files;
}

}  // namespace testsupport
