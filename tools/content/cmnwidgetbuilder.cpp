#include "cmnwidgetbuilder.h"

#include <set>

#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kLoopPass = 3000;  // one second

// A clump of a head, a centre and a tail piece named stem + "_head",
// "_center", "_tail": stacked along y with the head on the positive side
// (axis 1), or side by side along x with the head on the negative side
// (axis 0). `across` is the pieces' extent across the axis.
void AddStretchPieces(UiFileBuilder& file, const std::string& stem, int axis, float end, float centre, float across,
                      uint32_t colour) {
  const float offset = (centre + end) / 2;
  auto box = [&](float along) {
    return axis == 0 ? UiFileBuilder::Box{{-along / 2, -across / 2, 0}, {along / 2, across / 2, 0}, colour}
                     : UiFileBuilder::Box{{-across / 2, -along / 2, 0}, {across / 2, along / 2, 0}, colour};
  };
  UiFileBuilder::Coord head{stem + "_head", 0, {0, offset, 0}};
  UiFileBuilder::Coord tail{stem + "_tail", 0, {0, -offset, 0}};
  if (axis == 0) {
    head.translation[0] = -offset;
    head.translation[1] = 0;
    tail.translation[0] = offset;
    tail.translation[1] = 0;
  }
  file.AddClumpWithModels(
      stem, {{"root"}, head, {stem + "_center", 0}, tail},
      {{stem + "_head", 1, box(end)}, {stem + "_center", 2, box(centre)}, {stem + "_tail", 3, box(end)}});
}

}  // namespace

std::vector<GameDataFile> BuildCommonWidgetFiles(const std::vector<std::string>& stillNames,
                                                 const std::vector<std::string>& animatedNames) {
  std::vector<GameDataFile> files;
  UiFileBuilder widgets(kCmnWidgetFile);
  AddStretchPieces(widgets, "xcmn_scrollbar00_bar00", 1, kScrollBarEnd, kScrollBarCentre, 8, 0x606060FFu);
  AddStretchPieces(widgets, "xcmn_scrollbar00_knob00", 1, kScrollKnobPiece, kScrollKnobPiece, 8, 0xFFFFFFFFu);
  // The key-help bar's frame, white, stretched along x.
  AddStretchPieces(widgets, "xcmn_keyhelp00", 0, kKeyHelpFrameEnd, kKeyHelpFrameCentre, kKeyHelpFrameHeight,
                   0xFFFFFFFFu);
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
