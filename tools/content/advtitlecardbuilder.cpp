#include "advtitlecardbuilder.h"

#include <cstdio>
#include <string>

#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kAdvTitleFrameStep = 3000 / 30;
constexpr uint32_t kAdvTitleInTime = 15 * kAdvTitleFrameStep;

UiFileBuilder::Box AdvTitleRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return UiFileBuilder::Box{{x0, y0, z}, {x1, y1, z}, colour};
}

}  // namespace

void AddAdvTitleCardParts(UiFileBuilder& menu) {
  // The background's root, with the nodes its effect and the chapter's
  // picture follow.
  menu.AddClump("dmy_cmn_menu_story_demo_bg",
                {{"root"}, {"dmy_eff", 0, {640, 360, 0}}, {"dmy_image", 0, {320, 160, 0}}});
  const UiFileBuilder::Box glow = AdvTitleRect(-160, -4, 160, 4, -2, 0xFFFFFF80u);
  const uint32_t effect = menu.AddClump("cmn_menu_story_demo_eff", {{"root"}}, &glow, 0);
  menu.AddAnm("cmn_menu_story_demo_eff", {effect}, kAdvTitleInTime, false);
  // The eye-catch band in the lower third, the episode number at its left
  // and the episode name right of it.
  const UiFileBuilder::Box band = AdvTitleRect(0, 520, 1280, 600, -3, 0x101820C0u);
  const uint32_t eyecatch =
      menu.AddClump("dmy_story_demo_eyecatch_in",
                    {{"root"}, {"dmy_chapter", 0, {200, 560, -4}}, {"dmy_story_title", 0, {640, 560, -4}}}, &band, 0);
  menu.AddAnm("dmy_story_demo_eyecatch_in", {eyecatch}, kAdvTitleInTime, false);
  // The end caption's root: no model of its own, its node "dmy_story_title"
  // in the middle of the screen, where the caption is centred.
  const uint32_t endIn = menu.AddClump("dmy_story_demo_end_in", {{"root"}, {"dmy_story_title", 0, {640, 360, -4}}});
  menu.AddAnm("dmy_story_demo_end_in", {endIn}, kAdvTitleInTime, false);
}

std::vector<GameDataFile> BuildAdvTitleCardFiles() {
  UiFileBuilder text(kStoryDemoTextPath);
  const UiFileBuilder::Box number = AdvTitleRect(-24, -16, 24, 16, -1, 0xF0F0F0FFu);
  char name[64];
  for (int32_t n = 1; n <= 10; ++n) {
    std::snprintf(name, sizeof name, "story_demo_txt_tille_num_%02d", n);
    text.AddClump(name, {{"root"}}, &number, 0);
  }
  text.AddClump("story_demo_txt_tille_num_ex", {{"root"}}, &number, 0);
  // The prologue's chapter number (a frame per chapter code, 0-10), its
  // to-be-continued card and the page counter's plate.
  const uint32_t chapter = text.AddClump("story_demo_txt_tille_num", {{"root"}}, &number, 0);
  text.AddAnm("story_demo_txt_tille_num", {chapter}, 10 * kAdvTitleFrameStep, false);
  const UiFileBuilder::Box card = AdvTitleRect(440, 320, 840, 400, -1, 0xF0F0F0FFu);
  const uint32_t continued = text.AddClump("story_demo_txt_tobecontinued", {{"root"}}, &card, 0);
  text.AddAnm("story_demo_txt_tobecontinued", {continued}, kAdvTitleInTime, false);
  const UiFileBuilder::Box counter = AdvTitleRect(-30, -10, 30, 10, -1, 0x00000080u);
  text.AddClump("dmy_page", {{"root"}}, &counter, 0);
  const std::vector<uint32_t> endTexels(size_t{kAdvTitleEndSize[0]} * kAdvTitleEndSize[1], kAdvTitleEndColour);
  for (int32_t n = 1; n <= kAdvTitleEndCount; ++n) {
    std::snprintf(name, sizeof name, "story_demo_txt_end_%02d", n);
    text.AddTexture(name, kAdvTitleEndSize[0], kAdvTitleEndSize[1], endTexels);
  }
  UiFileBuilder background(kAdvTitleBackgroundPath);
  background.AddTexture(kAdvTitleBackgroundNode, kAdvTitleBackgroundSize[0], kAdvTitleBackgroundSize[1],
                        std::vector<uint32_t>(size_t{kAdvTitleBackgroundSize[0]} * kAdvTitleBackgroundSize[1],
                                              kAdvTitleBackgroundColour));
  UiFileBuilder title(kAdvTitleNamePath);
  const UiFileBuilder::Box plate = AdvTitleRect(-180, -14, 180, 14, -1, 0xE0D0B0FFu);
  title.AddClump(kAdvTitleNameNode, {{"root"}}, &plate, 0);
  std::vector<GameDataFile> files = {{kAdvTitleBackgroundPath, background.Write()}};
  text.WriteInto(&files);
  title.WriteInto(&files);
  return files;
}

}  // namespace testsupport
