#include "cmnwidgetbuilder.h"

#include <set>

#include "ruleiconpictures.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kLoopPass = 3000;  // one second

// A clump of a head, a centre and a tail piece named stem + "_head",
// "_center", "_tail": stacked along y with the head on the positive side
// (axis 1), or side by side along x with the head on the negative side
// (axis 0). `across` is the pieces' extent across the axis.
uint32_t AddStretchPieces(UiFileBuilder& file, const std::string& stem, int axis, float end, float centre, float across,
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
  return file.AddClumpWithModels(
      stem, {{"root"}, head, {stem + "_center", 0}, tail},
      {{stem + "_head", 1, box(end)}, {stem + "_center", 2, box(centre)}, {stem + "_tail", 3, box(end)}});
}

// The framed window: nine white pieces around the centre (corners and
// centre kWindowPiece square, edges as long as the centre), and its opening
// animation (one short pass) and open loop, each carrying the anchor node
// the frame and its text follow. Every piece hangs on its own node at the
// origin with its model drawn at the piece's place (the top row at +y),
// since sizing the window sets those nodes' matrices.
void AddWindow(UiFileBuilder& file) {
  const std::string stem = "xcmn_window00";
  const float p = kWindowPiece;
  const struct {
    const char* suffix;
    float x, y;
  } pieces[] = {{"_lup", -p, p},  {"_up", 0, p},      {"_rup", p, p},   {"_left", -p, 0}, {"_center", 0, 0},
                {"_right", p, 0}, {"_ldown", -p, -p}, {"_down", 0, -p}, {"_rdown", p, -p}};
  std::vector<UiFileBuilder::Coord> coords{{"root"}};
  std::vector<UiFileBuilder::Part> models;
  for (const auto& piece : pieces) {
    coords.push_back({stem + piece.suffix, 0});
    const UiFileBuilder::Box box{
        {piece.x - p / 2, piece.y - p / 2, 0}, {piece.x + p / 2, piece.y + p / 2, 0}, 0xFFFFFFFFu};
    models.push_back({stem + piece.suffix, static_cast<uint32_t>(coords.size() - 1), box});
  }
  file.AddClumpWithModels(stem, coords, models);
  for (const char* phase : {"_inout", "_loop"}) {
    const std::string anchor = "dummy_" + stem + phase;
    const uint32_t clump = file.AddClump(anchor + "_clump", {{anchor}});
    file.AddAnm(stem + phase, {clump}, std::string(phase) == "_inout" ? kWindowOpenTime : kLoopPass,
                std::string(phase) == "_loop");
  }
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
  // The select list's cursor bar: a light grey bar of three pieces along x,
  // looping.
  const uint32_t bar =
      AddStretchPieces(widgets, "xcmn_choicebar00", 0, kChoiceBarEnd, kChoiceBarCentre, kChoiceBarHeight, 0xC0C0C0FFu);
  widgets.AddAnm("xcmn_choicebar00_loop", {bar}, kLoopPass, true);
  // The help line's frame: a dark band across the bottom of the screen.
  const UiFileBuilder::Box band{{-640, -20, 0}, {640, 20, 0}, 0x303030FFu};
  widgets.AddClump("xcmn_scrollhelp00", {{"root"}}, &band, 0);
  AddWindow(widgets);
  // The scroll arrow points up, to the list's start; the bar mirrors it
  // for the end. Its pass does not loop by itself: the bar loops it while
  // there is more to see and lets it play out otherwise.
  const UiFileBuilder::Box arrow{{-6, -4, 0}, {6, 4, 0}, 0xFFFFFFFFu};
  const RulePicture arrowPicture = TurnedPicture(ArrowPicture(16, 24), 3);
  widgets.AddTexture("xcmn_scrollbar00_arrow00_pic", arrowPicture.width, arrowPicture.height, arrowPicture.texels);
  widgets.AddAnm(
      "xcmn_scrollbar00_arrow00_loop",
      {widgets.AddPictureClump("xcmn_scrollbar00_arrow00", {{"root"}}, arrow, "xcmn_scrollbar00_arrow00_pic", 0)},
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
