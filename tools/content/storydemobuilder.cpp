#include "storydemobuilder.h"

#include <cstdio>
#include <utility>

#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kStoryDemoFrame = 3000 / 30;

std::vector<uint32_t> StoryDemoFill(uint16_t w, uint16_t h, uint32_t colour) {
  return std::vector<uint32_t>(static_cast<size_t>(w) * h, colour);
}

std::string StoryDemoName(const char* pattern, int32_t value) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, static_cast<int>(value));
  return text;
}

}  // namespace

void AddStoryDemoParts(UiFileBuilder& menu) {
  const UiFileBuilder::Box plate{{80, 120, 40}, {1200, 600, 40}, 0x000000A0u};
  const uint32_t page =
      menu.AddClump("cmn_menu_story_title_bg00_in", {{"root"}, {"dmy_page", 0, {1160, 580, 0}}}, &plate, 0);
  menu.AddAnm("cmn_menu_story_title_bg00_in", {page}, 10 * kStoryDemoFrame, false);
}

std::string StoryPrizePath(int32_t part) {
  return part == 0 ? "data/ui/story/demo/LANG/story_prize_img_dlc01.tgbin"
                   : StoryDemoName("data/ui/story/demo/LANG/story_prize_img_%02d.tgbin", part);
}

std::string StoryPrizeNode(int32_t part) {
  return part == 0 ? "story_prize_img_dlc01" : StoryDemoName("story_prize_img_%02d", part);
}

std::vector<GameDataFile> BuildStoryDemoFiles() {
  std::vector<GameDataFile> files;
  for (int32_t part = 0; part <= 8; ++part) {
    UiFileBuilder prize(StoryPrizePath(part));
    const uint32_t colour = part == 0 ? kStoryDlcPrizeColour : kStoryPrizeColours[part - 1];
    prize.AddTexture(StoryPrizeNode(part), kStoryPrizeWidth, kStoryPrizeHeight,
                     StoryDemoFill(kStoryPrizeWidth, kStoryPrizeHeight, colour));
    files.push_back({prize.Path(), prize.Write()});
  }
  // The first stage's picture and the one of every stage without its own.
  for (const auto& [path, node] : {std::pair<const char*, const char*>{kStoryLoadingPath, "story_demo_load_img_01_01"},
                                   {kStoryLoadingOtherPath, "story_demo_load_img_00_00"}}) {
    UiFileBuilder loading(path);
    loading.AddTexture(node, kStoryLoadingWidth, kStoryLoadingHeight,
                       StoryDemoFill(kStoryLoadingWidth, kStoryLoadingHeight, kStoryLoadingColour));
    files.push_back({loading.Path(), loading.Write()});
  }
  return files;
}

}  // namespace testsupport
