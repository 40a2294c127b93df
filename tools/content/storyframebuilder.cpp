#include "storyframebuilder.h"

#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kStoryFrameStep = 3000 / 30;
constexpr uint32_t kStoryFrameInTime = 10 * kStoryFrameStep;

UiFileBuilder::Box StoryRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return UiFileBuilder::Box{{x0, y0, z}, {x1, y1, z}, colour};
}

}  // namespace

void AddStoryFrameParts(UiFileBuilder& menu) {
  const UiFileBuilder::Box band = StoryRect(0, 48, 1280, 96, 78, kStoryTitleFrameColour);
  const uint32_t frame = menu.AddClump("cmn_menu_frame01_in", {{"root"}}, &band, 0);
  menu.AddAnm("cmn_menu_frame01_in", {frame}, kStoryFrameInTime, false);
  const UiFileBuilder::Box plate = StoryRect(40, 54, 520, 90, 76, kStoryTitlePlateColour);
  const uint32_t title =
      menu.AddClump("dmy_cmn_menu_frame01_title_in", {{"root"}, {"dmy_title_txt", 0, {280, 72, -1}}}, &plate, 0);
  menu.AddAnm("dmy_cmn_menu_frame01_title_in", {title}, kStoryFrameInTime, false);
}

GameDataFile BuildStoryTextFile() {
  UiFileBuilder b(kStoryTextPath);
  const UiFileBuilder::Box text = StoryRect(-200, -12, 200, 12, -1, kStoryTitleColour);
  const uint32_t clump = b.AddClump("story_select_txt", {{"story_select_txt"}}, &text, 0);
  // A frame for each story part: part n's title stands at frame n - 1.
  b.AddAnm("story_select_txt", {clump}, (kStoryPartCount - 1) * kStoryFrameStep, false);
  return {kStoryTextPath, b.Write()};
}

}  // namespace testsupport
